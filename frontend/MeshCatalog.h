#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/MeshData.h"

namespace frontend {

// The meshes the front end can draw, by the name a MeshHolder gives, each made in code by a
// builder. A flip-book frame name ("FireMonster_03") falls back to its base name when only the
// base is registered. Pure data: no GL here.
class MeshCatalog {
public:
    using Builder = std::function<MeshData()>;

    // Every mesh the game's content uses.
    static MeshCatalog MakeGameCatalog();

    void Register(std::string name, Builder builder);
    bool Contains(const std::string& name) const { return builders_.count(name) != 0; }
    // The registered name that `name` draws as, or nullopt when there is none.
    std::optional<std::string> Resolve(const std::string& name) const;
    std::optional<MeshData> Build(const std::string& name) const;
    std::vector<std::string> Names() const;

    // What an unknown name draws: a small magenta cube.
    static MeshData MissingMesh();

private:
    std::map<std::string, Builder> builders_;
};

// The families of game meshes (one file each).
void RegisterCharacterMeshes(MeshCatalog& catalog);  // firefighter, civilian
void RegisterEnemyMeshes(MeshCatalog& catalog);      // fire monsters and their shots
void RegisterStageMeshes(MeshCatalog& catalog);      // ground, walls, buildings
void RegisterEffectMeshes(MeshCatalog& catalog);     // trails, scorch marks, smoke, coins
void RegisterWeaponMeshes(MeshCatalog& catalog);     // water weapons and their effects
void RegisterPrimitiveMeshes(MeshCatalog& catalog);  // cube, sphere, cylinder, quad

}  // namespace frontend
