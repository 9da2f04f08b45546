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
//
// How the content places and colours them (y up, facing +z, standing on y = 0 unless said):
// - the material's colour tints the main surfaces (the coat, a monster's flames, the ground),
//   which are white or grey in the mesh; details keep their own colours (eyes, skin, boots);
// - "Ground" and "StageBounds" are unit blocks centred on their object, stretched by its scale;
// - "Firefighter" is about 1.7 tall, rigged ("Figure": runs with the animator's "Speed", plays
//   "Victory" and "Dead"); "FirefighterHat" is worn by an object at (0, 1.6, 0) below it and
//   moves with the head;
// - the monsters ("Firespire", "_Fast", "_Brute", "_Boss", "Flamering", "FirePillar", "Sparky",
//   "Ember") are made for a body radius of 0.5, to be scaled by radius / 0.5;
// - "FireTrail", "EnemyProjectile" and "Coin" have a diameter of 1 ("Coin" stands on its rim,
//   centred at y = 0.6; "EnemyProjectile" is centred on its object);
// - "FloorBurned" is a disc of diameter 1 in the x-y plane, as a quad is, laid flat by its owner;
// - "Cube", "Sphere", "Cylinder" (all unit, centred) and "Quad" (1 x 1, facing up) are plain.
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
