/*
 * Replaces what PlayerLife does on death with a revive for as long as the bought upgrade's value
 * exceeds the revives already used. Start finds the life component and subscribes Arm to the run's
 * start and to upgrades, Arm installs the replacement, and Revive counts each use and puts the
 * original behaviour back after the last one.
 */
#include "game/weapons/PlayerRevive.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "game/core/GameController.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/utils/PoolableComponent.h"

namespace game {

namespace {
constexpr const char* c_Tag = "PlayerRevive";
}

void PlayerRevive::Inject(engine::Container& container) { m_GameController = container.TryResolve<GameController>(); }

float PlayerRevive::Revives() const {
    return m_ReviveUpgradePermanent ? m_ReviveUpgradePermanent->CurrentBonus().Value() : 0.0f;
}

void PlayerRevive::Start() {
    m_PlayerLife = GetComponent<PlayerLife>();
    if (!engine::MissingReference::Check(*this, m_PlayerLife, c_Tag, "PlayerLife", "no death is undone")) return;
    if (GameController* controller = m_GameController.Get())
        m_GameStarted = controller->OnGameStarted.Connect(this, &PlayerRevive::Arm);
    else
        engine::MissingReference::Report(*this, c_Tag, "GameController", "the revives are armed only when bought");
    // Listening to the upgrade as well lets a purchase made after the run's start arm the revive
    // at once.
    if (m_ReviveUpgradePermanent) m_Upgraded = m_ReviveUpgradePermanent->OnUpgraded.Connect(this, &PlayerRevive::Arm);
}

// Used revives count against the value: at value 1 a first death is covered, but after it 1 > 1
// fails and arming again does nothing.
void PlayerRevive::Arm() {
    if (m_PlayerLife && Revives() > static_cast<float>(m_ReviveCounter))
        m_PlayerLife->ChangeDiedDelegate([this] { Revive(); });
}

void PlayerRevive::Revive() {
    const engine::vec3 here = GetTransform().Position();
    if (m_ReviveDamageAOE)
        if (engine::GameObject* blast = m_ReviveDamageAOE->GetFromPool()) blast->GetTransform().SetPosition(here);
    if (m_ReviveFX)
        if (engine::GameObject* effect = m_ReviveFX->GetFromPool()) effect->GetTransform().SetPosition(here);
    m_PlayerLife->RestoreLifePercentage(c_LifeRestored);
    ++m_ReviveCounter;
    // The counter is raised before this test, so at value 2 the first revive leaves the
    // replacement in place (2 <= 1 fails) and the second removes it.
    if (Revives() <= static_cast<float>(m_ReviveCounter)) m_PlayerLife->RestoreOriginalDiedDelegate();
}

}  // namespace game
