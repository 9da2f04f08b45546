/*
 * Steps a real engine scene frame by frame and checks what CharacterAnimationBehaviour writes to
 * the Animator and how it turns the figure. The scene callback builds the runner, the figure, the
 * aim point and the game controller, and hands their addresses to the fixture. A test then moves
 * the aim point or the body, runs a frame, and reads the Animator's parameters and the model's
 * forward vector. The end of the run is raised on the controller's event directly, with no frame
 * between the event and the first checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animator.h"
#include "game/character/CharacterAnimationBehaviour.h"
#include "game/characterio/CharacterIOMovement.h"
#include "game/core/GameController.h"
#include "tests/support/CaseName.h"

namespace {

using engine::vec3;
using game::CharacterAnimationBehaviour;

constexpr float c_Frame = 1.0f / 60;

// A firefighter whose body faces +z, with a figure on it and an aim point the test moves, and the
// run controller whose end the animation waits for.
class AnimationFixture : public ::testing::Test {
protected:
    // LoadScene runs the callback, so the pointers stay null until then. They point at objects
    // held by the scene, and a test that destroys one must drop its pointer too.
    AnimationFixture() {
        engine.RegisterScene(0, "Animation", [this](engine::Scene& scene) {
            controller = &scene.CreateObject("GameController").AddComponent<game::GameController>();
            engine::GameObject& root = scene.CreateObject("Player");
            body = &root.AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            movement = &root.AddComponent<game::CharacterIOMovement>();
            movement->m_Speed = 4.0f;
            movement->m_Model = &root.GetTransform();
            engine::GameObject& model = scene.CreateObject("Model", &root.GetTransform());
            animator = &model.AddComponent<engine::Animator>("Figure");
            engine::GameObject& aim = scene.CreateObject("AimPoint");
            aimPoint = &aim.GetTransform();
            animation = &root.AddComponent<CharacterAnimationBehaviour>();
            animation->m_Animator = animator;
            // The root is the reference for the angle and the child object is what gets turned, so
            // the figure can look sideways while the body keeps running along +z.
            animation->m_ForwardReference = &root.GetTransform();
            animation->m_Model = &model.GetTransform();
            animation->m_AimTarget = &aim;
            animation->m_GameController = controller;
        });
        engine.LoadScene(0);
        engine.RunFrames(1, c_Frame);
    }
    float Angle() const { return animator->GetFloat(CharacterAnimationBehaviour::c_Angle); }
    vec3 ModelForward() const { return animation->m_Model->Forward(); }

    engine::Engine engine;
    game::GameController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
    game::CharacterIOMovement* movement = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* aimPoint = nullptr;
    CharacterAnimationBehaviour* animation = nullptr;
};

// One aim point and the signed angle expected for it, in degrees: positive to the right of the run
// (+x), negative to the left. An aim of (-3, 0, -3) lies behind on the left, so it gives -135.
struct QuadrantCase {
    std::string name;
    vec3 aim;  // where the aim point is, the body running toward +z
    float angle;
};

class AnimationAngleTest : public AnimationFixture, public ::testing::WithParamInterface<QuadrantCase> {};

TEST_P(AnimationAngleTest, TheFigureTurnsToTheAimPointAndTheAngleIsItsTurnFromTheRun) {
    const QuadrantCase& c = GetParam();
    aimPoint->SetPosition(c.aim);
    engine.RunFrames(1, c_Frame);
    // A half turn may come out as 180 or -180, which are the same facing, so the size is compared
    // first and the sign only for angles clearly below 180.
    EXPECT_NEAR(std::fabs(Angle()), std::fabs(c.angle), 0.01f);
    if (std::fabs(c.angle) < 179.0f) {
        EXPECT_NEAR(Angle(), c.angle, 0.01f);
    }
    // The aim's height is dropped. For (5, 1, 0) the figure must face (1, 0, 0); one that tilted
    // up to the point would reach a dot product of only about 0.98.
    const vec3 expected = glm::normalize(vec3(c.aim.x, 0.0f, c.aim.z));
    EXPECT_NEAR(glm::dot(ModelForward(), expected), 1.0f, 1e-4f) << "the figure faces the aim point, level";
}

const QuadrantCase c_Quadrants[] = {
    {"AimingAhead", {0, 0, 5}, 0},
    {"AimingRightOfTheRun", {5, 1, 0}, 90},
    {"AimingLeftOfTheRun", {-5, 0, 0}, -90},
    {"AimingBehind", {0, 0, -5}, 180},
    {"AimingAheadAndRight", {3, 0, 3}, 45},
    {"AimingBehindAndLeft", {-3, 0, -3}, -135},
};
INSTANTIATE_TEST_SUITE_P(Animation, AnimationAngleTest, ::testing::ValuesIn(c_Quadrants), testsupport::CaseName());

TEST_F(AnimationFixture, WithoutAnAimPointTheFigureFacesWhereItRuns) {
    // Turning to +x first makes sure that the later +z facing is a real turn back and not just the
    // pose the figure started in.
    aimPoint->SetPosition(vec3(5, 0, 0));
    engine.RunFrames(1, c_Frame);
    aimPoint->GetGameObject().GetScene().Destroy(&aimPoint->GetGameObject());
    aimPoint = nullptr;
    engine.RunFrames(2, c_Frame);
    EXPECT_NEAR(Angle(), 0.0f, 0.01f);
    EXPECT_NEAR(ModelForward().z, 1.0f, 1e-4f);
}

TEST_F(AnimationFixture, StandingStillTheSpeedsAreZeroAndTheFigureStillTurns) {
    aimPoint->SetPosition(vec3(5, 0, 0));
    engine.RunFrames(1, c_Frame);
    EXPECT_FLOAT_EQ(animator->GetFloat(CharacterAnimationBehaviour::c_Speed), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(CharacterAnimationBehaviour::c_SpeedMultiplier), 0.0f);
    EXPECT_NEAR(Angle(), 90.0f, 0.01f);
}

TEST_F(AnimationFixture, RunningTheSpeedAndItsShareOfTheTopSpeedFollowTheBody) {
    for (int i = 0; i < 20; ++i) {
        // The run is requested again before each of the 20 frames, a third of a second in all.
        movement->RunTowards(vec3(0, 0, 1));
        engine.RunFrames(1, c_Frame);
    }
    const float speed = animator->GetFloat(CharacterAnimationBehaviour::c_Speed);
    EXPECT_GT(speed, 0.0f);
    // The share is a plain quotient: with a MaxSpeed of 4, a speed of 2 would give 0.5.
    EXPECT_NEAR(animator->GetFloat(CharacterAnimationBehaviour::c_SpeedMultiplier), speed / movement->MaxSpeed(), 1e-5f);
}

TEST_F(AnimationFixture, TheEndOfTheRunPlaysVictoryOrDeathOnceAndTheFacingHolds) {
    for (bool success : {true, false}) {
        SCOPED_TRACE(success ? "victory" : "defeat");
        // The first round leaves the behaviour disabled and a trigger set, so both are put back; a
        // leftover victory would break the defeat round.
        animation->SetEnabled(true);
        animator->ResetTrigger(CharacterAnimationBehaviour::c_Victory);
        animator->ResetTrigger(CharacterAnimationBehaviour::c_Dead);
        aimPoint->SetPosition(vec3(5, 0, 0));
        engine.RunFrames(1, c_Frame);
        controller->OnGameEnded.Raise(success);
        EXPECT_EQ(animator->IsTriggerSet(CharacterAnimationBehaviour::c_Victory), success);
        EXPECT_EQ(animator->IsTriggerSet(CharacterAnimationBehaviour::c_Dead), !success);
        EXPECT_FALSE(animation->Enabled());
        // The aim jumps to the opposite side after the end. A figure that still followed it would
        // show a forward x of -1.
        aimPoint->SetPosition(vec3(-5, 0, 0));
        engine.RunFrames(2, c_Frame);
        EXPECT_NEAR(ModelForward().x, 1.0f, 1e-4f) << "the last facing holds";
        // The opposite result is raised as well: after a victory it must not set the death
        // trigger, and after a defeat that trigger must still be set.
        controller->OnGameEnded.Raise(!success);
        EXPECT_EQ(animator->IsTriggerSet(CharacterAnimationBehaviour::c_Dead), !success) << "set once";
    }
}

}  // namespace
