/*
 * Checks that a FeedbackPlayer moves, turns or scales a transform while it plays and leaves it
 * undisturbed once the sequence ends or is stopped. The fixture loads a bare scene with one rig; a
 * test attaches a player to it, calls Play, steps time and compares the transform with its resting
 * values. Time mostly passes in engine frames of a sixtieth of a second, so the frame counts are
 * picked to fall clearly before or after a feedback's end.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/core/Engine.h"
#include "engine/presentation/FeedbackPlayer.h"

using namespace engine;

namespace {

constexpr float c_Frame = 1.0f / 60.0f;

class FeedbackPlayerTest : public ::testing::Test {
protected:
    // The scene must be registered and loaded first, since the rig is created in the active scene.
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
        target = &engine.ActiveScene()->CreateObject("Rig");
        target->GetTransform().SetLocalPosition(rest);
    }
    FeedbackPlayer& MakePlayer(std::vector<Feedback> feedbacks) {
        auto& player = target->AddComponent<FeedbackPlayer>(std::move(feedbacks));
        return player;
    }
    static Feedback Shake(Feedback::Kind kind, float duration, vec3 amplitude, float delay = 0.0f) {
        Feedback f;
        f.kind = kind;
        f.duration = duration;
        f.amplitude = amplitude;
        f.delay = delay;
        f.frequency = 25.0f;
        return f;
    }
    vec3 Position() const { return target->GetTransform().LocalPosition(); }

    Engine engine;
    GameObject* target = nullptr;
    // Away from the origin, so a player that zeroed the position instead of putting it back would
    // be caught.
    const vec3 rest{1, 2, 3};
};

}  // namespace

TEST_F(FeedbackPlayerTest, ShakeMovesTheTargetAndPutsItBackWhenDone) {
    FeedbackPlayer& player = MakePlayer({Shake(Feedback::Kind::PositionShake, 0.5f, vec3(0.3f))});
    EXPECT_FLOAT_EQ(player.TotalDuration(), 0.5f);
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    // A shake can pass close to zero on a given frame, so the peak over 20 frames is tested, not a
    // single sample.
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        engine.RunFrame(c_Frame);
        const vec3 offset = Position() - rest;
        largest = std::max(largest, glm::length(offset));
        // The amplitude bounds each axis, not the length: with 0.3 on all three axes the offset
        // could be about 0.52 long.
        EXPECT_LE(std::abs(offset.x), 0.3f + 1e-5f);
    }
    EXPECT_GT(largest, 0.05f);
    // 20 + 12 frames are about 0.533 s, two frames past the 0.5 s duration, so rounding in the
    // summed frame times cannot leave the shake running.
    engine.RunFrames(12, c_Frame);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_LT(glm::distance(Position(), rest), 1e-5f);
}

TEST_F(FeedbackPlayerTest, StopPutsTheTargetBackAtOnce) {
    FeedbackPlayer& player = MakePlayer({Shake(Feedback::Kind::PositionShake, 1.0f, vec3(0.5f)),
                                         Shake(Feedback::Kind::RotationShake, 1.0f, vec3(10.0f)),
                                         Shake(Feedback::Kind::ScalePunch, 1.0f, vec3(0.4f))});
    player.Play();
    engine.RunFrames(7, c_Frame);
    // Shows the scale was really disturbed; without this the checks after Stop would also pass for
    // a player that did nothing.
    EXPECT_GT(glm::distance(target->GetTransform().LocalScale(), vec3(1.0f)), 0.01f);
    // No frame runs between Stop and the checks, so Stop itself has to undo all three kinds.
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_LT(glm::distance(Position(), rest), 1e-5f);
    EXPECT_LT(math::Angle(target->GetTransform().LocalRotation(), math::Identity()), 0.01f);
    EXPECT_LT(glm::distance(target->GetTransform().LocalScale(), vec3(1.0f)), 1e-5f);
}

TEST_F(FeedbackPlayerTest, ScalePunchSwellsAndReturns) {
    FeedbackPlayer& player = MakePlayer({Shake(Feedback::Kind::ScalePunch, 0.5f, vec3(0.5f, 0.5f, 0.0f))});
    player.Play();
    // Advance steps the player without an engine frame. 0.25 s of 0.5 s gives t = 0.5, where the
    // sine is 1: x becomes 1 + 0.5 = 1.5, while z has no amplitude and stays 1.
    player.Advance(0.25f);  // the middle of a sin(pi t) swell
    EXPECT_NEAR(target->GetTransform().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(target->GetTransform().LocalScale().z, 1.0f, 1e-6f);
    // 0.25 + 0.25 is exact in floating point, so the player lands right on its duration, which
    // must already count as finished.
    player.Advance(0.25f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(target->GetTransform().LocalScale().x, 1.0f, 1e-6f);
}

TEST_F(FeedbackPlayerTest, DelayedFeedbackWaitsItsTurn) {
    FeedbackPlayer& player = MakePlayer({Shake(Feedback::Kind::PositionShake, 0.2f, vec3(0.5f), 0.3f)});
    // The delay counts towards the total: 0.3 + 0.2 = 0.5.
    EXPECT_FLOAT_EQ(player.TotalDuration(), 0.5f);
    player.Play();
    engine.RunFrames(15, c_Frame);  // 0.25 s
    EXPECT_LT(glm::distance(Position(), rest), 1e-6f);
    // 21 frames are 0.35 s, which is 0.05 s into the shake that starts at 0.3 s.
    engine.RunFrames(6, c_Frame);
    EXPECT_GT(glm::distance(Position(), rest), 1e-4f);
}

TEST_F(FeedbackPlayerTest, OthersMayMoveTheTargetDuringAShake) {
    FeedbackPlayer& player = MakePlayer({Shake(Feedback::Kind::PositionShake, 0.3f, vec3(0.2f))});
    player.Play();
    engine.RunFrames(5, c_Frame);
    // a follow script moves the rig meanwhile
    target->GetTransform().SetLocalPosition(target->GetTransform().LocalPosition() + vec3(5, 0, 0));
    engine.RunFrames(20, c_Frame);
    EXPECT_FALSE(player.IsPlaying());
    // The outside move must survive, so the player may take away only its own offset and not write
    // back a position remembered from Play.
    EXPECT_LT(glm::distance(Position(), rest + vec3(5, 0, 0)), 1e-4f);
}

TEST_F(FeedbackPlayerTest, PlayAgainRestartsFromRestAndDeactivationStops) {
    FeedbackPlayer& player = MakePlayer({Shake(Feedback::Kind::PositionShake, 0.5f, vec3(0.3f))});
    player.Play();
    engine.RunFrames(10, c_Frame);
    // Playing again in mid-shake must first remove the current offset; if the displaced position
    // were taken as the new rest, the rig would drift with each restart.
    player.Play();
    EXPECT_LT(glm::distance(Position(), rest), 1e-5f);
    EXPECT_EQ(player.Elapsed(), 0.0f);
    engine.RunFrames(3, c_Frame);
    target->SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_LT(glm::distance(Position(), rest), 1e-5f);
    // an inactive player does not start
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackPlayerTest, ShakesAnotherTargetAndStopsWhenItIsGone) {
    GameObject& camera = engine.ActiveScene()->CreateObject("Camera");
    FeedbackPlayer& player = MakePlayer({Shake(Feedback::Kind::PositionShake, 1.0f, vec3(0.3f))});
    player.SetTarget(&camera);
    player.Play();
    engine.RunFrames(3, c_Frame);
    EXPECT_LT(glm::distance(Position(), rest), 1e-6f);
    EXPECT_GT(glm::length(camera.GetTransform().LocalPosition()), 1e-4f);
    // Destroyed while the shake is still running: the player has to let go of its target during
    // the next frames and must not write to it.
    engine.ActiveScene()->Destroy(&camera);
    engine.RunFrames(2, c_Frame);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Target(), nullptr);
}

TEST_F(FeedbackPlayerTest, EmptySequenceNeverPlays) {
    FeedbackPlayer& player = MakePlayer({});
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackPlayerTest, APlayerThatFinishedRestsAndShakesAgainWhenPlayedLater) {
    FeedbackPlayer& player = MakePlayer({Shake(Feedback::Kind::PositionShake, 0.25f, vec3(0.3f))});
    player.Play();
    engine.RunFrames(30, c_Frame);
    EXPECT_FALSE(player.IsPlaying());
    engine.RunFrames(30, c_Frame);  // at rest, out of the frame pass
    player.Play();
    float largest = 0.0f;
    // Ten frames are about 0.167 s, still inside the 0.25 s shake. Elapsed above 0.1 then shows
    // that frames step the player again after its rest.
    for (int i = 0; i < 10; ++i) {
        engine.RunFrame(c_Frame);
        largest = std::max(largest, glm::distance(Position(), rest));
    }
    EXPECT_GT(largest, 0.05f) << "the second play shakes as the first did";
    EXPECT_GT(player.Elapsed(), 0.1f);
}
