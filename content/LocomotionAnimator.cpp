/*
 * Links the physics body and the run's outcome to the figure's animator. The controller is
 * injected or assigned beforehand, Start subscribes to its end event, and Update feeds the speeds
 * until that event switches the component off.
 */
#include "content/LocomotionAnimator.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animator.h"
#include "game/characterio/CharacterIOMovement.h"
#include "game/core/GameController.h"

namespace content {

namespace {
// Hashed once, so that Update doesn't have to hash the names again on each frame.
const int c_Speed = engine::Animator::StringToHash("Speed");
const int c_SpeedMultiplier = engine::Animator::StringToHash("SpeedMultiplier");
const int c_Victory = engine::Animator::StringToHash("Victory");
const int c_Dead = engine::Animator::StringToHash("Dead");
}  // namespace

void LocomotionAnimator::Inject(engine::Container& container) {
    // A controller assigned beforehand wins over the one in the container.
    if (!m_GameController) m_GameController = container.TryResolve<game::GameController>();
}

void LocomotionAnimator::Start() {
    if (!m_Animator || !m_Body) {
        engine::Log::Error("[LocomotionAnimator] {}: m_Animator or m_Body is not set; the figure stands still",
                           GetGameObject().Name());
        m_Reported = true;
    }
    // The end event is subscribed to even when the animator or body is missing; Update and
    // GameEnded test for what they need.
    if (game::GameController* controller = m_GameController.Get()) {
        controller->OnGameEnded.Subscribe(this, &LocomotionAnimator::GameEnded);
        // Remembers which controller was subscribed to, as the public reference could be changed
        // before OnDestroy.
        m_Subscribed = controller;
    }
}

void LocomotionAnimator::Update() {
    engine::Animator* animator = m_Animator.Get();
    engine::Rigidbody* body = m_Body.Get();
    if (!animator || !body) return;
    const float speed = glm::length(body->Velocity());
    animator->SetFloat(c_Speed, speed);
    const game::CharacterIOMovement* movement = m_Movement.Get();
    const float top = movement ? movement->MaxSpeed() : 0.0f;
    // The test avoids a division by zero when there is no movement component or its top speed is
    // 0. A speed of 3 with a top speed of 6 gives 0.5.
    animator->SetFloat(c_SpeedMultiplier, top > 0.0f ? speed / top : 0.0f);
}

void LocomotionAnimator::GameEnded(bool success) {
    if (!IsActiveAndEnabled()) return;
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger(success ? c_Victory : c_Dead);
    // Being disabled also makes the check above reject a second end event.
    SetEnabled(false);
}

void LocomotionAnimator::OnDestroy() {
    if (game::GameController* controller = m_Subscribed.GetEvenIfDestroying())
        controller->OnGameEnded.Unsubscribe(this, &LocomotionAnimator::GameEnded);
}

}  // namespace content
