#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "frontend/GpuMesh.h"
#include "frontend/MeshCatalog.h"

namespace frontend {

// The GPU meshes by name, built from the catalog on first use. A name the catalog does not know
// draws as a small magenta cube, with one warning per name.
class MeshLibrary {
public:
    explicit MeshLibrary(MeshCatalog catalog);

    const GpuMesh& Get(const std::string& name);
    bool IsMissing(const std::string& name) const { return missing_.count(name) != 0; }
    const MeshCatalog& Catalog() const { return catalog_; }

private:
    MeshCatalog catalog_;
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_set<std::string> missing_;
    std::unique_ptr<GpuMesh> missingMesh_;
};

}  // namespace frontend
