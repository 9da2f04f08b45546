/*
 * Holds a flat direction that the physics step turns into velocity until the next pick.
 * ChangeDirection makes the pick, at each enable and from the countdown in Update, and aims near
 * the player instead when the walker is beyond its limit. The length of the direction scales the
 * speed as well.
 */
#include "game/enemies/EnemyMovementRandom.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/utils/Player.h"

namespace game {

namespace {
// How far around the player a straying walker aims when it heads back.
constexpr float c_ReturnScatter = 2.0f;
}  // namespace

void EnemyMovementRandom::Inject(engine::Container& container) { m_Player = container.TryResolve<Player>(); }

void EnemyMovementRandom::Awake() {
    EnemyMovementBase::Awake();
    m_DirectionChangeTimer = m_TimeToChangeDirection;
}

void EnemyMovementRandom::OnEnable() {
    EnemyMovementBase::OnEnable();
    // Without a pick here a reused walker would set off along the direction of its last use.
    ChangeDirection();
}

void EnemyMovementRandom::ChangeDirection() {
    engine::Random& random = engine::Random::Global();
    // A pick of (0.3, 0.8, 0.4) loses its height and keeps length 0.5, so the walker moves at half
    // its current speed.
    const engine::vec3 r = random.InsideUnitSphere();
    // not normalized: the wandering speed varies from one change to the next
    engine::vec3 direction(r.x, 0.0f, r.z);
    Player* player = m_Player.Get();
    // The player matters only with a limit set, so a walker without one roams with no report.
    if (m_MaxDistanceFromPlayer > 0.0f && !player)
        engine::MissingReference::Report(*this, "EnemyMovementRandom", "Player to stay near", "it wanders anywhere");
    if (m_MaxDistanceFromPlayer > 0.0f && player) {
        const engine::vec3 playerPosition = player->GetTransform().Position();
        const engine::vec3 position = GetTransform().Position();
        if (glm::length(playerPosition - position) > m_MaxDistanceFromPlayer) {
            const engine::vec3 aim = playerPosition + c_ReturnScatter * random.InsideUnitSphere();
            const engine::vec3 d = engine::math::NormalizedOrZero(aim - position);
            // Flattened after normalizing, so a height difference slows the return: (0.6, 0.8, 0)
            // becomes length 0.6.
            direction = engine::vec3(d.x, 0.0f, d.z);
        }
    }
    m_MovementDirection = direction;
}

void EnemyMovementRandom::Update() {
    if (m_DirectionChangeTimer > 0.0f) {
        m_DirectionChangeTimer -= engine::Time::GameDeltaTime();
        if (m_DirectionChangeTimer < 0.0f) {
            ChangeDirection();
            m_DirectionChangeTimer = m_TimeToChangeDirection;
        }
    }
}

void EnemyMovementRandom::FixedUpdate() {
    if (engine::Time::GamePaused()) {
        StandStill();
        return;
    }
    MoveAlong(CurrentMovementSpeed() * m_MovementDirection, m_MovementDirection);
}

void EnemyMovementRandom::Dispose() {
    EnemyMovementBase::Dispose();
    m_DirectionChangeTimer = m_TimeToChangeDirection;
}

}  // namespace game
