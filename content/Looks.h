#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/math/MathUtils.h"
#include "engine/presentation/Material.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace content {

// A material of the given look and colour, with the float properties the game drives on it
// already present at their rest value 0.
engine::MaterialPtr MakeMaterial(const std::string& look, engine::vec4 color,
                                 std::initializer_list<std::string_view> properties = {});

// A child object that draws `mesh` with `material`; answers its renderer.
engine::Renderer& AddMesh(engine::GameObject& parent, const std::string& childName, const std::string& mesh,
                          engine::MaterialPtr material, engine::vec3 localPosition = engine::vec3(0.0f),
                          engine::vec3 localScale = engine::vec3(1.0f));

}  // namespace content
