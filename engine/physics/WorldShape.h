#pragma once

#include <cstdint>

#include "engine/math/MathUtils.h"
#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeKind : uint8_t { Sphere, Box };

// A collider's shape placed in the world, as the physics world keeps it between steps.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    vec3 center{0.0f};
    float radius = 0.0f;          // sphere
    vec3 halfExtents{0.0f};       // box, along its own axes
    glm::mat3 axes{1.0f};         // box: the columns are its unit axes in the world

    Bounds WorldBounds() const {
        if (kind == ShapeKind::Sphere) return {center - vec3(radius), center + vec3(radius)};
        vec3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                     glm::abs(axes[2]) * halfExtents.z;
        return {center - reach, center + reach};
    }
};

}  // namespace engine
