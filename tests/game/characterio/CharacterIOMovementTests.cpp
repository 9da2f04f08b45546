/*
 * Drives a CharacterIOMovement through fed pointer events or direct calls and checks the velocity,
 * facing and position that come out of the engine's frames. In the drag tests the pointer goes
 * through CharacterIOInput, which turns the offset from the press point into a run direction once
 * the tap threshold has passed. Releasing the pointer starts an ease that brings the body to rest
 * in 0.8 s, and a pause or a lock halts it at once. Many expected values are frame counts at 60
 * frames per second, so changing a default speed, the threshold or the ease time shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characterio/CharacterIOInput.h"
#include "game/characterio/CharacterIOMovement.h"
#include "game/data/BoolVariable.h"
#include "tests/game/player/PlayerTestSupport.h"

using engine::vec2;
using engine::vec3;
using playertest::c_Frame;

namespace {

// Leaves out the vertical part, which a pause keeps and which says nothing about running.
float HorizontalSpeed(vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Degrees between the character's facing and +z, the facing it starts with.
float TurnedDegrees(const engine::Transform& t) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN,
    // hence the clamp. The result has no sign: a quarter turn to either side gives 90.
    const float c = std::clamp(glm::dot(t.Forward(), vec3(0, 0, 1)), -1.0f, 1.0f);
    return std::acos(c) * engine::math::Rad2Deg;
}

class CharacterIOMovementTest : public ::testing::Test {
protected:
    // The registered scene is empty; the character is built after loading, with its fields
    // assigned between BeginBuild and EndBuild, before the first frame. The pause variable belongs
    // to the engine's assets and is the same one the tests switch.
    CharacterIOMovementTest() {
        engine.RegisterScene(0, "Test", [](engine::Scene&) {});
        engine.LoadScene(0);
        paused = &engine.Assets().Create<game::BoolVariable>("GamePaused", false);

        engine::Scene& scene = *engine.ActiveScene();
        scene.BeginBuild();
        player = &scene.CreateObject("Player");
        model = &scene.CreateObject("Model", &player->GetTransform());
        body = &player->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        movement = &player->AddComponent<game::CharacterIOMovement>();
        movement->m_Model = &model->GetTransform();
        movement->m_GamePaused = paused;
        input = &player->AddComponent<game::CharacterIOInput>();
        input->m_TapThreshold = 0.1f;
        scene.EndBuild();
        engine.RunFrame(c_Frame);
    }

    engine::InputFeed& Feed() { return engine.GetInput().Feed(); }

    // Presses at `from`, drags to `to` in the next frame and holds there for `seconds`.
    void Drag(vec2 from, vec2 to, float seconds) {
        // The press gets a frame of its own so that `from` becomes the anchor before the pointer
        // moves. The pointer is still down on return, and a test that wants the run to end must
        // call Release.
        Feed().PressPointer(from);
        engine.RunFrame(c_Frame);
        Feed().MovePointer(to);
        playertest::RunSeconds(engine, seconds);
    }

    // Includes the frame that handles the release, so the stop ease is already one frame old when
    // this returns.
    void Release() {
        Feed().ReleasePointer();
        engine.RunFrame(c_Frame);
    }

    engine::Engine engine;
    game::BoolVariable* paused = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* model = nullptr;
    engine::Rigidbody* body = nullptr;
    game::CharacterIOMovement* movement = nullptr;
    game::CharacterIOInput* input = nullptr;
};

TEST_F(CharacterIOMovementTest, MaxSpeedStartsAtTheAuthoredSpeed) {
    // Other tests build on these defaults: 180 degrees per second is 3 degrees a frame, and one
    // step of a run without bonus ends at 3 + 3 = 6.
    EXPECT_FLOAT_EQ(movement->MaxSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(movement->RotationSpeed(), 180.0f);
    EXPECT_TRUE(movement->CanMove());
}

TEST_F(CharacterIOMovementTest, PressReleasedBeforeTheThresholdNeverMoves) {
    Feed().PressPointer(vec2(500, 500));
    engine.RunFrame(c_Frame);
    Feed().MovePointer(vec2(500, 300));  // a drag, but too early to count
    // With the press frame and the release frame this makes 5 frames, about 0.083 s, which stays
    // below the threshold of 0.1 s.
    engine.RunFrames(3, c_Frame);
    Release();

    EXPECT_TRUE(movement->IsStopping()) << "the release still stops";
    // One second outlasts the 0.8 s ease. The checks after it are exact, because a body that never
    // ran has nothing to ease out.
    engine.RunFrames(60, c_Frame);
    EXPECT_EQ(movement->MoveDirection(), vec3(0.0f));
    EXPECT_EQ(body->Velocity(), vec3(0.0f));
    EXPECT_EQ(player->GetTransform().Position(), vec3(0.0f));
    EXPECT_FLOAT_EQ(TurnedDegrees(player->GetTransform()), 0.0f);
}

TEST_F(CharacterIOMovementTest, FingerHeldOnItsPressPointNeverSteers) {
    Feed().PressPointer(vec2(500, 500));
    // Half a second is well past the threshold, so the missing offset from the press point is the
    // one thing that keeps the character still.
    playertest::RunSeconds(engine, 0.5f);
    EXPECT_EQ(movement->MoveDirection(), vec3(0.0f));
    EXPECT_EQ(player->GetTransform().Position(), vec3(0.0f));
}

TEST_F(CharacterIOMovementTest, FingerBackOnThePressPointKeepsTheLastDirection) {
    Drag(vec2(500, 500), vec2(600, 500), 0.3f);  // to the right: world +x
    const vec3 runningDirection = movement->MoveDirection();
    ASSERT_NE(runningDirection, vec3(0.0f));

    // Going back to the anchor is not a release: the offset becomes zero and gives no new
    // direction, so the run goes on along the old one.
    Feed().MovePointer(vec2(500, 500));
    engine.RunFrames(10, c_Frame);
    EXPECT_EQ(movement->MoveDirection(), runningDirection) << "no new RunTowards on the anchor itself";
    EXPECT_GT(HorizontalSpeed(body->Velocity()), 0.0f);
}

TEST_F(CharacterIOMovementTest, ScreenAxesMapToWorldAxes) {
    struct Case {
        vec2 to;
        vec3 expectedFacing;
    } cases[] = {
        {vec2(600, 500), vec3(1, 0, 0)},   // screen right: world +x
        {vec2(500, 600), vec3(0, 0, 1)},   // screen up: world +z
        {vec2(400, 500), vec3(-1, 0, 0)},  // screen left: world -x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag to " << c.to.x << ", " << c.to.y);
        // Each case starts from +z again. The largest turn is then 90 degrees, which takes 0.5 s
        // of the 1.2 s held.
        player->GetTransform().SetRotation(engine::math::Identity());
        Drag(vec2(500, 500), c.to, 1.2f);  // long enough for a quarter turn
        const vec3 forward = player->GetTransform().Forward();
        EXPECT_NEAR(forward.x, c.expectedFacing.x, 1e-3f);
        EXPECT_NEAR(forward.z, c.expectedFacing.z, 1e-3f);
        Release();
    }
}

TEST_F(CharacterIOMovementTest, HalfTurnTakesOneSecondAtTheRotationSpeed) {
    // Without a threshold the first drag frame already steers, so counted frames equal turned
    // frames: 30 x 3 = 90 degrees.
    input->m_TapThreshold = 0.0f;
    Feed().PressPointer(vec2(500, 500));
    engine.RunFrame(c_Frame);
    // A turn to the exact opposite has no single axis. Left and right both pass, since
    // TurnedDegrees has no sign, but a turn over the top would fail halfway, where the facing must
    // match the level velocity.
    Feed().MovePointer(vec2(500, 400));  // screen down: world -z, straight behind

    engine.RunFrames(30, c_Frame);  // 30 frames of 3 degrees
    EXPECT_NEAR(TurnedDegrees(player->GetTransform()), 90.0f, 0.1f);
    // it runs along its facing while it turns, not towards the finger
    const vec3 velocity = body->Velocity();
    // Normalizing a zero vector below would give NaN, so a standing body ends the test here.
    ASSERT_GT(HorizontalSpeed(velocity), 0.0f);
    EXPECT_GT(glm::dot(glm::normalize(vec3(velocity.x, 0, velocity.z)), player->GetTransform().Forward()), 0.99f);

    engine.RunFrames(30, c_Frame);
    EXPECT_NEAR(TurnedDegrees(player->GetTransform()), 180.0f, 0.1f);
    EXPECT_NEAR(player->GetTransform().Forward().y, 0.0f, 1e-5f) << "the half turn stays on the ground";
}

TEST_F(CharacterIOMovementTest, RunningVelocityFollowsTheDocumentedStep) {
    // One step sets the velocity to MaxSpeed x bonus along the run and the world then adds the
    // requested change of m_Speed along the same run.
    auto& run = playertest::MakeRunUpgrade(engine, "MovementRun", {1.0f, 1.5f});
    auto& bought = playertest::MakePermanentUpgrade(engine, "MovementBought", {1.0f, 1.2f});
    movement->m_MovementUpgrade = &run;
    movement->m_MovementUpgradePermanent = &bought;

    // The upgrades only ever go up and are shared by all cases, so the levels in the table must
    // not fall from one case to the next.
    struct Case {
        int runLevels;
        int boughtLevels;
        // The two upgrades add their gains over 1: 1.5 and 1.2 give 1 + 0.5 + 0.2 = 1.7, not the
        // product 1.8.
        float bonus;
    } cases[] = {{0, 0, 1.0f}, {1, 0, 1.5f}, {1, 1, 1.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus);
        while (run.Level() < c.runLevels) run.Upgrade();
        while (bought.Level() < c.boughtLevels) bought.Upgrade();
        EXPECT_NEAR(movement->MovementBonus(), c.bonus, 1e-6f);

        movement->RunTowards(vec3(0, 0, 1));
        engine.RunFrame(0.02f);  // one physics step
        // The bonus scales the first part only: 3 x 1.5 + 3 = 7.5. The step replaces the old
        // velocity, so the 6 left by the case before does not add up.
        EXPECT_NEAR(body->Velocity().z, 3.0f * c.bonus + 3.0f, 1e-4f);
        EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-5f);
    }
}

TEST_F(CharacterIOMovementTest, PauseZeroesHorizontalVelocityAtOnceAndIgnoresDrags) {
    Drag(vec2(500, 500), vec2(600, 500), 0.3f);
    // A velocity with all three parts set shows which of them the pause clears. No frame runs
    // before the check, so the movement has to react to the value change itself.
    body->SetVelocity(vec3(2.0f, -1.5f, 2.0f));
    paused->SetValue(true);
    EXPECT_EQ(body->Velocity(), vec3(0.0f, -1.5f, 0.0f)) << "vertical velocity is kept";
    EXPECT_FALSE(movement->CanMove());
    EXPECT_EQ(movement->MoveDirection(), vec3(0.0f));

    // Gravity is off and nothing would slow the fall that was kept, so it is cleared to let the
    // position be compared exactly.
    body->SetVelocity(vec3(0.0f));
    const engine::quat facing = player->GetTransform().Rotation();
    const vec3 position = player->GetTransform().Position();
    Feed().MovePointer(vec2(500, 300));
    engine.RunFrames(30, c_Frame);
    EXPECT_EQ(player->GetTransform().Rotation(), facing);
    EXPECT_EQ(body->Velocity(), vec3(0.0f));
    EXPECT_EQ(player->GetTransform().Position(), position);

    paused->SetValue(false);
    EXPECT_TRUE(movement->CanMove());
    // The pointer was never released, so one frame is enough for the input to hand over a
    // direction again.
    engine.RunFrame(c_Frame);
    EXPECT_NE(movement->MoveDirection(), vec3(0.0f)) << "the held drag steers again after the pause";
}

TEST_F(CharacterIOMovementTest, PauseDuringTheStopEaseLeavesTheCharacterStill) {
    Drag(vec2(500, 500), vec2(600, 500), 0.5f);
    Release();
    ASSERT_TRUE(movement->IsStopping());
    paused->SetValue(true);
    EXPECT_FALSE(movement->IsStopping());
    const vec3 position = player->GetTransform().Position();
    // These 30 frames are 0.5 s, less than the ease takes, so an ease that survived the pause
    // would still be moving the body.
    engine.RunFrames(30, c_Frame);
    EXPECT_EQ(body->Velocity(), vec3(0.0f));
    EXPECT_EQ(player->GetTransform().Position(), position);
}

TEST_F(CharacterIOMovementTest, StopEasesLinearlyToExactlyZeroAfterTimeToStop) {
    Drag(vec2(500, 500), vec2(600, 500), 0.5f);
    Feed().ReleasePointer();
    // the release frame's physics step still runs; the ease starts from the velocity it leaves
    engine.RunFrame(c_Frame);
    ASSERT_TRUE(movement->IsStopping());
    // The release frame has already used 1/48 of the ease (1/60 of 0.8 s). Dividing by the 47/48
    // that is left gives back the speed at which the ease began.
    const float startSpeed = HorizontalSpeed(body->Velocity()) / (1.0f - c_Frame / 0.8f);

    // Together with the release frame this is 24 of 48 frames, so half of the starting speed must
    // be left.
    engine.RunFrames(23, c_Frame);  // counter 0.4 s
    EXPECT_NEAR(HorizontalSpeed(body->Velocity()), startSpeed * 0.5f, startSpeed * 0.01f);

    engine.RunFrames(22, c_Frame);  // counter 0.7667 s: not there yet
    EXPECT_GT(HorizontalSpeed(body->Velocity()), 0.0f);

    engine.RunFrames(3, c_Frame);  // counter past 0.8 s
    EXPECT_EQ(body->Velocity(), vec3(0.0f));
    // The stopping flag gets two more frames to clear after the velocity has reached zero, and the
    // velocity must not come back meanwhile.
    engine.RunFrames(2, c_Frame);
    EXPECT_FALSE(movement->IsStopping());
    EXPECT_EQ(body->Velocity(), vec3(0.0f));
}

TEST_F(CharacterIOMovementTest, NewDragDuringTheEaseCancelsIt) {
    Drag(vec2(500, 500), vec2(600, 500), 0.5f);
    Release();
    engine.RunFrames(10, c_Frame);
    ASSERT_TRUE(movement->IsStopping());

    Drag(vec2(500, 500), vec2(600, 500), 0.2f);
    EXPECT_FALSE(movement->IsStopping());
    EXPECT_NE(movement->MoveDirection(), vec3(0.0f));
    // A run without bonus moves at about 6. An ease still going would be some 24 frames old and
    // down to about 3, so a higher speed shows that the run took over.
    EXPECT_GT(HorizontalSpeed(body->Velocity()), 3.0f);
}

TEST_F(CharacterIOMovementTest, LockedMovementIgnoresRunsUntilUnlocked) {
    Drag(vec2(500, 500), vec2(600, 500), 0.3f);
    movement->LockMovement(true);
    EXPECT_EQ(HorizontalSpeed(body->Velocity()), 0.0f);
    // The drag is still held, but no frame runs from the lock onwards, so the direct calls alone
    // decide the direction.
    movement->RunTowards(vec3(1, 0, 0));
    EXPECT_EQ(movement->MoveDirection(), vec3(0.0f));
    movement->UnlockMovement();
    movement->RunTowards(vec3(1, 0, 0));
    EXPECT_NE(movement->MoveDirection(), vec3(0.0f));
}

TEST_F(CharacterIOMovementTest, SpeedModifierScalesFromMaxSpeed) {
    movement->UpdateMaxSpeed(5.0f);
    movement->AddSpeedModified(0.5f);
    // Both calls give 5 x 0.5 = 2.5; compounding would give 1.25. MaxSpeed itself stays at 5 as
    // the base for the next modifier.
    movement->AddSpeedModified(0.5f);  // from MaxSpeed again, not compounding
    EXPECT_FLOAT_EQ(movement->m_Speed, 2.5f);
    EXPECT_FLOAT_EQ(movement->MaxSpeed(), 5.0f);
}

// Runs at the firefighter every physics step, as a monster does.
class Pusher : public engine::Behaviour {
public:
    // Has to be set before the first physics step, which reads it.
    engine::Transform* m_Target = nullptr;
    float m_Speed = 2.0f;

protected:
    void FixedUpdate() override {
        vec3 to = m_Target->Position() - GetTransform().Position();
        // The push stays level. On top of the target there is no direction left to normalize, so
        // the monster then stands still.
        to.y = 0.0f;
        GetComponent<engine::Rigidbody>()->SetVelocity(glm::length(to) > 1e-4f ? glm::normalize(to) * m_Speed : vec3(0.0f));
    }
};

TEST_F(CharacterIOMovementTest, StandingCharacterStopsOnceAMonsterNoLongerPushesIt) {
    // a push left in the body would carry the character on with nothing to slow it
    player->AddComponent<engine::SphereCollider>(0.5f);
    struct Case {
        const char* name;
        bool runFirst;  // run and let the stop ease end before the push
    } cases[] = {{"never moved", false}, {"after a run and its ease", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.runFirst) {
            Drag(vec2(500, 500), vec2(600, 500), 0.5f);
            Release();
            // One second covers the whole 0.8 s ease, so the push meets a character at rest.
            playertest::RunSeconds(engine, 1.0f);
            ASSERT_FALSE(movement->IsStopping());
        }
        const vec3 start = player->GetTransform().Position();
        engine::GameObject& monster = engine.ActiveScene()->CreateObject("Monster");
        // Two spheres of radius 0.5 touch at a distance of 1, so the monster closes a gap of 0.5
        // at speed 2 in 0.25 s and pushes for the rest of the second.
        monster.GetTransform().SetPosition(start + vec3(-1.5f, 0, 0));
        monster.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        monster.AddComponent<engine::SphereCollider>(0.5f);
        monster.AddComponent<Pusher>().m_Target = &player->GetTransform();
        playertest::RunSeconds(engine, 1.0f);
        const vec3 pushedTo = player->GetTransform().Position();
        ASSERT_GT(pushedTo.x - start.x, 0.2f) << "the monster shoves the character while it presses";

        monster.SetActive(false);  // it dies and goes back to the pool
        // The character gets one frame to shed the push; the drift is measured from where that
        // frame leaves it.
        engine.RunFrame(c_Frame);
        const vec3 released = player->GetTransform().Position();
        playertest::RunSeconds(engine, 2.0f);
        EXPECT_NEAR(glm::length(player->GetTransform().Position() - released), 0.0f, 1e-4f);
        EXPECT_EQ(HorizontalSpeed(body->Velocity()), 0.0f);
        engine.ActiveScene()->Destroy(&monster);
    }
}

}  // namespace
