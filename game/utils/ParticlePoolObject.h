#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/presentation/ParticleSystem.h"
#include "game/utils/Disposable.h"
#include "game/utils/PoolableComponent.h"

namespace game {

// A pooled particle effect that goes back to the pool by itself once all of its particles are
// gone. It looks every c_IntervalToCheck seconds of engine time, not every frame.
class ParticlePoolObject : public PoolableComponent, public Disposable {
public:
    static constexpr float c_IntervalToCheck = 0.4f;

    // The particle systems on this object and below it, gathered before its first frame.
    const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems() const { return m_ParticleSystems; }
    // Engine time of the last look.
    float LastCheckTime() const { return m_LastCheckTime; }
    // True when no gathered particle system has a live particle.
    bool AllParticlesGone() const;

    // Detaches the effect from whatever it was attached to.
    void Dispose() override;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> m_ParticleSystems;
    float m_LastCheckTime = 0.0f;
};

}  // namespace game
