#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathUtils.h"

namespace engine {

class RectTransform;

// Base of the UI elements that draw something (images, text labels). Needs a RectTransform on
// the same object for its place. The front end draws DrawColor(): the element's colour times the
// tint a selectable control lays over its target graphic for its state.
class Graphic : public Component {
public:
    // RGBA, each 0..1.
    vec4 Color() const { return color_; }
    void SetColor(vec4 color) { color_ = color; }
    float Alpha() const { return color_.w; }
    void SetAlpha(float alpha) { color_.w = alpha; }

    vec4 Tint() const { return tint_; }
    void SetTint(vec4 tint) { tint_ = tint; }
    vec4 DrawColor() const { return color_ * tint_; }

    // Whether the pointer can hit this element (and so reach the control it belongs to).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    RectTransform* GetRectTransform() const;

protected:
    Graphic() = default;

private:
    vec4 color_{1.0f};
    vec4 tint_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace engine
