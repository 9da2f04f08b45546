#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around a local centre. Its world radius is the radius times the largest absolute axis
// of the object's world scale. A new radius takes effect at the next physics step.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, vec3 center = vec3(0.0f));

    vec3 Center() const { return center_; }
    void SetCenter(vec3 center);
    float Radius() const { return radius_; }
    // A finite radius of 0 or more; anything else is refused with an error line.
    void SetRadius(float radius);

    float WorldRadius() const;
    WorldShape ComputeWorldShape() const override;

private:
    vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
