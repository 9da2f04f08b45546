/*
 * Adds speed times game time to the local rotation each frame.
 */
#include "game/weapons/SprinklerTurn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GamePause.h"

namespace game {

void SprinklerTurn::Awake() { GamePause::FeedClock(*this, m_GamePaused, "SprinklerTurn"); }

void SprinklerTurn::Update() {
    const float degrees = m_DegreesPerSecond * engine::Time::GameDeltaTime();
    if (degrees == 0.0f) return;
    engine::Transform& transform = GetTransform();
    // Multiplied from the left, the step turns about the parent's up axis, even if the object
    // itself is tilted.
    transform.SetLocalRotation(engine::math::AngleAxis(degrees, engine::math::Up) * transform.LocalRotation());
}

}  // namespace game
