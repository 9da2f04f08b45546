/*
 * Describes a rectangle by two corners that nothing puts in order; after a negative size Contains
 * is false for every point.
 */
#pragma once

#include "engine/math/MathUtils.h"

namespace engine {

// An axis-aligned rectangle, min corner and max corner.
struct Rect {
    vec2 min{0.0f};
    vec2 max{0.0f};

    static Rect FromPositionSize(vec2 position, vec2 size) { return {position, position + size}; }
    vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    vec2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a point on a shared edge is in both rectangles.
    bool Contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
