#include "game/enemies/EnemyMovementFollow.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "game/utils/Player.h"

namespace game {

void EnemyMovementFollow::Inject(engine::Container& container) { m_Player = container.TryResolve<Player>(); }

void EnemyMovementFollow::FixedUpdate() {
    if (engine::Time::GamePaused()) {
        StandStill();
        return;
    }
    Player* player = m_Player.Get();
    if (!player) {
        engine::MissingReference::Report(*this, "EnemyMovementFollow", "Player to follow", "it stands still");
        StandStill();
        return;
    }
    // the height difference is part of the direction: the ground snap brings a climber back down
    const engine::vec3 direction =
        engine::math::NormalizedOrZero(player->GetTransform().Position() - GetTransform().Position());
    MoveAlong(direction * CurrentMovementSpeed(), direction);
}

}  // namespace game
