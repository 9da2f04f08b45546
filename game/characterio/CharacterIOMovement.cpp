#include "game/characterio/CharacterIOMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GamePause.h"
#include "game/upgrades/CombinedBonusFactor.h"

namespace game {

using engine::vec3;

namespace {
constexpr const char* c_Tag = "CharacterIOMovement";
}

void CharacterIOMovement::Awake() {
    maxSpeed_ = m_Speed;
    GamePause::FeedClock(*this, m_GamePaused, c_Tag);
}

void CharacterIOMovement::Start() {
    body_ = GetComponent<engine::Rigidbody>();
    Body();
    canMove_ = !engine::Time::GamePaused();
    pauseSubscription_ =
        engine::Engine::Get().Clock().OnPauseWritten.Connect(this, &CharacterIOMovement::OnGamePausedChanged);
}

void CharacterIOMovement::OnGamePausedChanged(bool paused) {
    if (paused) {
        canMove_ = false;
        ForceStop();
        // An ease still running would keep writing its velocity, and the character would slide on
        // through the pause.
        StopTask(StopMovementTask);
    } else {
        canMove_ = true;
    }
}

float CharacterIOMovement::MovementBonus() const { return CombinedBonusFactor(m_MovementUpgrade, m_MovementUpgradePermanent); }

engine::Rigidbody* CharacterIOMovement::Body() {
    engine::Rigidbody* body = body_.Get();
    if (!body) engine::MissingReference::Report(*this, c_Tag, "Rigidbody", "the character cannot run");
    return body;
}

engine::Transform& CharacterIOMovement::ModelTransform() {
    if (m_Model) return *m_Model;
    engine::MissingReference::Report(*this, c_Tag, "m_Model", "running along its own facing");
    return GetTransform();
}

void CharacterIOMovement::RunTowards(vec3 dir) {
    if (!canMove_) return;
    moveDirection_ = m_Speed * ModelTransform().Forward();
    RotateToDirection(dir);
    StopTask(StopMovementTask);
}

void CharacterIOMovement::RotateToDirection(vec3 dir) {
    engine::Transform& transform = GetTransform();
    const float maxRadians = m_RotationSpeed * (engine::math::Pi / 180.0f) * engine::Time::FrameDuration();
    const vec3 forward = engine::math::RotateTowards(transform.Forward(), dir, maxRadians, 0.0f);
    transform.SetRotation(engine::math::LookRotation(forward));
}

void CharacterIOMovement::Stop() {
    moveDirection_ = vec3(0.0f);
    // The keyboard asks for a stop on every frame without a key; an ease already under way runs
    // on to its end instead of piling up new ones that would never let the velocity reach zero.
    if (StopMovementTask.IsRunning()) return;
    if (!GetGameObject().ActiveInHierarchy()) return;
    StopMovementTask = StartTask(StopMovement());
}

void CharacterIOMovement::ForceStop() {
    moveDirection_ = vec3(0.0f);
    if (engine::Rigidbody* body = Body()) body->SetVelocity(vec3(0.0f, body->Velocity().y, 0.0f));
}

void CharacterIOMovement::HoldStill() {
    engine::Rigidbody* body = body_.Get();
    if (!body) return;
    const vec3 velocity = body->Velocity();
    if (velocity.x != 0.0f || velocity.z != 0.0f) body->SetVelocity(vec3(0.0f, velocity.y, 0.0f));
}

void CharacterIOMovement::LockMovement(bool autoStop) {
    canMove_ = false;
    if (autoStop) ForceStop();
}

void CharacterIOMovement::UnlockMovement() { canMove_ = true; }

void CharacterIOMovement::AddSpeedModified(float modifier) { m_Speed = maxSpeed_ * modifier; }

void CharacterIOMovement::UpdateMaxSpeed(float newSpeed) {
    m_Speed = newSpeed;
    maxSpeed_ = newSpeed;
}

void CharacterIOMovement::FixedUpdate() {
    if (moveDirection_ == vec3(0.0f)) {
        // Standing: nothing else slows the body (the physics has no friction), so a shove from a
        // monster would carry the character on for good. The stop ease sets the velocity itself.
        if (!StopMovementTask.IsRunning()) HoldStill();
        return;
    }
    engine::Rigidbody* body = Body();
    if (!body) return;

    const vec3 n = glm::normalize(moveDirection_);
    const float top = maxSpeed_ * MovementBonus();
    body->SetVelocity(vec3(n.x * top, body->Velocity().y, n.z * top));
    // The world adds the change when it steps, after this call.
    body->AddVelocityChange(moveDirection_);

    const vec3 velocity = body->Velocity();
    const vec3 horizontal = engine::math::ClampLength(vec3(velocity.x, 0.0f, velocity.z), maxSpeed_ * MovementBonus());
    body->SetVelocity(vec3(horizontal.x, velocity.y, horizontal.z));
}

engine::Task CharacterIOMovement::StopMovement() {
    engine::Rigidbody* body = Body();
    if (!body) co_return;
    const engine::Ref<engine::Rigidbody> bodyRef(body);
    const vec3 startVelocity = body->Velocity();
    float counter = 0.0f;
    while (true) {
        engine::Rigidbody* current = bodyRef.Get();
        if (!current) co_return;
        if (counter >= m_TimeToStop) {
            current->SetVelocity(vec3(0.0f));
            co_return;
        }
        counter += engine::Time::FrameDuration();
        const float eased = m_TimeToStop > 0.0f ? std::min(1.0f, counter / m_TimeToStop) : 1.0f;
        current->SetVelocity(startVelocity * (1.0f - eased));
        co_await engine::NextFrame{};
    }
}

}  // namespace game
