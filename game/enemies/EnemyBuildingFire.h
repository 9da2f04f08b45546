#pragma once

#include <vector>

#include "game/enemies/EnemyBase.h"
#include "game/enemies/ParticleComponents.h"

namespace game {

// One fire of a burning building: an enemy the weapons aim at like any other, placed with the
// building rather than spawned. Its flames thin out and shrink with its life; put out, it leaves
// play as every enemy does, and its building counts it as out.
class EnemyBuildingFire : public EnemyBase {
public:

    // Editor-set: the flames whose strength follows life; the first one's tree is played at each
    // lighting.
    std::vector<engine::ParticleSystem*> m_Fire;

    const std::vector<ParticleComponents>& FireInitialComponents() const { return m_FireInitialComponents; }

    // The base reset, then the flames burn again.
    void Dispose() override;

protected:
    void Awake() override;
    void SetLife(float value) override;

private:
    void PlayFlames();

    std::vector<ParticleComponents> m_FireInitialComponents;
};

}  // namespace game
