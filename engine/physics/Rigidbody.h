#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/MathUtils.h"

namespace engine {

class PhysicsWorld;

// A body the physics world moves. Dynamic bodies move by their velocity each step and are pushed
// out of what they hit; kinematic ones stay where code puts them and push dynamic ones away.
// Colliders on the body's object and on its children move with it. No rotation dynamics: code
// turns bodies itself.
class Rigidbody : public Component {
public:
    static constexpr float c_DefaultMass = 1.0f;

    vec3 Velocity() const { return velocity_; }
    void SetVelocity(vec3 velocity);
    // Added to the velocity when the world next steps, after that step's FixedUpdate calls;
    // Velocity() does not show it until then. Mass does not matter.
    void AddVelocityChange(vec3 change);
    vec3 PendingVelocityChange() const { return pendingChange_; }

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool IsDynamic() const { return !kinematic_; }
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    float Mass() const { return mass_; }
    // A positive, finite mass; anything else is refused with an error line.
    void SetMass(float mass);
    // Axes of the world along which the physics never moves the body: its velocity along them is
    // dropped at each step, and pushes leave them alone (code may still place it anywhere). A
    // character that runs over flat ground keeps its height so, whatever crowds around it.
    void SetFrozenAxes(bool x, bool y, bool z);
    bool IsFrozenAlong(int axis) const { return freeAxes_[axis] == 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    vec3 velocity_{0.0f};
    vec3 pendingChange_{0.0f};
    float mass_ = c_DefaultMass;
    bool kinematic_ = false;
    bool useGravity_ = true;
    vec3 freeAxes_{1.0f};  // 1 along an axis it moves along, 0 along a frozen one
    bool frozen_ = false;  // some axis is frozen

    // world bookkeeping
    static constexpr uint32_t c_NotInWorld = ~uint32_t{0};
    PhysicsWorld* world_ = nullptr;  // while registered
    uint32_t worldIndex_ = c_NotInWorld;  // in the world's list of its kind
    uint32_t worldSerial_ = 0;  // of the current registration; 0 while out of the world
    bool pendingQueued_ = false;  // a kinematic body with a change waiting for the step
    bool displaced_ = false;
    bool reportedFall_ = false;  // its fall past everything solid was reported
    vec3 stepDisplacement_{0.0f};
};

}  // namespace engine
