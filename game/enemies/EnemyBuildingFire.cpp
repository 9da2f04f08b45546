#include "game/enemies/EnemyBuildingFire.h"

namespace game {

void EnemyBuildingFire::Awake() {
    EnemyBase::Awake();
    m_FireInitialComponents.clear();
    for (engine::ParticleSystem* fire : m_Fire) {
        ParticleComponents record;
        if (fire) {
            record.InitialEmissionRate = fire->EmissionRate();
            record.InitialStartSize = fire->StartSize();
            record.InitialGravityModifier = fire->GravityModifier();
        }
        m_FireInitialComponents.push_back(record);
    }
    PlayFlames();
}

void EnemyBuildingFire::SetLife(float value) {
    EnemyBase::SetLife(value);
    const float ratio = MaxLife() > 0.0f ? Life() / MaxLife() : 0.0f;
    for (size_t i = 0; i < m_Fire.size() && i < m_FireInitialComponents.size(); ++i) {
        engine::ParticleSystem* fire = m_Fire[i];
        if (!fire) continue;
        const ParticleComponents& initial = m_FireInitialComponents[i];
        fire->SetEmissionRate(ratio * initial.InitialEmissionRate);
        fire->SetStartSize(initial.InitialStartSize.Scaled(ratio));
        fire->SetGravityModifier(ratio * initial.InitialGravityModifier);
    }
}

void EnemyBuildingFire::Dispose() {
    EnemyBase::Dispose();
    PlayFlames();
}

void EnemyBuildingFire::PlayFlames() {
    if (!m_Fire.empty() && m_Fire.front()) m_Fire.front()->Play(true);
}

}  // namespace game
