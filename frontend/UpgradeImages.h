#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/Texture.h"

namespace frontend {

// The pictures of the level-up choice, drawn in code by name: the icon of every upgrade, keyed by
// its resource path ("Icons/WaterHose"), in colours of its own and with a dark outline so it reads
// on any card; and the card's face, frame, hover glow and badge, drawn at the card's own shape so
// their corners stay round when stretched over it (white, tinted by the element's colour).
// Names not listed answer nullopt.
class UpgradeImages {
public:
    static std::optional<ImageRgba> Make(const std::string& name);
    static std::vector<std::string> Names();
    // The icons alone.
    static std::vector<std::string> IconNames();
};

}  // namespace frontend
