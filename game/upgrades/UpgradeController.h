#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Container;
class Random;
}  // namespace engine

namespace game {

class BoolVariable;
class GameController;
class UpgradeDataBase;
class UpgradeUI;

// Called with the upgrade the player picked, after its level has been raised.
using UpgradeChosenCallback = std::function<void(UpgradeDataBase*)>;

// A choice that waits while another is on screen.
struct UpgradeQueueData {
    std::vector<UpgradeDataBase*> UpgradesAvailable;
    int UpgradesToShow = 2;
    UpgradeChosenCallback OnChosen;
};

// The one owner of the upgrade choice during a run. A caller (a level gained, a building
// rescued) hands it candidates and a number of options: it pauses the game, draws that many
// different upgrades weighted by their draw weight and skipping those at their maximum level,
// shows them on the choice screen and, when the player picks one, resumes the game and reports
// the pick. Requests that come while a choice is on screen wait in a queue and are shown one by
// one, each a second after the pick before it. On creation it sets every run upgrade back to
// level 0.
//
// A request that leaves nothing to offer (every candidate at its maximum, or no weight) is
// skipped with a warning and the game goes on. When the run ends, a choice on screen is closed
// without a pick and the waiting ones are dropped, so no pick can resume a finished run.
class UpgradeController : public engine::Behaviour {
public:
    static constexpr int c_DefaultUpgradesToShow = 2;
    static constexpr float c_QueuedChoiceDelay = 1.0f;  // seconds of engine time after a pick

    // The callback of the choice on screen, or none.
    UpgradeChosenCallback OnUpgradeChosen;

    BoolVariable* m_GamePaused = nullptr;
    engine::Ref<UpgradeUI> m_UpgradeUI;
    // Every run upgrade of the game, set back to level 0 when the scene is made. Bought upgrades
    // keep their level in stored settings and are never reset (an error names one found here).
    std::vector<UpgradeDataBase*> m_AllUpgrades;
    // The passive bonuses and the weapons offered at level-up.
    std::vector<UpgradeDataBase*> m_NormalUpgrades;
    std::vector<UpgradeDataBase*> m_WeaponUpgrades;
    // Set in the editor, or taken from the scene bindings when left empty.
    engine::Ref<GameController> m_GameController;

    std::deque<UpgradeQueueData> UpgradeQueue;

    void Inject(engine::Container& container) override;

    void ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable);
    void ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable, UpgradeChosenCallback onChosen);
    void ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable, int upgradesToShow);
    void ShowUpgrades(const std::vector<UpgradeDataBase*>& upgradesAvailable, int upgradesToShow,
                      UpgradeChosenCallback onChosen);

    const std::vector<UpgradeDataBase*>& NormalUpgrades() const { return m_NormalUpgrades; }
    const std::vector<UpgradeDataBase*>& WeaponUpgrades() const { return m_WeaponUpgrades; }

    // Up to `upgradesToShow` different upgrades of `upgradesAvailable`, in the order drawn: each
    // draw picks among the candidates not drawn yet with a chance in proportion to their draw
    // weight; candidates at their maximum level or with a weight of 0 or less are never drawn.
    static std::vector<UpgradeDataBase*> DrawOptions(const std::vector<UpgradeDataBase*>& upgradesAvailable,
                                                     int upgradesToShow, engine::Random& random);

    // A choice is on screen.
    bool IsShowing() const;
    // A queued choice is waiting its second before it is shown.
    bool IsWaiting() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void UpgradeSelected(UpgradeDataBase* upgrade);
    void RunEnded(bool success);
    // Starts the wait for the first queued choice, if there is one.
    void ShowNextQueued();
    engine::Task ShowAfterDelay(UpgradeQueueData entry);
    void SetPaused(bool paused);

    engine::Subscription m_SelectedSubscription;
    engine::Subscription m_RunEndedSubscription;
    std::vector<engine::TaskHandle> m_WaitTasks;
    bool m_RunEnded = false;
};

}  // namespace game
