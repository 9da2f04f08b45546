/*
 * Raises weapon upgrades when the game controller announces the start of a run. Inject looks up
 * the controllers, Start subscribes to OnGameStarted, and HandleGameStarted does the granting. The
 * starting weapon comes first and does not depend on the bonus upgrade, so a missing bonus or
 * upgrade controller costs only the extra weapons.
 */
#include "game/weapons/PlayerInitialWeapon.h"

#include <vector>

#include "engine/core/Container.h"
#include "engine/core/MissingReference.h"
#include "game/core/GameController.h"
#include "engine/math/Random.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace game {

namespace {
constexpr const char* c_Tag = "PlayerInitialWeapon";
constexpr const char* c_NoWeapon = "the run starts without a weapon";
}  // namespace

void PlayerInitialWeapon::Inject(engine::Container& container) {
    m_GameController = container.TryResolve<GameController>();
    m_UpgradeController = container.TryResolve<UpgradeController>();
}

void PlayerInitialWeapon::Start() {
    engine::MissingReference::Check(*this, m_WeaponUpgrade, c_Tag, "m_WeaponUpgrade", c_NoWeapon);
    if (GameController* controller = m_GameController.Get())
        m_GameStarted = controller->OnGameStarted.Connect(this, &PlayerInitialWeapon::HandleGameStarted);
    else
        engine::MissingReference::Report(*this, c_Tag, "GameController", c_NoWeapon);
}

void PlayerInitialWeapon::HandleGameStarted() {
    if (m_WeaponUpgrade) m_WeaponUpgrade->Upgrade();
    if (!m_BonusWeaponsUpgradePermanent) return;
    const float bonus = m_BonusWeaponsUpgradePermanent->CurrentBonus().Value();
    // Written as a negated comparison so that a NaN bonus leaves here too, as zero and negative
    // ones do.
    if (!(bonus > 0.0f)) return;
    UpgradeController* controller = m_UpgradeController.Get();
    if (!controller) {
        engine::MissingReference::Report(*this, c_Tag, "UpgradeController", "the run starts without its bonus weapons");
        return;
    }
    std::vector<UpgradeDataBase*> candidates;
    // The starting weapon is left out because it has just been raised; null entries in the list
    // are skipped.
    for (UpgradeDataBase* weapon : controller->m_WeaponUpgrades)
        if (weapon && weapon != m_WeaponUpgrade) candidates.push_back(weapon);
    // a bonus larger than the weapons there are grants every one of them, once
    for (int i = 0; bonus > static_cast<float>(i) && !candidates.empty(); ++i) {
        const int index = engine::Random::Global().Range(0, static_cast<int>(candidates.size()));
        UpgradeDataBase* drawn = candidates[static_cast<size_t>(index)];
        // Removing the drawn weapon keeps it from being drawn twice. A bonus of 1.5 passes the
        // loop test for i = 0 and i = 1, so two weapons are drawn.
        candidates.erase(candidates.begin() + index);
        // A weapon already at its maximum level still uses up its draw; no other is drawn in its
        // place.
        if (!drawn->IsAtMaxLevel()) drawn->Upgrade();
    }
}

}  // namespace game
