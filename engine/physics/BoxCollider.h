#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around a local centre, along the object's own axes (so it turns with the object). Its
// world size is the size times the object's world scale.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider("BoxCollider", vec3(0.0f)) {}
    explicit BoxCollider(vec3 size, vec3 center = vec3(0.0f));

    vec3 Size() const { return size_; }
    // Finite sizes of 0 or more on each axis; anything else is refused with an error line.
    void SetSize(vec3 size);

    WorldShape ComputeWorldShape() const override;

private:
    vec3 size_{1.0f};
};

}  // namespace engine
