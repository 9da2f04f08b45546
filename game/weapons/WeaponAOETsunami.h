#pragma once

#include "game/weapons/WeaponAOE.h"

namespace game {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponTsunami;

// The tidal wave's area: it hits each enemy once as the wave sweeps over it. Its schedule is
// longer than any wave (999 s), so only the hits on entering count.
class WeaponAOETsunami : public WeaponAOE {
public:
    static constexpr float c_WaveSchedule = 999.0f;

    // Editor-set.
    UpgradeDataWeaponTsunami* m_Upgrade = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageBonusPermanent = nullptr;

    float EffectDuration() const override { return c_WaveSchedule; }
    float EffectRate() const override { return c_WaveSchedule; }
    // The level's damage x the run damage bonus x the bought one (a product, not the combined
    // factor: the wave's own rule).
    float Damage() const override;

protected:
    void Awake() override;
};

}  // namespace game
