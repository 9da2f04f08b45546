/*
 * Turns each shot towards the player on the horizontal plane, or along the shooter's own facing
 * when no player is found.
 */
#include "game/enemies/EnemyEmber.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "game/utils/Player.h"

namespace game {

void EnemyEmber::Inject(engine::Container& container) {
    EnemyShooter::Inject(container);
    m_Player = container.TryResolve<Player>();
}

engine::quat EnemyEmber::ShotRotation() {
    Player* player = m_Player.Get();
    if (!player) {
        ReportMissing("Player to aim at", "it shoots where it faces");
        return GetTransform().Rotation();
    }
    // For a player 3 ahead and 4 above, d is (0, 0.8, 0.6); without its height it points straight
    // ahead, and its shorter length doesn't change the direction.
    const engine::vec3 d = engine::math::NormalizedOrZero(player->GetTransform().Position() - GetTransform().Position());
    // level, whatever the height difference
    return engine::math::LookRotation(engine::vec3(d.x, 0.0f, d.z), engine::math::Up);
}

}  // namespace game
