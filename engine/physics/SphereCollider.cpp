/*
 * Keeps a sphere's local radius finite and non-negative and turns it into world form. The
 * constructor and SetRadius refuse a bad value and keep the radius already held; ComputeWorldShape
 * joins WorldCenter and WorldRadius into one shape.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

SphereCollider::SphereCollider(float radius, vec3 center) : Collider("SphereCollider", center) {
    if (std::isfinite(radius) && radius >= 0.0f) {
        radius_ = radius;
    } else {
        Log::Error("SphereCollider: radius {} must be a finite number of 0 or more; using {}", radius, radius_);
    }
}

void SphereCollider::SetRadius(float radius) {
    // NaN needs the isfinite test, because NaN < 0 is false.
    if (!std::isfinite(radius) || radius < 0.0f) {
        Log::Error("SphereCollider on '{}': radius {} must be a finite number of 0 or more; kept {}",
                   GetGameObject().Name(), radius, radius_);
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

float SphereCollider::WorldRadius() const {
    vec3 scale = glm::abs(GetTransform().LossyScale());
    // Radius 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
    return radius_ * std::max(scale.x, std::max(scale.y, scale.z));
}

WorldShape SphereCollider::ComputeWorldShape() const {
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = WorldCenter();
    shape.radius = WorldRadius();
    return shape;
}

}  // namespace engine
