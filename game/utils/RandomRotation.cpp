/*
 * Draws a fresh angle for each axis on every enable; equal limits fix an axis, so x and z held at
 * 0 leave only y turning.
 */
#include "game/utils/RandomRotation.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace game {

void RandomRotation::OnEnable() {
    engine::Random& random = engine::Random::Global();
    const engine::vec3 angles(random.Range(m_MinRotation.x, m_MaxRotation.x), random.Range(m_MinRotation.y, m_MaxRotation.y),
                              random.Range(m_MinRotation.z, m_MaxRotation.z));
    GetTransform().SetLocalRotation(engine::math::Euler(angles));
}

}  // namespace game
