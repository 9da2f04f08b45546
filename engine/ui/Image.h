#pragma once

#include <string>

#include "engine/presentation/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture filling its rectangle, cut down by the fill amount: horizontal fills from the left
// (origin 0) or the right (origin 1), vertical from the bottom (0) or the top (1), radial sweeps
// round the centre starting at the top (origin 0), clockwise unless told otherwise. A fill amount
// of 1 shows the whole picture. The optional material carries float properties for a special
// look ("_Alpha" of a full-screen overlay); it is shared, as authored, not copied per image.
class Image : public Graphic {
public:
    enum class FillMethod { Horizontal, Vertical, Radial };

    explicit Image(std::string sprite = "") : sprite_(std::move(sprite)) {}

    // The picture's name; empty draws a plain rectangle of the colour.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    float FillAmount() const { return fillAmount_; }
    // Kept within 0..1 (a non-number counts as 0).
    void SetFillAmount(float amount);
    FillMethod Fill() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    const MaterialPtr& GetMaterial() const { return material_; }
    void SetMaterial(MaterialPtr material) { material_ = std::move(material); }

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    MaterialPtr material_;
};

}  // namespace engine
