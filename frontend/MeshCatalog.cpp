/*
 * Keeps mesh builders by name and runs one on request, so registering a mesh builds nothing. Build
 * goes through Resolve, which tries the exact name before it strips a frame number; both answer
 * nullopt when neither matches, and drawing MissingMesh instead is left to the caller.
 */
#include "frontend/MeshCatalog.h"

#include <cctype>

#include "frontend/MeshBuilder.h"

namespace frontend {

MeshCatalog MeshCatalog::MakeGameCatalog() {
    MeshCatalog catalog;
    RegisterPrimitiveMeshes(catalog);
    RegisterCharacterMeshes(catalog);
    RegisterEnemyMeshes(catalog);
    RegisterStageMeshes(catalog);
    RegisterEffectMeshes(catalog);
    RegisterWeaponMeshes(catalog);
    return catalog;
}

// A name registered again replaces its earlier builder.
void MeshCatalog::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

std::optional<std::string> MeshCatalog::Resolve(const std::string& name) const {
    if (Contains(name)) return name;
    // "Name_03", "Name03", "Name 3": a frame of a flip-book of Name
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    // Without trailing digits there is no frame number, so a name like "Smoke_" is not shortened
    // to "Smoke".
    if (end == name.size()) return std::nullopt;
    while (end > 0 && (name[end - 1] == '_' || name[end - 1] == ' ' || name[end - 1] == '-')) --end;
    const std::string base = name.substr(0, end);
    // "Smoke_03" loses "03", then "_", and is looked up as "Smoke"; a name of digits only ends up
    // empty and is refused.
    if (!base.empty() && Contains(base)) return base;
    return std::nullopt;
}

std::optional<MeshData> MeshCatalog::Build(const std::string& name) const {
    const auto resolved = Resolve(name);
    if (!resolved) return std::nullopt;
    return builders_.at(*resolved)();
}

std::vector<std::string> MeshCatalog::Names() const {
    std::vector<std::string> names;
    names.reserve(builders_.size());
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

MeshData MeshCatalog::MissingMesh() {
    MeshBuilder b;
    b.Box({0.0f, 0.25f, 0.0f}, glm::vec3(0.5f), {1.0f, 0.0f, 1.0f, 1.0f});
    MeshData mesh = b.Finish();
    mesh.glow = 1.0f;  // the same magenta from every side, easy to spot
    return mesh;
}

}  // namespace frontend
