/*
 * Gathers the figures of the scene's run and delivers them once, at its end. A RunRecorder
 * supplies the general numbers and the weapons' tally the damage by source, while the damage taken
 * and the civilians rescued are summed here from events. Statistics puts them together on demand.
 * RunEnded freezes the result, appends it to the runs file and raises OnStatisticsReady.
 */
#include "content/RunStatisticsKeeper.h"

#include <algorithm>

#include "content/RunRecorder.h"
#include "engine/core/Container.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/weapons/WeaponDamageTally.h"

namespace content {

namespace {
// less than a whole point of damage left over is the rounding of many small hits
constexpr double c_OtherShownFrom = 1.0;
}  // namespace

// Both are defined here because the header only declares RunRecorder, and the unique_ptr needs the
// complete type to delete it.
RunStatisticsKeeper::RunStatisticsKeeper() = default;
RunStatisticsKeeper::~RunStatisticsKeeper() = default;

void RunStatisticsKeeper::Inject(engine::Container& container) {
    // A reference that is already set is kept; the container fills only the empty ones.
    if (!m_GameController) m_GameController = container.TryResolve<game::GameController>();
    if (!m_SpawnController) m_SpawnController = container.TryResolve<game::SpawnController>();
    if (!m_PlayerLife) m_PlayerLife = container.TryResolve<game::PlayerLife>();
    if (!m_Tally) m_Tally = container.TryResolve<game::WeaponDamageTally>();
}

void RunStatisticsKeeper::Start() {
    // made first, so its end handler has run when this one's does
    recorder_ = std::make_unique<RunRecorder>(GetScene());
    if (game::PlayerLife* life = m_PlayerLife.Get()) {
        // The baseline for the first hit; left at 0, that hit would not register as a loss.
        lastLife_ = life->Life();
        hit_ = life->OnTakeDamage.Connect(this, &RunStatisticsKeeper::FirefighterHit);
    }
    if (game::GameController* controller = m_GameController.Get()) {
        startedSubscription_ = controller->OnGameStarted.Connect(this, &RunStatisticsKeeper::RunStarted);
        endedSubscription_ = controller->OnGameEnded.Connect(this, &RunStatisticsKeeper::RunEnded);
    }
}

void RunStatisticsKeeper::RunStarted() {
    if (!rescues_.empty()) return;  // a run starts once
    GetScene().ForEachComponent<game::EnemyBuilding>([this](game::EnemyBuilding& building) {
        // A building already rescued when the run starts gets no subscription and adds nothing.
        if (building.IsRescued()) return;
        rescues_.push_back(building.OnRescued.Connect([this](game::EnemyBuilding* rescued) {
            if (rescued) AddRescued(rescued->CivilianAmount());
        }));
    });
}

void RunStatisticsKeeper::AddRescued(int civilians) {
    // Once the run has ended the total stands still, in step with final_.
    if (ended_ || civilians <= 0) return;
    rescued_ += civilians;
}

void RunStatisticsKeeper::LateUpdate() {
    // heals and regeneration between hits are not damage taken
    if (const game::PlayerLife* life = m_PlayerLife.Get()) lastLife_ = life->Life();
}

void RunStatisticsKeeper::FirefighterHit() {
    const game::PlayerLife* life = m_PlayerLife.Get();
    if (!life || ended_) return;
    // The event carries no amount, so the loss is the drop since the last known life. Life that is
    // level or higher adds nothing.
    if (life->Life() < lastLife_) damageTaken_ += lastLife_ - life->Life();
    lastLife_ = life->Life();
}

game::RunStatistics RunStatisticsKeeper::Statistics() const {
    // After the end the frozen copy is returned, whatever the scene's objects say by then.
    if (ended_) return final_;
    game::RunStatistics statistics;
    if (recorder_) {
        const RunSummary summary = recorder_->Summary();
        statistics.stage = summary.stage;
        statistics.result = RunSummary::ToString(summary.result);
        statistics.runTime = summary.runTime;
        statistics.level = summary.level;
        statistics.kills = summary.kills;
        // This is the number of fires put out, not the summary's own firePatches, which counts
        // those still burning.
        statistics.firePatches = summary.fireKills;
        statistics.coinsGained = summary.coinsGained;
    }
    if (const game::WeaponDamageTally* tally = m_Tally.Get()) {
        for (const game::WeaponDamageTally::Entry& entry : tally->Entries()) {
            const std::string& title = entry.source->Title();
            // A weapon without a title goes under its asset name. Adding instead of assigning
            // merges sources that share a title: 300 and 200 become one entry of 500.
            statistics.damageByWeapon[title.empty() ? entry.source->Name() : title] += static_cast<float>(entry.damage);
        }
        if (tally->UnclaimedDamage() >= c_OtherShownFrom)
            statistics.damageByWeapon[game::RunStatistics::c_OtherSource] += static_cast<float>(tally->UnclaimedDamage());
    }
    statistics.damageTaken = damageTaken_;
    statistics.rescued = rescued_;
    return statistics;
}

void RunStatisticsKeeper::RunEnded(bool) {
    if (ended_) return;  // a run ends once
    // Must come before ended_ is set: from then on Statistics returns final_, which would still be
    // empty.
    final_ = Statistics();
    ended_ = true;
    const std::filesystem::path& directory = engine::Engine::Get().Config().saveDirectory;
    // With no save directory nothing is written and Written stays false.
    if (!directory.empty()) {
        std::string error;
        if (final_.AppendTo(directory, error))
            written_ = true;
        else
            engine::Log::Error("[RunStatisticsKeeper] The run was not added to {}: {}", game::RunStatistics::c_FileName, error);
    }
    // Raised whether or not the file was written, so listeners get the numbers even after a failed
    // append.
    OnStatisticsReady.Raise(final_);
}

}  // namespace content
