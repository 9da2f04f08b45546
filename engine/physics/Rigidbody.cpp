/*
 * Checks the values code gives a body before storing them, and tells the physics world when the
 * body joins, leaves, changes kind or, while kinematic, gets a velocity change. A refused
 * velocity, change or mass logs an error and leaves the old state as it was. Mass and axes are
 * stored without a call to the world.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetVelocity(vec3 velocity) {
    if (!math::IsFinite(velocity)) {
        Log::Error("Rigidbody on '{}': velocity ({}, {}, {}) is not finite; kept the old one", GetGameObject().Name(),
                   velocity.x, velocity.y, velocity.z);
        return;
    }
    velocity_ = velocity;
}

void Rigidbody::AddVelocityChange(vec3 change) {
    if (!math::IsFinite(change)) {
        Log::Error("Rigidbody on '{}': velocity change ({}, {}, {}) is not finite; ignored", GetGameObject().Name(),
                   change.x, change.y, change.z);
        return;
    }
    // Several calls before a step add up here.
    pendingChange_ += change;
    if (world_ && kinematic_) world_->QueuePendingChange(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // By this call IsKinematic() already answers with the new kind.
    if (world_) world_->OnBodyKindChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // NaN fails every comparison, so the sign test alone would let it through.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("Rigidbody on '{}': mass {} must be a positive number; kept {}", GetGameObject().Name(), mass, mass_);
        return;
    }
    mass_ = mass;
}

void Rigidbody::SetFrozenAxes(bool x, bool y, bool z) {
    // Freezing only x gives (0, 1, 1).
    freeAxes_ = vec3(x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f);
    frozen_ = x || y || z;
}

void Rigidbody::OnEnable() { GetScene().GetSystem<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    // a change asked for while the body was in play is not carried into its next activation
    pendingChange_ = vec3(0.0f);
    if (world_) world_->RemoveBody(*this);
}

}  // namespace engine
