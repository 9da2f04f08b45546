#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/MathUtils.h"

namespace engine {

// How a surface looks: the name of the look (shader) the front end draws it with, a colour and
// named float properties that drive the look ("_damageOpacity", "_alpha", ...). Materials are
// shared objects: every renderer that holds the same pointer shows every change. A renderer that
// needs its own values asks for its private copy (Renderer::GetMaterial).
class Material {
public:
    explicit Material(std::string name = "Default", vec4 color = vec4(1.0f));

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // RGBA, each 0..1.
    vec4 Color() const { return color_; }
    void SetColor(vec4 color) { color_ = color; }

    // An absent property reads 0, as a shader's unset uniform would.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    bool HasFloat(std::string_view property) const;
    // Where the property's value lives (made at 0 when absent), for a caller that writes the same
    // property every frame and would rather not look it up each time. It stays good as long as the
    // material does: properties are never taken away.
    float& FloatSlot(std::string_view property);
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }

    // A new material with the same name, colour and properties.
    std::shared_ptr<Material> Clone() const;

private:
    std::string name_;
    vec4 color_;
    std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
