#pragma once

#include <glm/vec2.hpp>

#include "frontend/GL.h"

namespace frontend {

// What the game's view needs of the platform it is shown on (a desktop window, a page's canvas):
// a GL context that is current while the view draws, and its sizes.
class Surface {
public:
    virtual ~Surface() = default;
    // Pixels drawn.
    virtual glm::ivec2 DrawableSize() const = 0;
    // The size in the units pointer positions come in: a window's points, a page's CSS pixels.
    virtual glm::ivec2 PointSize() const = 0;
    virtual GLDialect Dialect() const = 0;
};

}  // namespace frontend
