#pragma once

#include "engine/math/MathUtils.h"
#include "game/enemies/EnemyMovementBase.h"

namespace game {

class Player;

// Wanders in random flat directions, changing every m_TimeToChangeDirection seconds of unpaused
// time, and heads back toward the player when it has strayed farther than m_MaxDistanceFromPlayer.
class EnemyMovementRandom : public EnemyMovementBase {
public:
    // Editor-set.
    float m_TimeToChangeDirection = 0.0f;
    // 0 or less: no limit.
    float m_MaxDistanceFromPlayer = 0.0f;

    float m_DirectionChangeTimer = 0.0f;
    // Flat (height 0), length at most 1.
    engine::vec3 m_MovementDirection{0.0f};

    // Injected.
    engine::Ref<Player> m_Player;

    void Inject(engine::Container& container) override;
    void Dispose() override;

    void ChangeDirection();
    engine::vec3 MovementDirection() const { return m_MovementDirection; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace game
