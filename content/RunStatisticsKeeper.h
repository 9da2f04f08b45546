#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/RunStatistics.h"

namespace engine {
class Container;
}

namespace game {
class EnemyBuilding;
class GameController;
class PlayerLife;
class SpawnController;
class WeaponDamageTally;
}  // namespace game

namespace content {

class RunRecorder;

// Collects the statistics of the scene's run as it is played (the run's summary, the damage each
// weapon dealt as the weapons' tally counts it, under the weapons' titles, with the damage of no
// weapon under c_OtherSource; the damage the firefighter took; the civilians of each building
// rescued, counted from the buildings there when the run starts) and, when the run ends, appends
// them once to the runs file in the save directory (none when the settings live in memory only).
// OnStatisticsReady hands them to the end screen at the same moment.
class RunStatisticsKeeper : public engine::Behaviour {
public:
    engine::Ref<game::GameController> m_GameController;
    engine::Ref<game::SpawnController> m_SpawnController;
    engine::Ref<game::PlayerLife> m_PlayerLife;
    engine::Ref<game::WeaponDamageTally> m_Tally;

    RunStatisticsKeeper();
    ~RunStatisticsKeeper() override;

    // Raised once, when the run ends, with its statistics.
    engine::Event<const game::RunStatistics&> OnStatisticsReady;

    // The run as it stands now (its final numbers once it has ended).
    game::RunStatistics Statistics() const;
    bool Written() const { return written_; }
    // Civilians rescued (each building's rescue adds its own once the run has started).
    void AddRescued(int civilians);

    void Inject(engine::Container& container) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void RunStarted();
    void FirefighterHit();
    void RunEnded(bool success);

    std::unique_ptr<RunRecorder> recorder_;
    std::vector<engine::Subscription> rescues_;
    float damageTaken_ = 0.0f;
    float lastLife_ = 0.0f;
    int rescued_ = 0;
    bool written_ = false;
    bool ended_ = false;
    game::RunStatistics final_;
    engine::Subscription startedSubscription_;
    engine::Subscription hit_;
    engine::Subscription endedSubscription_;
};

}  // namespace content
