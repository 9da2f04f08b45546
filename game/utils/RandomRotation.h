#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/MathUtils.h"

namespace game {

// Each time the object is enabled its local orientation becomes Euler angles drawn uniformly
// between m_MinRotation and m_MaxRotation, axis by axis (degrees).
class RandomRotation : public engine::Behaviour {
public:
    engine::vec3 m_MinRotation{0.0f};
    engine::vec3 m_MaxRotation{360.0f};

protected:
    void OnEnable() override;
};

}  // namespace game
