#pragma once

#include "engine/math/MathUtils.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// Where two shapes touch. The normal points from b towards a: moving a along it by the
// penetration separates the two.
struct Contact {
    vec3 point{0.0f};
    vec3 normal{0.0f, 1.0f, 0.0f};
    float penetration = 0.0f;
};

// Exact tests between pairs of shapes and between a ray and a shape.
class Narrowphase {
public:
    // True when the shapes overlap, or lie apart by less than `margin`; then `out` tells how
    // deep (negative while they are only within the margin).
    static bool Overlap(const WorldShape& a, const WorldShape& b, float margin, Contact& out);

    static bool SphereSphere(const WorldShape& a, const WorldShape& b, float margin, Contact& out);
    static bool SphereBox(const WorldShape& sphere, const WorldShape& box, float margin, Contact& out);
    static bool BoxBox(const WorldShape& a, const WorldShape& b, float margin, Contact& out);

    // The first point where a ray from outside enters the shape, within maxDistance. A ray that
    // starts inside the shape does not hit it. `direction` must be of unit length.
    static bool Raycast(const WorldShape& shape, vec3 origin, vec3 direction, float maxDistance, float& distance,
                        vec3& normal);
};

}  // namespace engine
