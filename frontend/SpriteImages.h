#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/Texture.h"

namespace frontend {

// The pictures of UI images and particles, drawn in code by name: white shapes on transparent,
// to be tinted by the element's colour ("CoinIcon" alone has colours of its own). "" is plain
// white (a filled rectangle); names not listed answer nullopt. The level-up choice's icons and card
// panels come from UpgradeImages.
class SpriteImages {
public:
    static std::optional<ImageRgba> Make(const std::string& name);
    static std::vector<std::string> Names();
    // The default picture of a particle: a soft round dot.
    static constexpr const char* c_ParticleDefault = "SoftDot";
};

}  // namespace frontend
