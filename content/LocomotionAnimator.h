#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Container;
class Rigidbody;
}  // namespace engine

namespace game {
class CharacterIOMovement;
class GameController;
}  // namespace game

namespace content {

// Feeds the firefighter's animator until the character's own animation component takes over: "Speed"
// is the body's speed and "SpeedMultiplier" its share of the top speed, every frame; at the end
// of the run "Victory" or "Dead" is set once and the feed stops, so the last pose holds.
class LocomotionAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Rigidbody> m_Body;
    engine::Ref<game::CharacterIOMovement> m_Movement;
    engine::Ref<game::GameController> m_GameController;  // from the scene bindings

    void Inject(engine::Container& container) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GameEnded(bool success);

    engine::Ref<game::GameController> m_Subscribed;
    bool m_Reported = false;
};

}  // namespace content
