#pragma once

#include <cstdint>

#include "game/upgrades/UpgradeDataItem.h"
#include "game/upgrades/UpgradeDataWeapon.h"

namespace game {

// One level of the frost-bomb thrower.
class UpgradeDataWeaponNitrogenBombItem : public UpgradeDataItem {
public:
    int32_t m_Bombs = 0;            // bombs per throw
    float m_Cooldown = 0.0f;        // seconds between throws
    float m_Damage = 0.0f;          // damage per tick in the frost pool
    float m_PoolDuration = 0.0f;    // seconds the pool lasts
    float m_SlowMultiplier = 1.0f;  // speed factor put on enemies in the pool

    int32_t Bombs() const { return m_Bombs; }
    float Cooldown() const { return m_Cooldown; }
    float Damage() const { return m_Damage; }
    float PoolDuration() const { return m_PoolDuration; }
    float SlowMultiplier() const { return m_SlowMultiplier; }
};

// Frost bombs thrown near the firefighter; each leaves a pool that hurts and slows.
class UpgradeDataWeaponNitrogenBomb : public UpgradeDataWeapon<UpgradeDataWeaponNitrogenBombItem> {
public:
    using UpgradeDataWeapon::UpgradeDataWeapon;

    float m_DamageInterval = 0.25f;     // seconds between damage ticks
    float m_SlowEffectDuration = 2.0f;  // seconds a slow lasts
    float m_Range = 3.0f;               // pool radius and weapon reach

    float DamageInterval() const { return m_DamageInterval; }
    float SlowEffectDuration() const { return m_SlowEffectDuration; }
    float Range() const { return m_Range; }

protected:
    std::string_view IntroductionText() const override { return "Powerful random bomb"; }
    std::string StepText(const UpgradeItem& nextBonus, const UpgradeItem& currentBonus) const override;
};

}  // namespace game
