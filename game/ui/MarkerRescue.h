#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/ui/MarkerBase.h"

namespace game {

class EnemyBuilding;
class GameController;

// Points at the next burning building. From the start of the run it walks through the stage's
// buildings in order of their TimeToShowMarker: the time it counts runs only while no building is
// pointed at, and a building is pointed at once that time reaches its TimeToShowMarker. A rescue
// takes the building off the list; after the last one the marker switches itself off. A stage
// without buildings leaves it off and hidden.
class MarkerRescue : public MarkerBase {
public:
    engine::Ref<GameController> m_GameController;

    void Inject(engine::Container& container) override;

    const std::vector<EnemyBuilding*>& Buildings() const { return m_Buildings; }
    EnemyBuilding* BuildingTracked() const { return m_BuildingTracked; }
    float Counter() const { return m_Counter; }

protected:
    void Start() override;
    void Update() override;

private:
    void GameStarted();
    void RescuedBuilding(EnemyBuilding* building);

    engine::Subscription m_Started;
    std::vector<engine::Subscription> m_Rescues;
    std::vector<EnemyBuilding*> m_Buildings;
    EnemyBuilding* m_BuildingTracked = nullptr;
    float m_Counter = 0.0f;
};

}  // namespace game
