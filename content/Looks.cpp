/*
 * Small helpers that the scene and template code can use to give objects a visible form, through a
 * fresh material or a child object that carries a mesh.
 */
#include "content/Looks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/Renderer.h"

namespace content {

// Each call makes a separate material, so changing a property on one leaves the others as they
// are.
engine::MaterialPtr MakeMaterial(const std::string& look, engine::vec4 color,
                                 std::initializer_list<std::string_view> properties) {
    auto material = std::make_shared<engine::Material>(look, color);
    for (std::string_view property : properties) material->SetFloat(property, 0.0f);
    return material;
}

engine::Renderer& AddMesh(engine::GameObject& parent, const std::string& childName, const std::string& mesh,
                          engine::MaterialPtr material, engine::vec3 localPosition, engine::vec3 localScale) {
    engine::GameObject& child = parent.GetScene().CreateObject(childName, &parent.GetTransform());
    // The layer is copied from the parent at this moment, so set the parent's layer before adding
    // meshes.
    child.SetLayer(parent.Layer());
    child.GetTransform().SetLocalPosition(localPosition);
    child.GetTransform().SetLocalScale(localScale);
    child.AddComponent<engine::MeshHolder>(mesh);
    return child.AddComponent<engine::Renderer>(std::move(material));
}

}  // namespace content
