#pragma once

#include "frontend/Texture.h"

namespace frontend {

// The game's icon, drawn in code at any size: a water drop falling on a flame, on a dark rounded
// square. The window shows it, and the build writes it as the PNGs the desktop uses, so both are
// the same picture.
class AppIcon {
public:
    // A square picture of `size` pixels (at least 1), rows from the top, transparent outside the
    // rounded square.
    static ImageRgba Draw(int size);
};

}  // namespace frontend
