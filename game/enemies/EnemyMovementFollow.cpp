#include "game/enemies/EnemyMovementFollow.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/utils/Player.h"

namespace game {

void EnemyMovementFollow::Inject(engine::Container& container) { m_Player = container.TryResolve<Player>(); }

void EnemyMovementFollow::FixedUpdate() {
    if (IsPaused()) {
        StandStill();
        return;
    }
    Player* player = m_Player.Get();
    if (!player) {
        if (!m_ReportedPlayer) {
            m_ReportedPlayer = true;
            engine::Log::Error("[EnemyMovementFollow] {} has no Player to follow", GetGameObject().Name());
        }
        StandStill();
        return;
    }
    // the height difference is part of the direction: the ground snap brings a climber back down
    const engine::vec3 direction =
        engine::math::NormalizedOrZero(player->GetTransform().Position() - GetTransform().Position());
    MoveAlong(direction * CurrentMovementSpeed(), direction);
}

}  // namespace game
