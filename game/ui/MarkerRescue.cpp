/*
 * Leads the player through the buildings one at a time, in a list sorted once at the start of the
 * run. The tracked building stays at the front of that list until its rescue, which frees the slot
 * and lets the counter run again. The component is enabled only while buildings remain.
 */
#include "game/ui/MarkerRescue.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyBuilding.h"

namespace game {

void MarkerRescue::Inject(engine::Container& container) {
    MarkerBase::Inject(container);
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

void MarkerRescue::Start() {
    MarkerBase::Start();
    if (GameController* controller = m_GameController.Get())
        m_Started = controller->OnGameStarted.Connect([this] { GameStarted(); });
    // no work each frame until the run starts
    SetEnabled(false);
}

void MarkerRescue::GameStarted() {
    if (!m_Buildings.empty()) return;  // the run starts once
    m_Buildings = GetScene().FindComponents<EnemyBuilding>();
    // Buildings already rescued are dropped first, since their rescue would otherwise be waited
    // for.
    std::erase_if(m_Buildings, [](const EnemyBuilding* b) { return b->IsRescued(); });
    if (m_Buildings.empty()) return;
    std::stable_sort(m_Buildings.begin(), m_Buildings.end(),
                     [](const EnemyBuilding* a, const EnemyBuilding* b) { return a->TimeToShowMarker() < b->TimeToShowMarker(); });
    for (EnemyBuilding* building : m_Buildings)
        m_Rescues.push_back(building->OnRescued.Connect([this](EnemyBuilding* b) { RescuedBuilding(b); }));
    SetEnabled(true);
}

void MarkerRescue::Update() {
    if (!m_BuildingTracked && !m_Buildings.empty()) {
        // The counter is not reset between buildings. With times 10 and 25, the second is shown 15
        // seconds of counting after the first one's rescue.
        m_Counter += engine::Time::FrameDuration();
        if (m_Counter >= m_Buildings.front()->TimeToShowMarker()) {
            m_BuildingTracked = m_Buildings.front();
            StartTracking(m_BuildingTracked);
        }
    }
    MarkerBase::Update();
}

void MarkerRescue::RescuedBuilding(EnemyBuilding* building) {
    // A building rescued out of turn is just taken off the list, and the arrow stays on the
    // current one.
    if (!m_Buildings.empty() && m_Buildings.front() == building) StopTracking();
    // Must be cleared, or Update would stop counting and no further building would be shown.
    if (m_BuildingTracked == building) m_BuildingTracked = nullptr;
    std::erase(m_Buildings, building);
    if (m_Buildings.empty()) {
        StopTracking();
        SetEnabled(false);
    }
}

}  // namespace game
