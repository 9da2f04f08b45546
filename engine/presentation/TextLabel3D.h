#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/MathUtils.h"
#include "engine/presentation/DrawRegistry.h"

namespace engine {

// Text drawn in the world at the object's place, facing the camera (floating damage numbers,
// bomb countdowns). The font size is in world units of the text's height at scale 1. While
// enabled on an active object it is listed in the scene's DrawRegistry.
class TextLabel3D : public Component {
public:
    explicit TextLabel3D(std::string text = "") : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // RGBA, each 0..1; the alpha fades the text.
    vec4 Color() const { return color_; }
    void SetColor(vec4 color) { color_ = color; }
    float Alpha() const { return color_.w; }
    void SetAlpha(float alpha) { color_.w = alpha; }

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }

protected:
    void OnEnable() override { DrawRegistry::Join(*this); }
    void OnDisable() override { DrawRegistry::Leave(*this); }

private:
    friend class DrawRegistry;

    std::string text_;
    vec4 color_{1.0f};
    float fontSize_ = 1.0f;
    DrawRegistry* drawRegistry_ = nullptr;
    size_t drawSlot_ = DrawRegistry::c_NotListed;
};

}  // namespace engine
