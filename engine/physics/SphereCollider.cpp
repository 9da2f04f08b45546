#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

SphereCollider::SphereCollider(float radius, vec3 center) : center_(center) {
    if (std::isfinite(radius) && radius >= 0.0f) {
        radius_ = radius;
    } else {
        Log::Error("SphereCollider: radius {} must be a finite number of 0 or more; using {}", radius, radius_);
    }
}

void SphereCollider::SetCenter(vec3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("SphereCollider on '{}': centre is not finite; kept the old one", GetGameObject().Name());
        return;
    }
    center_ = center;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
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
    return radius_ * std::max(scale.x, std::max(scale.y, scale.z));
}

WorldShape SphereCollider::ComputeWorldShape() const {
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    // most colliders sit on their object's origin, which needs no matrix
    shape.center = center_ == vec3(0.0f) ? GetTransform().Position() : GetTransform().TransformPoint(center_);
    shape.radius = WorldRadius();
    return shape;
}

}  // namespace engine
