#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace game {

class BoolVariable;
class PlayerLife;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// Heals the player every second by the regeneration bonus, up to the maximum life. Ticks that
// fall in a pause are skipped.
class PlayerLifeRegeneration : public engine::Behaviour {
public:
    static constexpr float c_RegenerationDelay = 1.0f;  // seconds between heals

    UpgradeDataPassive* m_RegenerationUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_RegenerationUpgradePermanent = nullptr;
    BoolVariable* m_GamePaused = nullptr;

    // Life points per tick: the run bonus plus the bought bonus.
    float RegenerationBonus() const { return regenerationBonus_; }
    PlayerLife* GetPlayerLife() const;
    bool IsRegenerating() const { return RegenerationTask.IsRunning(); }

    engine::TaskHandle RegenerationTask;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void OnRegenerationUpgraded();
    void ReadBonus();
    void StartRegenerationIfNeeded();
    engine::Task Regenerate();

    engine::Ref<PlayerLife> playerLife_;
    float regenerationBonus_ = 0.0f;
    engine::Subscription upgraded_;
};

}  // namespace game
