#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/weapons/WeaponBase.h"

namespace game {

class Player;
class Tsunami;
class UpgradeDataWeaponTsunami;

// The tidal wave: on its cooldown (it fires blind: it has no reach of its own) and at each level
// from the second on, it raises a wave where the firefighter stands; the wave stays there while the
// firefighter runs on, and its area hits each enemy it sweeps over once.
class WeaponTsunami : public WeaponBase {
public:
    // Editor-set.
    Tsunami* m_Tsunami = nullptr;
    UpgradeDataWeaponTsunami* m_Upgrade = nullptr;

    // Injected.
    engine::Ref<Player> m_Player;

    void Inject(engine::Container& container) override;

    float BaseDamage() const override { return 0.0f; }  // the wave's damage is its area's
    float BaseAttackInterval() const override;          // the level's cooldown
    float BaseRange() const override { return 0.0f; }

    void Shoot() override;

protected:
    // Instead of the base's steps: the wave leaves the weapon (keeping its place) and hides.
    void Start() override;

private:
    engine::Subscription m_Upgraded;
};

}  // namespace game
