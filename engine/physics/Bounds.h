/*
 * Measures, grows and tests boxes given by their two corners, with the faces counted as part of
 * the box.
 */
#pragma once

#include "engine/math/MathUtils.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    vec3 min{0.0f};
    vec3 max{0.0f};

    vec3 Center() const { return (min + max) * 0.5f; }
    vec3 Size() const { return max - min; }
    // A box from 0 to 2 grown by 0.5 spans -0.5 to 2.5; a negative margin shrinks it.
    Bounds Expanded(float margin) const { return {min - vec3(margin), max + vec3(margin)}; }
    bool Overlaps(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
    bool Contains(vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool IsFinite() const { return math::IsFinite(min) && math::IsFinite(max); }
};

}  // namespace engine
