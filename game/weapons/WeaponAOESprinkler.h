#pragma once

#include "engine/core/Event.h"
#include "engine/math/MathUtils.h"
#include "game/weapons/WeaponAOE.h"

namespace game {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponSprinkler;

// The sprinkler's sprayed area: it hurts what stands in it at the sprinkler's attack interval for
// as long as the sprinkler is there, and grows with the sprinkler's level and the range bonuses.
class WeaponAOESprinkler : public WeaponAOE {
public:
    // Editor-set.
    UpgradeDataWeaponSprinkler* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;
    UpgradeDataPassive* m_AttackSpeedUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_AttackSpeedBonusPermanent = nullptr;
    UpgradeDataPassive* m_RangeUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_RangeUpgradePermanent = nullptr;

    float EffectDuration() const override { return 0.0f; }
    float EffectRate() const override;  // the level's attack interval / the attack-speed bonus
    float Damage() const override;      // the level's damage x the damage bonus
    // Local scale = the authored scale x (the level's range - 1 + the range bonus).
    void UpdateAOERange();

    engine::vec3 OriginalScale() const { return m_OriginalScale; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::vec3 m_OriginalScale{1.0f};
    engine::Subscription m_RangeUpgraded;
    engine::Subscription m_RangePermanentUpgraded;
    engine::Subscription m_WeaponUpgraded;
};

}  // namespace game
