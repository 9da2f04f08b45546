/*
 * Keeps one current speed that spawning, timed changes and disposal all write. Enabling sets it
 * from the base speed and the wave bonus, a timed change overrides it for a while, and a
 * subclass's physics step hands a velocity built from it to MoveAlong, or calls StandStill. The
 * body is looked up in Start, and both helpers do without it when there is none.
 */
#include "game/enemies/EnemyMovementBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GamePause.h"
#include "game/data/FloatVariable.h"

namespace game {

namespace {
// Share of the remaining turn made each physics step; not scaled by time.
constexpr float c_TurnFactor = 0.1f;
}  // namespace

void EnemyMovementBase::ReportMissing(std::string_view field, std::string_view consequence) const {
    engine::MissingReference::Report(*this, "EnemyMovement", field, consequence);
}

void EnemyMovementBase::Awake() {
    GamePause::FeedClock(*this, m_GamePaused, "EnemyMovement");
    if (!m_MovementSpawnBonus) ReportMissing("m_MovementSpawnBonus", "its speed gets no wave bonus");
}

// Reads the bonus afresh at each call: base 4 with bonus 1.5 gives 6.
float EnemyMovementBase::SpawnSpeed() const {
    if (!m_MovementSpawnBonus) return m_BaseMovementSpeed;
    return m_BaseMovementSpeed * m_MovementSpawnBonus->Value();
}

void EnemyMovementBase::OnEnable() { m_CurrentMovementSpeed = SpawnSpeed(); }

void EnemyMovementBase::Start() {
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    if (!m_Rigidbody) ReportMissing("Rigidbody", "it can't move");
}

// With base 4 and bonus 1.5, a multiplier of 0.5 takes the speed from 6 to 2, then to 4 once the
// time is up; the bonus returns at the next enable or Dispose.
void EnemyMovementBase::ApplySpeedMultiplier(float baseMultiplier, float duration, std::function<void()> endCallback) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    const float newSpeed = m_BaseMovementSpeed * baseMultiplier;
    // the replaced change never calls its callback
    StopTask(m_SpeedChangeRoutine);
    m_SpeedChangeRoutine = StartTask(SpeedChangeRoutine(newSpeed, duration, std::move(endCallback)));
}

engine::Task EnemyMovementBase::SpeedChangeRoutine(float newSpeed, float duration, std::function<void()> endCallback) {
    m_CurrentMovementSpeed = newSpeed;
    if (newSpeed < m_BaseMovementSpeed) m_IsSlowed = true;
    co_await engine::Seconds(duration);
    m_IsSlowed = false;
    m_CurrentMovementSpeed = m_BaseMovementSpeed;
    // Called last, so the callback already sees the restored speed and the cleared flag.
    if (endCallback) endCallback();
}

void EnemyMovementBase::Dispose() {
    m_CurrentMovementSpeed = SpawnSpeed();
    m_IsSlowed = false;
}

void EnemyMovementBase::MoveAlong(engine::vec3 velocity, engine::vec3 facing) {
    if (m_Rigidbody) m_Rigidbody->SetVelocity(velocity);
    // A zero vector can't be normalized; the velocity above still applies.
    if (facing == engine::vec3(0.0f)) return;
    engine::Transform& transform = GetTransform();
    const engine::quat look = engine::math::LookRotation(glm::normalize(facing), engine::math::Up);
    transform.SetRotation(engine::math::Nlerp(transform.Rotation(), look, c_TurnFactor));
}

void EnemyMovementBase::StandStill() {
    if (m_Rigidbody) m_Rigidbody->SetVelocity(engine::vec3(0.0f));
}

}  // namespace game
