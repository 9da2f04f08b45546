/*
 * Picks which enemy the marker follows, while the base class does the drawing. The start event
 * opens the gate, after which Update searches the spawner's list at a fixed interval and passes
 * the result to StartTracking or StopTracking. The subclasses at the end differ only in which
 * enemies they accept.
 */
#include "game/ui/MarkerEnemyBase.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBase.h"
#include "game/utils/Player.h"

namespace game {

void MarkerEnemyBase::Inject(engine::Container& container) {
    MarkerBase::Inject(container);
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
    if (!m_SpawnController) m_SpawnController = container.TryResolve<SpawnController>();
}

void MarkerEnemyBase::Awake() {
    m_CanCheck = false;
    // Set one interval back so the first check is due at once, even at time 0: 0 - (-0.5) reaches
    // 0.5.
    LastTimeCheckedEnemy = -c_TimeToCheckEnemy;
    MarkerBase::Awake();
}

void MarkerEnemyBase::Start() {
    MarkerBase::Start();
    if (GameController* controller = m_GameController.Get())
        m_Started = controller->OnGameStarted.Connect([this] { RunStarted(); });
}

void MarkerEnemyBase::RunStarted() { m_CanCheck = true; }

void MarkerEnemyBase::Update() {
    if (m_CanCheck && engine::Time::Now() - LastTimeCheckedEnemy >= c_TimeToCheckEnemy) {
        TrackClosestEnemy();
        LastTimeCheckedEnemy = engine::Time::Now();
    }
    // Runs every frame, not just on checks, so the arrow follows its target smoothly between them.
    MarkerBase::Update();
}

void MarkerEnemyBase::TrackClosestEnemy() {
    const SpawnController* spawner = m_SpawnController.Get();
    const Player* player = m_Player.Get();
    if (!spawner || !player) {
        // With no spawner or player there is nothing to compare, so an earlier target is dropped
        // too.
        StopTracking();
        return;
    }
    const engine::vec3 from = player->GetTransform().Position();
    EnemyBase* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& ref : spawner->EnemiesInGame()) {
        EnemyBase* enemy = ref.Get();
        // Entries whose enemy is gone are skipped, as the list holds references that can be empty.
        if (!enemy || !IsCandidate(*enemy)) continue;
        const engine::vec3 at = enemy->GetTransform().Position();
        // one candidate in sight is enough: the player sees what matters
        if (IsOnScreen(at)) {
            // Leaves the search at once, dropping any nearer candidate found so far. The marker
            // stays hidden at least until the next check.
            StopTracking();
            return;
        }
        const float distance = glm::length(at - from);
        // The strict comparison keeps the earlier entry when two are equally far.
        if (!nearest || distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
        }
    }
    if (nearest)
        StartTracking(nearest);
    else
        StopTracking();
}

bool MarkerBoss::IsCandidate(const EnemyBase& enemy) const { return enemy.IsBoss(); }

bool MarkerEnemy::IsCandidate(const EnemyBase&) const { return true; }

}  // namespace game
