#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/MathUtils.h"

namespace engine {
class Animator;
class Container;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class CharacterIOMovement;
class GameController;

// Drives the firefighter's animator from its motion and turns its model toward the aim point, so
// that it can run one way and spray another. Each frame: "Speed" is the body's speed,
// "SpeedMultiplier" its share of the movement's top speed (the movement bonus left out, so a
// bonus gives more than 1), and "Angle" the signed turn in degrees (-180..180, clockwise seen from
// above) from the running direction to the model's facing. At the end of the run it sets
// "Victory" or "Dead" once and switches itself off, so the last pose and facing hold.
class CharacterAnimationBehaviour : public engine::Behaviour {
public:
    static constexpr const char* c_Speed = "Speed";
    static constexpr const char* c_SpeedMultiplier = "SpeedMultiplier";
    static constexpr const char* c_Angle = "Angle";
    static constexpr const char* c_Dead = "Dead";
    static constexpr const char* c_Victory = "Victory";

    // Editor-set.
    engine::Ref<engine::Animator> m_Animator;
    engine::Transform* m_ForwardReference = nullptr;  // turns with the running body
    engine::Transform* m_Model = nullptr;             // the figure, turned toward the aim point
    // The object whose position is the aim point; it may go (a weapon taken away) before the
    // figure, which then faces where it runs.
    engine::Ref<engine::GameObject> m_AimTarget;

    // Injected.
    engine::Ref<GameController> m_GameController;

    void Inject(engine::Container& container) override;

    float CurrentSpeed() const { return m_CurrentSpeed; }
    // The signed turn in degrees, in -180..180, from the yaw of `from` to the yaw of `to`
    // (directions on the floor; positive is clockwise seen from above).
    static float SignedYawDifference(engine::vec3 from, engine::vec3 to);

protected:
    void Start() override;
    void Update() override;

private:
    void GameEnded(bool success);

    engine::Ref<engine::Rigidbody> m_Body;
    engine::Ref<CharacterIOMovement> m_Movement;
    engine::Subscription m_Ended;
    float m_CurrentSpeed = 0.0f;
};

}  // namespace game
