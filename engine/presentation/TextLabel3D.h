#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/MathUtils.h"

namespace engine {

// Text drawn in the world at the object's place, facing the camera (floating damage numbers,
// bomb countdowns). The font size is in world units of the text's height at scale 1.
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

private:
    std::string text_;
    vec4 color_{1.0f};
    float fontSize_ = 1.0f;
};

}  // namespace engine
