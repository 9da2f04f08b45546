/*
 * Stores a material's float properties by name: writes go through FloatSlot, which creates missing
 * entries, while reads leave the map unchanged.
 */
#include "engine/presentation/Material.h"

namespace engine {

Material::Material(std::string name, vec4 color) : name_(std::move(name)), color_(color) {}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) { FloatSlot(property) = value; }

float& Material::FloatSlot(std::string_view property) {
    auto it = floats_.find(property);
    // A std::map never moves its nodes, so references handed out earlier stay good after this
    // insertion.
    if (it == floats_.end()) it = floats_.emplace(std::string(property), 0.0f).first;
    return it->second;
}

bool Material::HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

}  // namespace engine
