#pragma once

#include <ostream>

#include "engine/ui/Rect.h"

namespace engine {

// Rectangles read as their corners in failure messages.
inline void PrintTo(const Rect& rect, std::ostream* os) {
    *os << "(" << rect.min.x << ", " << rect.min.y << ")-(" << rect.max.x << ", " << rect.max.y << ")";
}

}  // namespace engine
