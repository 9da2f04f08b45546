/*
 * Ties a fire's flames to its life: each life write rescales them from the strengths recorded in
 * Awake.
 */
#include "game/enemies/EnemyBuildingFire.h"

namespace game {

void EnemyBuildingFire::Awake() {
    EnemyBase::Awake();
    m_FireInitialComponents = ParticleComponents::Record(m_Fire);
    PlayFlames();
}

void EnemyBuildingFire::SetLife(float value) {
    EnemyBase::SetLife(value);
    // Life 5 of 20 gives 0.25; a maximum of 0 gives 0 instead of a division by zero.
    const float ratio = MaxLife() > 0.0f ? Life() / MaxLife() : 0.0f;
    ParticleComponents::Scale(m_Fire, m_FireInitialComponents, ratio);
}

void EnemyBuildingFire::Dispose() {
    EnemyBase::Dispose();
    PlayFlames();
}

void EnemyBuildingFire::PlayFlames() {
    if (!m_Fire.empty() && m_Fire.front()) m_Fire.front()->Play(true);
}

}  // namespace game
