#pragma once

#include "engine/core/Task.h"
#include "game/enemies/EnemyFlameBase.h"

namespace game {

// The common fire monster: an EnemyFlameBase that also shakes when hit (full strength for 0.5 s,
// then fading out over 0.6 s) and draws its own flame offset once per instance.
class EnemyFire : public EnemyFlameBase {
public:
    static constexpr const char* c_FireOffsetY = "_addOffsetY";
    static constexpr const char* c_HitShake = "_hitShake";
    static constexpr float c_ShakeFadeDuration = 0.6f;

    void TakeDamage(float damage) override;
    // The base reset, the shake off and the collider back at its full radius.
    void Dispose() override;

    bool IsShaking() const { return StopShakeTask.IsRunning(); }

protected:
    void Start() override;

    engine::TaskHandle StopShakeTask;

private:
    engine::Task StopShake();
    void SetHitShake(float value);

    // Made once and reused by every hit.
    engine::Seconds StopShakeInterval{0.5f};
};

}  // namespace game
