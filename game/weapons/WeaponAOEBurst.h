#pragma once

#include "game/weapons/WeaponAOE.h"

namespace game {

// A one-shot burst (the shield's, the revive's, a fairy's strike): its whole damage is the hit on
// entering. The periodic part ends after 0.3 s with its one application due at 0.31 s, so that
// application comes only when one frame carries the counter from below 0.3 s to 0.31 s or beyond.
class WeaponAOEBurst : public WeaponAOE {
public:
    static constexpr float c_BurstDuration = 0.3f;
    static constexpr float c_BurstRate = 0.31f;

    float EffectDuration() const override { return c_BurstDuration; }
    float EffectRate() const override { return c_BurstRate; }

protected:
    WeaponAOEBurst() = default;
};

}  // namespace game
