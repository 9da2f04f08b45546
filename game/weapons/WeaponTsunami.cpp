/*
 * Reuses one wave object for every shot: Start detaches and hides it, and Shoot, also connected to
 * the upgrade's event, moves it to the player and plays it.
 */
#include "game/weapons/WeaponTsunami.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/utils/Player.h"
#include "game/weapons/Tsunami.h"

namespace game {

void WeaponTsunami::Inject(engine::Container& container) { m_Player = container.TryResolve<Player>(); }

float WeaponTsunami::BaseAttackInterval() const { return m_Upgrade ? m_Upgrade->CurrentBonus().Cooldown() : 0.0f; }

void WeaponTsunami::Start() {
    if (engine::MissingReference::Check(*this, m_Tsunami, "WeaponTsunami", "m_Tsunami", "it raises no wave")) {
        // As a child, the wave would be dragged along by the weapon's movement.
        m_Tsunami->GetTransform().SetParent(nullptr, true);
        m_Tsunami->GetGameObject().SetActive(false);
    }
    if (engine::MissingReference::Check(*this, m_Upgrade, "WeaponTsunami", "m_Upgrade", "it never fires"))
        m_Upgraded = m_Upgrade->OnUpgraded.Connect(this, &WeaponTsunami::Shoot);
}

void WeaponTsunami::Shoot() {
    if (m_Tsunami) {
        // Without a player the wave plays where it last stood.
        if (Player* player = m_Player.Get()) m_Tsunami->GetTransform().SetPosition(player->GetTransform().Position());
        m_Tsunami->Play();
    }
    // A shot caused by an upgrade also restarts the cooldown count.
    CounterAttackTime = 0.0f;
}

}  // namespace game
