#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape that takes part in physics: solid (pushes and is pushed, collision calls) or a trigger
// (enter and exit calls only). A collider without a body on its object or a parent is static.
class Collider : public Component {
public:
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    // The shape's centre in the object's own space.
    vec3 Center() const { return center_; }
    // A finite centre; anything else is refused with an error line.
    void SetCenter(vec3 center);

    // The nearest enabled body on this object or a parent; null for a static collider. Found
    // without a search or an allocation while the collider is in play.
    Rigidbody* AttachedRigidbody() const;

    // The shape where the transform puts it now.
    virtual WorldShape ComputeWorldShape() const = 0;
    Bounds WorldBounds() const { return ComputeWorldShape().WorldBounds(); }

    // Grows with every change of size, centre or trigger flag; the world re-reads the shape then.
    uint32_t ShapeVersion() const { return shapeVersion_; }

protected:
    // `kindName` names the kind of collider in error lines.
    Collider(const char* kindName, vec3 center) : kindName_(kindName), center_(center) {}

    // Where the centre is in the world now.
    vec3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyRequested() override;
    // The world looks at the shape again at its next step.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;

    static constexpr uint32_t c_NoProxy = ~uint32_t{0};

    const char* kindName_;
    vec3 center_;
    bool trigger_ = false;
    uint32_t shapeVersion_ = 0;
    PhysicsWorld* world_ = nullptr;  // while registered
    uint32_t proxy_ = c_NoProxy;     // slot in the world
    uint32_t serial_ = 0;            // of the current registration; 0 while out of the world
};

}  // namespace engine
