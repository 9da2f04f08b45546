#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class GameController;
class UpgradeController;
class UpgradeDataBase;
class UpgradeDataPermanentPassive;

// Grants weapons when a run starts: the starting weapon (the hose) goes from level 0 to 1, which
// shows it and makes its first jet, and as many other weapons as the bought bonus-weapons upgrade
// gives (its value rounded up) are drawn at random among the level-up weapons, each at most once,
// and raised to their first level.
class PlayerInitialWeapon : public engine::Behaviour {
public:
    // Editor-set.
    UpgradeDataBase* m_WeaponUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_BonusWeaponsUpgradePermanent = nullptr;  // may be absent: no extra weapons

    // Injected.
    engine::Ref<GameController> m_GameController;
    engine::Ref<UpgradeController> m_UpgradeController;

    void Inject(engine::Container& container) override;

protected:
    void Start() override;

private:
    void HandleGameStarted();

    engine::Subscription m_GameStarted;
};

}  // namespace game
