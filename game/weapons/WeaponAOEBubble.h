#pragma once

#include "engine/core/Event.h"
#include "game/weapons/WeaponAOEBurst.h"

namespace game {

class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponBubble;

// The burst of a breaking bubble shield around the player: the shield level's damage, in a
// sphere of the shield's explosion area grown by the range bonuses.
class WeaponAOEBubble : public WeaponAOEBurst {
public:
    // Editor-set.
    UpgradeDataWeaponBubble* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_DamageBonus = nullptr;
    UpgradeDataPermanentPassive* m_DamageUpgradePermanent = nullptr;
    UpgradeDataPassive* m_RangeUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_RangeUpgradePermanent = nullptr;

    // The level's m_Damage x the damage bonus.
    float Damage() const override;
    // Local scale (1, 1, 1) x the explosion area x the range bonus.
    void UpdateAOERange();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    engine::Subscription m_RangeUpgraded;
    engine::Subscription m_RangePermanentUpgraded;
    engine::Subscription m_WeaponUpgraded;
};

}  // namespace game
