/*
 * Takes a building from burning to rescued. Start subscribes to its fires and, a frame later,
 * StartBuilding shows the civilians and resets the fires. From then on the fires' OnDead events
 * drive it: HandleFireExtinguished lets through the one that leaves none burning, and Extinguished
 * sets off the cheer, the sound, OnRescued and the delayed reward. The choice made there comes
 * back through UpgradeChosen, which reports it to analytics.
 */
#include "game/enemies/EnemyBuilding.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/audio/GameSounds.h"
#include "game/civilians/CivilianBase.h"
#include "game/data/IntSaveVariable.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace game {

void EnemyBuilding::Inject(engine::Container& container) {
    if (!m_UpgradeController) m_UpgradeController = container.TryResolve<UpgradeController>();
}

int EnemyBuilding::FiresBurning() const {
    int burning = 0;
    for (const EnemyBuildingFire* fire : m_BuildingFires)
        if (fire && fire->Life() > 0.0f) ++burning;
    return burning;
}

void EnemyBuilding::Start() {
    if (m_BuildingFires.empty())
        engine::Log::Warning("[EnemyBuilding] {} has no fires; it can never be rescued", GetGameObject().Name());
    m_FireSubscriptions.clear();
    for (EnemyBuildingFire* fire : m_BuildingFires)
        if (fire) m_FireSubscriptions.push_back(fire->OnDead.Connect([this](EnemyBase* f) { HandleFireExtinguished(f); }));
    StartTask(StartBuilding());
}

engine::Task EnemyBuilding::StartBuilding() {
    co_await engine::NextFrame{};
    ToggleCivilians(true);
    Ignite();
}

void EnemyBuilding::ToggleCivilians(bool active) {
    for (CivilianBase* civilian : m_Civilians)
        if (civilian) civilian->GetGameObject().SetActive(active);
}

void EnemyBuilding::Ignite() {
    m_GivenReward = false;
    // Dispose on a fire is the base reset followed by its flames playing, so here it lights the
    // fires rather than ending them.
    for (EnemyBuildingFire* fire : m_BuildingFires)
        if (fire) fire->Dispose();
}

void EnemyBuilding::HandleFireExtinguished(EnemyBase*) {
    // a building whose fires are all out is rescued once, by the last death
    if (m_Rescued || FiresBurning() > 0) return;
    Extinguished();
}

void EnemyBuilding::Extinguished() {
    engine::Log::Info("[EnemyBuilding] Building extinguised");
    // Set before OnRescued goes out, so its listeners already read IsRescued as true.
    m_Rescued = true;
    if (!m_GivenReward) {
        m_RewardTask = StartTask(WaitAndGiveReward());
        m_GivenReward = true;
    }
    for (CivilianBase* civilian : m_Civilians)
        if (civilian) civilian->Happy();
    GameSounds::Play(GameSound::Rescue);
    OnRescued.Raise(this);
}

engine::Task EnemyBuilding::WaitAndGiveReward() {
    co_await engine::Seconds(c_RewardDelay);
    // Built after the delay, so an upgrade maxed out meanwhile is left out; the list may end up
    // empty and is still passed on.
    std::vector<UpgradeDataBase*> offered;
    for (UpgradeDataBase* upgrade : m_UpgradesAvailable)
        if (upgrade && !upgrade->IsAtMaxLevel()) offered.push_back(upgrade);
    // The choice may come after this task has moved on, so the callback holds a Ref and does
    // nothing once the building is gone.
    if (UpgradeController* controller = m_UpgradeController.Get())
        controller->ShowUpgrades(offered, [self = engine::Ref<EnemyBuilding>(this)](UpgradeDataBase* chosen) {
            if (EnemyBuilding* building = self.Get()) building->UpgradeChosen(chosen);
        });
    else
        engine::Log::Error("[EnemyBuilding] {} has no upgrade controller; the rescue offers no choice",
                           GetGameObject().Name());
    co_await engine::Seconds(c_LeaveDelay);
    ToggleCivilians(false);
}

void EnemyBuilding::UpgradeChosen(UpgradeDataBase* chosen) {
    if (!chosen) return;
    // With no stage variable the value is 0 and stage 1 is reported; a value of 4 is reported as
    // 5.
    const int stage = m_CurrentStageNumber ? m_CurrentStageNumber->Value() : 0;
    AnalyticsHelper::Rescued(stage + 1, chosen->Title(), chosen->Level() - 1);
}

}  // namespace game
