#include "game/weapons/PlayerInitialWeapon.h"

#include "engine/core/Container.h"
#include "engine/core/MissingReference.h"
#include "game/core/GameController.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace game {

namespace {
constexpr const char* c_Tag = "PlayerInitialWeapon";
constexpr const char* c_NoWeapon = "the run starts without a weapon";
}  // namespace

void PlayerInitialWeapon::Inject(engine::Container& container) { m_GameController = container.TryResolve<GameController>(); }

void PlayerInitialWeapon::Start() {
    engine::MissingReference::Check(*this, m_WeaponUpgrade, c_Tag, "m_WeaponUpgrade", c_NoWeapon);
    if (GameController* controller = m_GameController.Get())
        m_GameStarted = controller->OnGameStarted.Connect(this, &PlayerInitialWeapon::HandleGameStarted);
    else
        engine::MissingReference::Report(*this, c_Tag, "GameController", c_NoWeapon);
}

void PlayerInitialWeapon::HandleGameStarted() {
    if (m_WeaponUpgrade) m_WeaponUpgrade->Upgrade();
}

}  // namespace game
