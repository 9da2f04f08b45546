/*
 * Throws volleys of pooled bombs at random floor points and hands each bomb its damage, landing
 * point and area. The base Update calls Shoot when the cooldown is over and its firing condition
 * holds, while the upgrade event calls it directly, whatever the cooldown or range. Without an
 * upgrade the base interval is 0, so Update does not fire.
 */
#include "game/weapons/WeaponNitrogenBomb.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/math/Random.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/weapons/WeaponProjectileParabola.h"

namespace game {

int WeaponNitrogenBomb::Projectiles() const {
    const int level = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().Bombs() : 0;
    const float extra = m_ProjectilesUpgradePermanent ? m_ProjectilesUpgradePermanent->CurrentBonus().Value() : 0.0f;
    // The cast cuts off the fraction: 2 bombs and an extra of 1.9 make 3.
    return level + static_cast<int>(extra);
}

float WeaponNitrogenBomb::BaseAttackInterval() const {
    return m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().Cooldown() : 0.0f;
}

float WeaponNitrogenBomb::BaseRange() const { return m_WeaponUpgrade ? m_WeaponUpgrade->Range() : 0.0f; }

void WeaponNitrogenBomb::Start() {
    WeaponBase::Start();
    engine::MissingReference::Check(*this, m_WeaponUpgrade, "WeaponNitrogenBomb", "m_WeaponUpgrade", "it never throws");
    engine::MissingReference::Check(*this, m_ShootTemplate, "WeaponNitrogenBomb", "m_ShootTemplate", "it throws nothing");
    if (m_WeaponUpgrade) m_Upgraded = m_WeaponUpgrade->OnUpgraded.Connect(this, &WeaponNitrogenBomb::Shoot);
}

void WeaponNitrogenBomb::Shoot() {
    if (m_ShootTemplate) {
        engine::Random& random = engine::Random::Global();
        for (int i = 0; i < Projectiles(); ++i) {
            engine::GameObject* made = m_ShootTemplate->GetFromPool();
            WeaponProjectileParabola* bomb = made ? made->GetComponent<WeaponProjectileParabola>() : nullptr;
            // A failed fetch costs just this bomb; the rest of the volley is still thrown.
            if (!bomb) continue;
            bomb->GetTransform().SetPosition(ShootPlace().Position());
            const engine::vec3 p = GetTransform().Position();
            // only the horizontal parts of a point in the ball: spots gather toward the thrower
            const engine::vec3 r = random.InsideUnitSphere();
            // With a range of 5 and a cap of 3, d is 3, and an r.x of 0.5 lands the bomb 1.5 to
            // the side. The cap must not be negative, as std::clamp needs its lower bound to be no
            // greater than the upper.
            const float d = std::clamp(Range(), 0.0f, m_MaxThrowingRange);
            const engine::vec3 target(p.x + r.x * d, 0.0f, p.z + r.z * d);
            bomb->GetTransform().SetRotation(engine::math::LookRotation(engine::math::NormalizedOrZero(target - p)));
            bomb->Set(Damage(), target, m_AoE);
        }
    }
    // Update resets the counter itself, but a volley set off by an upgrade bypasses Update and
    // needs this to restart the cooldown.
    CounterAttackTime = 0.0f;
}

}  // namespace game
