#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Container;
}

namespace game {

class CivilianBase;
class EnemyBase;
class EnemyBuildingFire;
class IntSaveVariable;
class UpgradeController;
class UpgradeDataBase;

// A burning building of the stage's scenery. Its fires are enemies; when the last one is put out
// the building is rescued, once: its civilians cheer, OnRescued is raised (the end screen counts
// the civilians, the rescue marker moves on), 2 s later the player is offered a choice among the
// building's upgrades, and 2 s after that the civilians leave.
class EnemyBuilding : public engine::Behaviour {
public:
    static constexpr float c_RewardDelay = 2.0f;  // seconds of engine time, before the choice
    static constexpr float c_LeaveDelay = 2.0f;   // and after it, before the civilians go

    engine::Event<EnemyBuilding*> OnRescued;

    // Editor-set.
    IntSaveVariable* m_CurrentStageNumber = nullptr;
    std::vector<EnemyBuildingFire*> m_BuildingFires;
    std::vector<CivilianBase*> m_Civilians;
    std::vector<UpgradeDataBase*> m_UpgradesAvailable;
    float m_TimeToShowMarker = 0.0f;

    // Injected.
    engine::Ref<UpgradeController> m_UpgradeController;

    void Inject(engine::Container& container) override;

    float TimeToShowMarker() const { return m_TimeToShowMarker; }
    bool GivenReward() const { return m_GivenReward; }
    bool IsRescued() const { return m_Rescued; }
    int CivilianAmount() const { return static_cast<int>(m_Civilians.size()); }
    // Fires still burning.
    int FiresBurning() const;

protected:
    void Start() override;

private:
    engine::Task StartBuilding();
    void ToggleCivilians(bool active);
    void Ignite();
    void HandleFireExtinguished(EnemyBase* fire);
    void Extinguished();
    engine::Task WaitAndGiveReward();
    void UpgradeChosen(UpgradeDataBase* chosen);

    std::vector<engine::Subscription> m_FireSubscriptions;
    bool m_GivenReward = false;
    bool m_Rescued = false;
    engine::TaskHandle m_RewardTask;
};

}  // namespace game
