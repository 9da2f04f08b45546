#include "game/enemies/EnemyBombElemental.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "game/enemies/EnemyBomb.h"
#include "game/utils/Player.h"

namespace game {

void EnemyBombElemental::Inject(engine::Container& container) {
    EnemyBase::Inject(container);
    m_Player = container.TryResolve<Player>();
}

void EnemyBombElemental::Awake() {
    EnemyBase::Awake();
    if (!m_EnemyBomb) m_EnemyBomb = GetComponent<EnemyBomb>();
    if (!m_EnemyBomb) {
        ReportMissing("m_EnemyBomb", "it never explodes");
        return;
    }
    m_Exploded = m_EnemyBomb->OnExplode.Connect([this] { HandleBombExploded(); });
}

void EnemyBombElemental::OnEnable() {
    EnemyBase::OnEnable();
    if (!GetGameObject().ActiveInHierarchy()) return;  // spawned without life: gone at once
    StopTask(m_CheckingRoutine);
    m_CheckingRoutine = StartTask(CheckForPlayer());
}

engine::Task EnemyBombElemental::CheckForPlayer() {
    // the spawner places a carrier after the pool has handed it out active: the first look comes
    // in the next frame, from where it was placed, not from where the pool kept it
    co_await engine::NextFrame{};
    while (m_EnemyBomb && !m_EnemyBomb->IsCountingDown()) {
        if (const Player* player = m_Player.Get()) {
            const float distance = glm::length(player->GetTransform().Position() - GetTransform().Position());
            if (distance <= m_DistanceToActivate) m_EnemyBomb->IgniteBomb();
        }
        co_await m_CheckWait;
    }
    m_CheckingRoutine = engine::TaskHandle{};
}

void EnemyBombElemental::HandleBombExploded() { ReturnToPool(); }

void EnemyBombElemental::Dispose() {
    EnemyBase::Dispose();
    StopTask(m_CheckingRoutine);
    m_CheckingRoutine = engine::TaskHandle{};
}

}  // namespace game
