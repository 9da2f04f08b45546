#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace game {

class GameController;
class UpgradeDataBase;

// Grants the starting weapon (the hose) when a run starts: its level goes from 0 to 1, which
// shows the weapon and makes its first jet.
class PlayerInitialWeapon : public engine::Behaviour {
public:
    // Editor-set.
    UpgradeDataBase* m_WeaponUpgrade = nullptr;

    // Injected.
    engine::Ref<GameController> m_GameController;

    void Inject(engine::Container& container) override;

protected:
    void Start() override;

private:
    void HandleGameStarted();

    engine::Subscription m_GameStarted;
};

}  // namespace game
