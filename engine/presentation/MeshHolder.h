#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// Names the mesh the front end draws for this object ("Firefighter", "FireMonster_03"). The mesh
// can be swapped at run time (flip-book animations do so every few frames). The object's
// renderer draws it (see Renderer::Holder).
class MeshHolder : public Component {
public:
    explicit MeshHolder(std::string mesh = "") : mesh_(std::move(mesh)) {}

    const std::string& Mesh() const { return mesh_; }
    void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string mesh_;
};

}  // namespace engine
