#include "content/RunStatisticsKeeper.h"

#include "content/RunRecorder.h"
#include "engine/core/Container.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/PlayerLife.h"

namespace content {

RunStatisticsKeeper::RunStatisticsKeeper() = default;
RunStatisticsKeeper::~RunStatisticsKeeper() = default;

void RunStatisticsKeeper::Inject(engine::Container& container) {
    if (!m_GameController) m_GameController = container.TryResolve<game::GameController>();
    if (!m_SpawnController) m_SpawnController = container.TryResolve<game::SpawnController>();
    if (!m_PlayerLife) m_PlayerLife = container.TryResolve<game::PlayerLife>();
}

void RunStatisticsKeeper::Start() {
    // made first, so its end handler has run when this one's does
    recorder_ = std::make_unique<RunRecorder>(GetScene());
    if (game::SpawnController* spawner = m_SpawnController.Get())
        spawned_ = spawner->OnAnyEnemySpawned.Connect(this, &RunStatisticsKeeper::EnemySpawned);
    if (game::PlayerLife* life = m_PlayerLife.Get()) {
        lastLife_ = life->Life();
        hit_ = life->OnTakeDamage.Connect(this, &RunStatisticsKeeper::FirefighterHit);
    }
    if (game::GameController* controller = m_GameController.Get())
        endedSubscription_ = controller->OnGameEnded.Connect(this, &RunStatisticsKeeper::RunEnded);
}

void RunStatisticsKeeper::LateUpdate() {
    // heals and regeneration between hits are not damage taken
    if (const game::PlayerLife* life = m_PlayerLife.Get()) lastLife_ = life->Life();
}

void RunStatisticsKeeper::EnemySpawned(game::EnemyBase* enemy) {
    if (!enemy) return;
    const uint64_t key = (static_cast<uint64_t>(enemy->SlotIndex()) << 32) | enemy->Generation();
    if (damageSubscriptions_.count(key)) return;
    damageSubscriptions_.emplace(key, enemy->OnTakeDamage.Connect([this](game::EnemyBase* hit) {
        if (hit && !ended_) damageByWeapon_[game::DamageSource::Current()] += hit->LastDamageTaken();
    }));
}

void RunStatisticsKeeper::FirefighterHit() {
    const game::PlayerLife* life = m_PlayerLife.Get();
    if (!life || ended_) return;
    if (life->Life() < lastLife_) damageTaken_ += lastLife_ - life->Life();
    lastLife_ = life->Life();
}

game::RunStatistics RunStatisticsKeeper::Statistics() const {
    if (ended_) return final_;
    game::RunStatistics statistics;
    if (recorder_) {
        const RunSummary summary = recorder_->Summary();
        statistics.stage = summary.stage;
        statistics.result = RunSummary::ToString(summary.result);
        statistics.runTime = summary.runTime;
        statistics.level = summary.level;
        statistics.kills = summary.kills;
        statistics.firePatches = summary.fireKills;
        statistics.coinsGained = summary.coinsGained;
    }
    statistics.damageByWeapon = damageByWeapon_;
    statistics.damageTaken = damageTaken_;
    statistics.rescued = rescued_;
    return statistics;
}

void RunStatisticsKeeper::RunEnded(bool) {
    if (ended_) return;  // a run ends once
    final_ = Statistics();
    ended_ = true;
    const std::filesystem::path& directory = engine::Engine::Get().Config().saveDirectory;
    if (!directory.empty()) {
        std::string error;
        if (final_.AppendTo(directory, error))
            written_ = true;
        else
            engine::Log::Error("[RunStatisticsKeeper] The run was not added to {}: {}", game::RunStatistics::c_FileName, error);
    }
    OnStatisticsReady.Raise(final_);
}

}  // namespace content
