#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class GameController;
class PlayerLife;
class PoolableComponent;
class UpgradeDataPermanentPassive;

// The bought revive: as many times per run as the upgrade's value, a death brings the firefighter
// back with half of the maximum life, with a damaging blast and an effect where it stands. After
// the last revive the next death ends the run.
class PlayerRevive : public engine::Behaviour {
public:
    static constexpr float c_LifeRestored = 0.5f;

    // Editor-set.
    PoolableComponent* m_ReviveDamageAOE = nullptr;
    PoolableComponent* m_ReviveFX = nullptr;
    UpgradeDataPermanentPassive* m_ReviveUpgradePermanent = nullptr;

    // Injected.
    engine::Ref<GameController> m_GameController;

    void Inject(engine::Container& container) override;

    // Revives a run may use: the upgrade's value.
    float Revives() const;
    int ReviveCounter() const { return m_ReviveCounter; }

protected:
    void Start() override;

private:
    void Arm();
    void Revive();

    PlayerLife* m_PlayerLife = nullptr;
    int m_ReviveCounter = 0;
    engine::Subscription m_GameStarted;
    engine::Subscription m_Upgraded;
};

}  // namespace game
