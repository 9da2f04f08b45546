#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class BoolVariable;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// Turns the character towards the direction the input asks for and runs it along its facing
// through its rigid body; eases the velocity to zero after a stop. Stands still while the game is
// paused.
class CharacterIOMovement : public engine::Behaviour {
public:
    float m_Speed = 3.0f;              // units per second
    float m_RotationSpeed = 180.0f;    // degrees per second
    engine::Transform* m_Model = nullptr;  // faces where the character runs
    float m_TimeToStop = 0.8f;         // seconds of easing after Stop
    BoolVariable* m_GamePaused = nullptr;
    UpgradeDataPassive* m_MovementUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_MovementUpgradePermanent = nullptr;

    // Does nothing while CanMove is false. The run starts along the model's current facing and
    // the character turns towards `dir` (world space, y = 0).
    void RunTowards(engine::vec3 dir);
    // Turns the character's forward towards `dir` by at most the rotation speed for this frame.
    void RotateToDirection(engine::vec3 dir);
    // Ends the run and eases the velocity to zero over m_TimeToStop.
    void Stop();
    // Ends the run and zeroes the horizontal velocity at once.
    void ForceStop();
    void LockMovement(bool autoStop);
    void UnlockMovement();
    // The speed becomes MaxSpeed x modifier; MaxSpeed stays.
    void AddSpeedModified(float modifier);
    void UpdateMaxSpeed(float newSpeed);

    float MaxSpeed() const { return maxSpeed_; }
    float RotationSpeed() const { return m_RotationSpeed; }
    engine::vec3 MoveDirection() const { return moveDirection_; }
    bool CanMove() const { return canMove_; }
    bool IsStopping() const { return StopMovementTask.IsRunning(); }
    // Temporary and permanent movement bonuses combined, read anew at every use.
    float MovementBonus() const;

    engine::TaskHandle StopMovementTask;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void OnGamePausedChanged(bool paused);
    // Zeroes the horizontal velocity of a standing character, keeping its vertical one.
    void HoldStill();
    engine::Task StopMovement();
    engine::Rigidbody* Body();
    engine::Transform& ModelTransform();

    float maxSpeed_ = 0.0f;
    engine::vec3 moveDirection_{0.0f};
    bool canMove_ = true;
    engine::Ref<engine::Rigidbody> body_;
    engine::Subscription pauseSubscription_;
};

}  // namespace game
