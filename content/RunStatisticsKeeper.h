#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/RunStatistics.h"

namespace engine {
class Container;
}

namespace game {
class EnemyBase;
class GameController;
class PlayerLife;
class SpawnController;
}  // namespace game

namespace content {

class RunRecorder;

// Collects the statistics of the scene's run as it is played (the run's summary, the damage each
// weapon dealt, the damage the firefighter took, civilians rescued) and, when the run ends, appends
// them once to the runs file in the save directory (none when the settings live in memory only).
// OnStatisticsReady hands them to the end screen at the same moment.
class RunStatisticsKeeper : public engine::Behaviour {
public:
    engine::Ref<game::GameController> m_GameController;
    engine::Ref<game::SpawnController> m_SpawnController;
    engine::Ref<game::PlayerLife> m_PlayerLife;

    RunStatisticsKeeper();
    ~RunStatisticsKeeper() override;

    // Raised once, when the run ends, with its statistics.
    engine::Event<const game::RunStatistics&> OnStatisticsReady;

    // The run as it stands now (its final numbers once it has ended).
    game::RunStatistics Statistics() const;
    bool Written() const { return written_; }
    // For the rescue of civilians, which has no event of its own yet.
    void AddRescued(int civilians) { rescued_ += civilians; }

    void Inject(engine::Container& container) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void EnemySpawned(game::EnemyBase* enemy);
    void FirefighterHit();
    void RunEnded(bool success);

    std::unique_ptr<RunRecorder> recorder_;
    std::unordered_map<uint64_t, engine::Subscription> damageSubscriptions_;
    std::map<std::string, float> damageByWeapon_;
    float damageTaken_ = 0.0f;
    float lastLife_ = 0.0f;
    int rescued_ = 0;
    bool written_ = false;
    bool ended_ = false;
    game::RunStatistics final_;
    engine::Subscription spawned_;
    engine::Subscription hit_;
    engine::Subscription endedSubscription_;
};

}  // namespace content
