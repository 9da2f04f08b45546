/*
 * Checks the size given to a box and combines it with the object's transform into a shape in world
 * space.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Zero is allowed, for a flat box.
bool IsValidSize(vec3 s) { return math::IsFinite(s) && s.x >= 0.0f && s.y >= 0.0f && s.z >= 0.0f; }
}  // namespace

BoxCollider::BoxCollider(vec3 size, vec3 center) : Collider("BoxCollider", center) {
    if (IsValidSize(size)) {
        size_ = size;
    } else {
        Log::Error("BoxCollider: size ({}, {}, {}) must be finite and not negative; using 1 x 1 x 1", size.x, size.y,
                   size.z);
    }
}

void BoxCollider::SetSize(vec3 size) {
    if (!IsValidSize(size)) {
        Log::Error("BoxCollider on '{}': size ({}, {}, {}) must be finite and not negative; kept the old one",
                   GetGameObject().Name(), size.x, size.y, size.z);
        // Leaving here also skips MarkShapeChanged, since the shape is still the same.
        return;
    }
    size_ = size;
    MarkShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& transform = GetTransform();
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = WorldCenter();
    shape.axes = glm::mat3_cast(transform.Rotation());
    // The abs keeps the half extents from going negative under a mirrored scale: a size of 2 at
    // scale -3 gives 3.
    shape.halfExtents = size_ * 0.5f * glm::abs(transform.LossyScale());
    return shape;
}

}  // namespace engine
