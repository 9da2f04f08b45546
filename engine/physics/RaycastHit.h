#pragma once

#include "engine/math/MathUtils.h"

namespace engine {

class Collider;

// What a ray struck first.
struct RaycastHit {
    vec3 point{0.0f};
    vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace engine
