/*
 * Takes an upgrade choice from request to pick. ShowUpgrades drops the request, queues it, or
 * draws options, pauses the game and opens the screen. The screen's pick event arrives in
 * UpgradeSelected, which resumes the game, runs the caller's callback and starts the wait for the
 * next queued request. After its delay that request goes through ShowUpgrades again, so its
 * candidates are judged by their levels at that moment. Once the run has ended, m_RunEnded turns
 * away new requests and keeps the queue from moving on.
 */
#include "game/upgrades/UpgradeController.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/math/Random.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/GameController.h"
#include "game/core/GamePause.h"
#include "game/data/BoolVariable.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace game {

namespace {
constexpr const char* c_Tag = "UpgradeController";
}

void UpgradeController::Inject(engine::Container& container) {
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

void UpgradeController::Awake() {
    GamePause::FeedClock(*this, m_GamePaused, c_Tag);
    // run upgrades belong to one run: every run starts without any
    for (UpgradeDataBase* upgrade : m_AllUpgrades) {
        if (!upgrade) continue;
        if (upgrade->IsLevelStored()) {
            engine::Log::Error("[{}] {} keeps its level in stored settings (a bought upgrade); it is not reset", c_Tag,
                               upgrade->Name());
            continue;
        }
        upgrade->Reset();
    }
}

void UpgradeController::Start() {
    if (UpgradeUI* screen = m_UpgradeUI.Get())
        m_SelectedSubscription = screen->OnUpgradedSelected.Connect(this, &UpgradeController::UpgradeSelected);
    else
        engine::MissingReference::Report(*this, c_Tag, "m_UpgradeUI", "no upgrade choice is ever shown");
    if (GameController* controller = m_GameController.Get())
        m_RunEndedSubscription = controller->OnGameEnded.Connect(this, &UpgradeController::RunEnded);
    UpgradeQueue.clear();
}

void UpgradeController::ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable) {
    ShowUpgrades(upgradesAvailable, c_DefaultUpgradesToShow, {});
}

void UpgradeController::ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable,
                                     UpgradeChosenCallback onChosen) {
    ShowUpgrades(upgradesAvailable, c_DefaultUpgradesToShow, std::move(onChosen));
}

void UpgradeController::ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable, int upgradesToShow) {
    ShowUpgrades(upgradesAvailable, upgradesToShow, {});
}

void UpgradeController::ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable, int upgradesToShow,
                                     UpgradeChosenCallback onChosen) {
    if (m_RunEnded) {
        engine::Log::Info("[{}] The run is over; no upgrade choice is shown", c_Tag);
        return;
    }
    // Only a choice on screen sends a request to the queue. One that comes during the delay
    // between two choices is shown at once, and the delayed one, finding it on screen, then joins
    // the back of the queue.
    if (IsShowing()) {
        UpgradeQueue.push_back({upgradesAvailable, upgradesToShow, std::move(onChosen)});
        return;
    }
    UpgradeUI* screen = m_UpgradeUI.Get();
    if (!screen) {
        // nobody could pick: pausing would hold the run for good
        engine::MissingReference::Report(*this, c_Tag, "m_UpgradeUI", "no upgrade choice is ever shown");
        return;
    }

    // Drawn before the game is paused, so a request with nothing to offer never pauses it.
    std::vector<UpgradeDataBase*> options = DrawOptions(upgradesAvailable, upgradesToShow, engine::Random::Global());
    if (options.empty()) {
        if (upgradesToShow <= 0)
            engine::Log::Warning("[{}] A choice of {} options was asked for; it is skipped", c_Tag, upgradesToShow);
        else
            engine::Log::Warning("[{}] No upgrade can be offered (each of the {} candidates is at its maximum level or has "
                             "no draw weight); the choice is skipped",
                             c_Tag, upgradesAvailable.size());
        // No pick will follow to move the queue on, so it is done here. The skipped request's
        // callback is not called.
        ShowNextQueued();
        return;
    }

    SetPaused(true);
    // Stored before the screen opens, so that a pick finds the callback of its own choice.
    OnUpgradeChosen = std::move(onChosen);
    screen->Show(options);

    std::vector<AnalyticsHelper::PowerUpOption> shown;
    shown.reserve(options.size());
    for (const UpgradeDataBase* option : options) shown.push_back({option->Title(), option->Level()});
    AnalyticsHelper::PowerUpOptions(shown);
}

std::vector<UpgradeDataBase*> UpgradeController::DrawOptions(const std::vector<UpgradeDataBase*>& upgradesAvailable,
                                                             int upgradesToShow, engine::Random& random) {
    std::vector<UpgradeDataBase*> candidates;
    for (UpgradeDataBase* upgrade : upgradesAvailable) {
        if (!upgrade || upgrade->IsAtMaxLevel()) continue;
        // an upgrade named twice is still one candidate, so it can't be offered twice
        if (std::find(candidates.begin(), candidates.end(), upgrade) != candidates.end()) continue;
        candidates.push_back(upgrade);
    }

    // one ticket per point of weight, naming the candidate's position
    std::vector<size_t> tickets;
    // Weights 3, 1 and 0 give the tickets 0, 0, 0, 1: the first candidate has three chances in
    // four, the second one in four and the third none.
    for (size_t i = 0; i < candidates.size(); ++i)
        for (int t = 0; t < candidates[i]->ChanceToSort(); ++t) tickets.push_back(i);

    std::vector<UpgradeDataBase*> options;
    for (int draw = 0; draw < upgradesToShow; ++draw) {
        // With fewer drawable candidates than asked for, the result is shorter; the check also
        // keeps Range from being called with no tickets.
        if (options.size() == candidates.size() || tickets.empty()) break;
        // The upper bound must be exclusive, since k is used as an index and the size itself would
        // be past the end.
        const int k = random.Range(0, static_cast<int>(tickets.size()));
        const size_t drawn = tickets[static_cast<size_t>(k)];
        options.push_back(candidates[drawn]);
        // Removes all tickets of the drawn candidate, not just the one picked. After 0 is drawn
        // from 0, 0, 0, 1 only 1 is left, so the next draw is certain to take it.
        std::erase(tickets, drawn);
    }
    return options;
}

bool UpgradeController::IsShowing() const {
    const UpgradeUI* screen = m_UpgradeUI.Get();
    return screen && screen->IsShowing();
}

void UpgradeController::UpgradeSelected(UpgradeDataBase* upgrade) {
    SetPaused(false);
    // The level was already raised when the pick was announced, so 1 is taken off to report the
    // level the option was shown with: a pick that went from 2 to 3 is reported as 2.
    if (upgrade) AnalyticsHelper::PowerUpChosen(upgrade->Title(), upgrade->Level() - 1);
    // the callback may ask for another choice: it must find this one finished
    UpgradeChosenCallback chosen = std::move(OnUpgradeChosen);
    // A moved-from std::function may still hold something, so it is emptied explicitly. The
    // callback runs from the local, so a new choice made inside it can set this member freely.
    OnUpgradeChosen = {};
    if (chosen) chosen(upgrade);
    ShowNextQueued();
}

void UpgradeController::ShowNextQueued() {
    if (UpgradeQueue.empty() || m_RunEnded) return;
    // While the object is inactive the entry stays in the queue instead of being taken out for a
    // task.
    if (!GetGameObject().ActiveInHierarchy()) return;
    UpgradeQueueData entry = std::move(UpgradeQueue.front());
    UpgradeQueue.pop_front();
    // Handles of finished waits are dropped here, so the list doesn't grow with every queued
    // choice.
    std::erase_if(m_WaitTasks, [](const engine::TaskHandle& task) { return !task.IsRunning(); });
    m_WaitTasks.push_back(StartTask(ShowAfterDelay(std::move(entry))));
}

bool UpgradeController::IsWaiting() const {
    return std::any_of(m_WaitTasks.begin(), m_WaitTasks.end(), [](const engine::TaskHandle& task) { return task.IsRunning(); });
}

// The entry is taken by value so that it lives in the coroutine across the wait; a reference to
// the caller's local would dangle by the time it resumes.
engine::Task UpgradeController::ShowAfterDelay(UpgradeQueueData entry) {
    co_await engine::Seconds(c_QueuedChoiceDelay);
    ShowUpgrades(entry.UpgradesAvailable, entry.UpgradesToShow, std::move(entry.OnChosen));
}

void UpgradeController::RunEnded(bool /*success*/) {
    // Set first, so that nothing triggered by the steps below can open or queue another choice. It
    // is never set back, so it holds for the rest of this controller's life.
    m_RunEnded = true;
    UpgradeQueue.clear();
    // An entry already taken out of the queue lives in its wait task, so clearing the queue alone
    // would not drop it.
    for (engine::TaskHandle& task : m_WaitTasks) StopTask(task);
    m_WaitTasks.clear();
    OnUpgradeChosen = {};
    // the run's end holds the game paused: the choice goes without a pick that would resume it
    if (UpgradeUI* screen = m_UpgradeUI.Get(); screen && screen->IsShowing()) screen->Hide();
}

void UpgradeController::SetPaused(bool paused) {
    if (m_GamePaused) m_GamePaused->SetValue(paused);
}

}  // namespace game
