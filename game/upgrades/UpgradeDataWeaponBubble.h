#pragma once

#include "game/upgrades/UpgradeDataItem.h"
#include "game/upgrades/UpgradeDataWeapon.h"

namespace game {

// One level of the bubble shield.
class UpgradeDataWeaponBubbleItem : public UpgradeDataItem {
public:
    float m_HP = 0.0f;        // life points of the shield
    float m_Cooldown = 0.0f;  // seconds before a broken shield returns
    float m_Damage = 0.0f;    // damage of the burst when the shield breaks

    float HP() const { return m_HP; }
    float Cooldown() const { return m_Cooldown; }
    float Damage() const { return m_Damage; }
};

// A shield of water that takes the blows and bursts when it breaks.
class UpgradeDataWeaponBubble : public UpgradeDataWeapon<UpgradeDataWeaponBubbleItem> {
public:
    using UpgradeDataWeapon::UpgradeDataWeapon;

    float m_ExplosionArea = 1.0f;  // size factor of the burst area

    float ExplosionArea() const { return m_ExplosionArea; }

protected:
    std::string_view IntroductionText() const override { return "Add shield"; }
    std::string StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const override;
};

}  // namespace game
