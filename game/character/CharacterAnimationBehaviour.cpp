/*
 * Each Update reads the body's velocity, feeds the animator's speed parameters, turns the model
 * and only then measures the angle between running and facing. Start caches the components and
 * subscribes to the end of the run. A missing part is reported there and costs only the steps that
 * need it.
 */
#include "game/character/CharacterAnimationBehaviour.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animator.h"
#include "game/characterio/CharacterIOMovement.h"
#include "game/core/GameController.h"

namespace game {

namespace {
constexpr const char* c_Tag = "CharacterAnimationBehaviour";
// The animator's parameters, hashed once for the class.
const int c_SpeedId = engine::Animator::StringToHash(CharacterAnimationBehaviour::c_Speed);
const int c_SpeedMultiplierId = engine::Animator::StringToHash(CharacterAnimationBehaviour::c_SpeedMultiplier);
const int c_AngleId = engine::Animator::StringToHash(CharacterAnimationBehaviour::c_Angle);
const int c_DeadId = engine::Animator::StringToHash(CharacterAnimationBehaviour::c_Dead);
const int c_VictoryId = engine::Animator::StringToHash(CharacterAnimationBehaviour::c_Victory);

// Taking x before z makes +z yaw 0 and +x yaw 90, which gives clockwise angles seen from above.
float Yaw(engine::vec3 direction) { return std::atan2(direction.x, direction.z) * 180.0f / engine::math::Pi; }
}  // namespace

void CharacterAnimationBehaviour::Inject(engine::Container& container) {
    if (!m_GameController) m_GameController = container.TryResolve<GameController>();
}

float CharacterAnimationBehaviour::SignedYawDifference(engine::vec3 from, engine::vec3 to) {
    float angle = Yaw(to) - Yaw(from);
    // Both yaws lie in -180..180, so their difference stays within 360 either way and one
    // correction is enough. From 170 to -170 the difference is -340, which becomes 20.
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    return angle;
}

void CharacterAnimationBehaviour::Start() {
    m_Body = GetComponent<engine::Rigidbody>();
    m_Movement = GetComponent<CharacterIOMovement>();
    if (!m_Animator) engine::MissingReference::Report(*this, c_Tag, "m_Animator", "the figure does not move its limbs");
    if (!m_Body) engine::MissingReference::Report(*this, c_Tag, "Rigidbody", "the figure always stands");
    if (!m_Model || !m_ForwardReference)
        engine::MissingReference::Report(*this, c_Tag, "m_Model or m_ForwardReference", "the figure keeps its facing");
    if (GameController* controller = m_GameController.Get())
        m_Ended = controller->OnGameEnded.Connect([this](bool success) { GameEnded(success); });
}

void CharacterAnimationBehaviour::Update() {
    const engine::Rigidbody* body = m_Body.Get();
    // The full length is taken, so vertical motion counts as speed too.
    m_CurrentSpeed = body ? glm::length(body->Velocity()) : 0.0f;
    engine::Animator* animator = m_Animator.Get();
    if (animator) {
        animator->SetFloat(c_SpeedId, m_CurrentSpeed);
        const CharacterIOMovement* movement = m_Movement.Get();
        const float top = movement ? movement->MaxSpeed() : 0.0f;
        // A top speed of zero, or no movement component, gives 0 instead of a division by zero.
        animator->SetFloat(c_SpeedMultiplierId, top > 0.0f ? m_CurrentSpeed / top : 0.0f);
    }
    if (!m_Model) return;
    const engine::vec3 from = m_Model->Position();
    // without an aim point (no weapon) the figure faces where it runs
    const engine::GameObject* target = m_AimTarget.Get();
    if (!target && !m_ForwardReference) return;
    // Adding the forward direction to the model's own position makes the look vector below that
    // direction itself, with its height removed.
    const engine::vec3 aim = target ? target->GetTransform().Position() : from + m_ForwardReference->Forward();
    const engine::vec3 look(aim.x - from.x, 0.0f, aim.z - from.z);
    // an aim point straight above or below leaves the facing as it is
    if (glm::length(look) > 1e-5f) m_Model->SetRotation(engine::math::LookRotation(glm::normalize(look), engine::math::Up));
    // Measured after the turn above, so the angle belongs to this frame's facing.
    if (animator && m_ForwardReference)
        animator->SetFloat(c_AngleId, SignedYawDifference(m_ForwardReference->Forward(), m_Model->Forward()));
}

void CharacterAnimationBehaviour::GameEnded(bool success) {
    // The subscription outlives the switch-off below, so this check keeps a second end from
    // setting another trigger.
    if (!IsActiveAndEnabled()) return;
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger(success ? c_VictoryId : c_DeadId);
    SetEnabled(false);
}

}  // namespace game
