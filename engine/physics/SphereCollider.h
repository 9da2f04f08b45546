#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around a local centre. Its world radius is the radius times the largest absolute axis
// of the object's world scale. A new radius takes effect at the next physics step.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider("SphereCollider", vec3(0.0f)) {}
    explicit SphereCollider(float radius, vec3 center = vec3(0.0f));

    float Radius() const { return radius_; }
    // A finite radius of 0 or more; anything else is refused with an error line.
    void SetRadius(float radius);

    float WorldRadius() const;
    WorldShape ComputeWorldShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
