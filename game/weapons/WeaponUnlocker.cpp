#include "game/weapons/WeaponUnlocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace game {

void WeaponUnlocker::Start() {
    if (!engine::MissingReference::Check(*this, m_WeaponUpgrade, "WeaponUnlocker", "m_WeaponUpgrade",
                                         "the weapon is never hidden"))
        return;
    StartTask(HideUntilTaken());
}

engine::Task WeaponUnlocker::HideUntilTaken() {
    // the weapon lives through its first frame, so its parts are set up before it hides
    co_await engine::NextFrame{};
    if (m_WeaponUpgrade->Level() != 0) co_return;
    m_Upgraded = m_WeaponUpgrade->OnUpgraded.Connect(this, &WeaponUnlocker::UnlockWeapon);
    GetGameObject().SetActive(false);
}

void WeaponUnlocker::UnlockWeapon() {
    m_Upgraded.Reset();
    GetGameObject().SetActive(true);
}

}  // namespace game
