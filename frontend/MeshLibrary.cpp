/*
 * Builds GPU meshes on first request and keeps them; names that fail are remembered, so later
 * requests skip the catalog and the warning and share one cube.
 */
#include "frontend/MeshLibrary.h"

#include "engine/core/Log.h"

namespace frontend {

MeshLibrary::MeshLibrary(MeshCatalog catalog) : catalog_(std::move(catalog)) {}

const GpuMesh& MeshLibrary::Get(const std::string& name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return *it->second;
    if (!missing_.count(name)) {
        if (auto data = catalog_.Build(name)) {
            auto& slot = meshes_[name];
            // Held by pointer, so references handed out earlier survive a rehash of the map.
            slot = std::make_unique<GpuMesh>(std::move(*data));
            return *slot;
        }
        missing_.insert(name);
        engine::Log::Warning("[MeshLibrary] No mesh is made for '{}'; it is drawn as a magenta cube", name);
    }
    if (!missingMesh_) missingMesh_ = std::make_unique<GpuMesh>(MeshCatalog::MissingMesh());
    return *missingMesh_;
}

}  // namespace frontend
