/*
 * Polls its particle systems at an interval and returns the object to the pool when a look finds
 * no live particle. Start gathers the systems, and each enable restarts the interval.
 */
#include "game/utils/ParticlePoolObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

bool ParticlePoolObject::AllParticlesGone() const {
    for (const auto& ref : m_ParticleSystems) {
        const engine::ParticleSystem* system = ref.Get();
        if (system && system->ParticleCount() > 0) return false;
    }
    return true;
}

void ParticlePoolObject::Dispose() { GetTransform().SetParent(nullptr, true); }

void ParticlePoolObject::Start() {
    m_ParticleSystems.clear();
    for (engine::ParticleSystem* system : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        m_ParticleSystems.emplace_back(system);
}

// An effect enabled at 10.0 is first looked at from about 10.4 on, which leaves it time to emit
// before an empty count can send it back.
void ParticlePoolObject::OnEnable() { m_LastCheckTime = engine::Time::Now(); }

void ParticlePoolObject::Update() {
    const float now = engine::Time::Now();
    if (now - m_LastCheckTime < c_IntervalToCheck) return;
    // the look counts even when it sends the effect back
    m_LastCheckTime = now;
    if (AllParticlesGone()) ReturnToPool();
}

void ParticlePoolObject::OnDisable() { ReturnToPool(); }

}  // namespace game
