/*
 * Drives the camera components frame by frame through a real engine with one empty scene, and
 * checks where the camera ends up, what it shows and when callbacks arrive. The tests cover
 * following the player, timed moves and turns, zoom, shakes, the switch to the shoulder view,
 * panels that face the view and viewpoints that copy poses. The derived fixtures build their
 * objects and run one frame, so the components have started before a test acts on them. Blends and
 * zooms make their first step inside the call that starts them, so tests of a halfway point run
 * one c_Frame less than half the duration.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "game/characterio/CameraFollow.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraPositionBlend.h"
#include "game/utils/CameraPositionBlendPoint.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/LookAtCamera.h"
#include "game/utils/Player.h"
#include "tests/game/player/PlayerTestSupport.h"

using engine::quat;
using engine::vec3;
using playertest::c_Frame;
using playertest::RunSeconds;

namespace {

// Compares each axis by itself, so a failure names the axis that is off. The failure is located
// here and not at the caller, which is why the loop over follow cases adds a SCOPED_TRACE.
void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Long frames are allowed, so a frame longer than 1 / m_Speed can be tried.
engine::EngineConfig LongFrames() {
    engine::EngineConfig config;
    // The follow test goes up to a frame of 0.5 seconds, which must reach the component at full
    // length for its expected share to hold.
    config.maxFrameDuration = 1.0f;
    return config;
}

class CameraRigTest : public ::testing::Test {
protected:
    CameraRigTest() : engine(LongFrames()) {
        engine.RegisterScene(0, "Test", [](engine::Scene&) {});
        // The scene has to be loaded in this base constructor, because scene() dereferences
        // ActiveScene and the derived constructors call it right away.
        engine.LoadScene(0);
    }
    engine::Scene& scene() { return *engine.ActiveScene(); }

    engine::Engine engine;
};

// --- follow ---

class CameraFollowTest : public CameraRigTest {
protected:
    CameraFollowTest() {
        scene().BeginBuild();
        engine::GameObject& playerObject = scene().CreateObject("Player");
        playerObject.GetTransform().SetPosition(vec3(2, 0, 3));
        player = &playerObject.AddComponent<game::Player>();
        rig = &scene().CreateObject("Rig");
        rig->GetTransform().SetEulerAngles(vec3(60, 0, 0));
        follow = &rig->AddComponent<game::CameraFollow>();
        follow->m_Offset = vec3(0, 10, -6);
        // Bound before EndBuild, so the player is there when the follow component looks for it;
        // its m_Target is not set by hand.
        scene().GetContainer().Bind<game::Player>(player);
        scene().EndBuild();
        // A frame of no length: the rig must reach its target without any time having passed,
        // which tells a snap from a fast approach.
        engine.RunFrame(0.0f);
    }

    game::Player* player = nullptr;
    engine::GameObject* rig = nullptr;
    game::CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, TakesThePlayerFromTheBindingsAndSnapsOnItsFirstFrame) {
    EXPECT_EQ(follow->m_Target.Get(), player);
    // Player at (2, 0, 3) plus offset (0, 10, -6) gives (2, 10, -3).
    ExpectNear(rig->GetTransform().Position(), vec3(2, 10, -3));
}

TEST_F(CameraFollowTest, ClosesTheGapByTheFrameShare) {
    // The share is speed x frame, capped at 1: 5 x 1/60 = 1/12, 5 x 0.1 = 0.5, and 5 x 0.5 = 2.5
    // becomes 1.
    struct Case {
        float speed;
        float frame;
        float share;  // of the gap closed in that frame
    } cases[] = {
        {5.0f, 1.0f / 60, 1.0f / 12},
        {5.0f, 0.1f, 0.5f},
        {5.0f, 0.2f, 1.0f},  // duration 1 / m_Speed: a snap
        {5.0f, 0.5f, 1.0f},  // longer still: a snap, never an overshoot
        {0.0f, 1.0f / 60, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", frame " << c.frame);
        follow->m_Speed = c.speed;
        // The rig is put on its target before the player moves, so each case starts with a gap of
        // exactly 12 on x. Otherwise the part left open by the case before would add to it.
        rig->GetTransform().SetPosition(follow->TargetPosition());
        player->GetTransform().Translate(vec3(12, 0, 0));
        const vec3 before = rig->GetTransform().Position();
        engine.RunFrame(c.frame);
        // A share of 1/12 moves the rig by one unit, a share of 0.5 by six.
        ExpectNear(rig->GetTransform().Position(), before + vec3(12 * c.share, 0, 0));
    }
    // The follow writes the position and must leave the tilt set in the fixture alone.
    ExpectNear(rig->GetTransform().EulerAngles(), vec3(60, 0, 0), 1e-3f);
}

// --- position and rotation blends ---

class CameraPositionBlendTest : public CameraRigTest {
protected:
    CameraPositionBlendTest() {
        rig = &scene().CreateObject("Rig");
        blend = &rig->AddComponent<game::CameraPositionBlend>();
        engine.RunFrame(c_Frame);
    }

    engine::GameObject* rig = nullptr;
    game::CameraPositionBlend* blend = nullptr;
};

TEST_F(CameraPositionBlendTest, ZeroDurationMovesNothingAndFinishesAtOnce) {
    int finished = 0;
    // No frame is run in this test, so both callbacks must come from inside the calls. The target
    // is dropped, not jumped to; a zoom without duration, in contrast, lands on its target.
    blend->BlendToPosition(vec3(10, 0, 0), 0.0f, nullptr, [&] { ++finished; });
    blend->BlendToRotation(engine::math::Euler(0, 90, 0), 0.0f, nullptr, [&] { ++finished; });
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(rig->GetTransform().Position(), vec3(0));
    EXPECT_EQ(rig->GetTransform().Rotation(), engine::math::Identity());
}

TEST_F(CameraPositionBlendTest, PositionFollowsTheCurveAndFinishesAFrameAfterTheLastMove) {
    // On a straight line the share of the way equals the share of the time, so half a second has
    // to give 3 of 6 units. The curve is handed over by address and stays in scope until the blend
    // is over.
    const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
    int finished = 0;
    blend->BlendToPosition(vec3(6, 0, 0), 1.0f, &linear, [&] { ++finished; });
    RunSeconds(engine, 0.5f - c_Frame);  // the call made the first step
    ExpectNear(rig->GetTransform().Position(), vec3(3, 0, 0), 1e-3f);
    RunSeconds(engine, 0.5f);  // the last move
    EXPECT_EQ(finished, 0);
    ExpectNear(rig->GetTransform().Position(), vec3(6, 0, 0), 1e-3f);
    // Two frames give the callback room to arrive, and the count of 1 shows that it isn't
    // repeated.
    engine.RunFrames(2, c_Frame);
    EXPECT_EQ(finished, 1);
    // Exact equality this time: the rig has to rest on the target itself, without a rounding
    // remainder from the steps.
    EXPECT_EQ(rig->GetTransform().Position(), vec3(6, 0, 0));
}

TEST_F(CameraPositionBlendTest, DefaultCurveEasesInAndOut) {
    blend->BlendToPosition(vec3(0, 0, 8), 1.0f);
    // A quarter of the time has passed, where a straight line would be at 8 x 0.25 = 2.
    RunSeconds(engine, 0.25f - c_Frame);
    const float early = rig->GetTransform().Position().z;
    EXPECT_LT(early, 2.0f) << "slower than a straight line at the start";
    EXPECT_GT(early, 0.0f);
    RunSeconds(engine, 0.25f);
    // The default curve is symmetrical about its middle, so half the time gives half the way, 4 of
    // 8.
    EXPECT_NEAR(rig->GetTransform().Position().z, 4.0f, 1e-3f);
    RunSeconds(engine, 0.6f);
    EXPECT_FLOAT_EQ(rig->GetTransform().Position().z, 8.0f);
}

TEST_F(CameraPositionBlendTest, TargetTransformIsReadOnceAndBothBlendsRunSideBySide) {
    engine::GameObject& viewpoint = scene().CreateObject("Viewpoint");
    viewpoint.GetTransform().SetPositionAndRotation(vec3(0, 5, -5), engine::math::Euler(45, 0, 0));
    blend->BlendToPosition(viewpoint.GetTransform(), 1.0f);
    // Starting the rotation must not stop the position blend begun just before; both have to
    // arrive.
    blend->BlendToRotation(viewpoint.GetTransform(), 1.0f);
    viewpoint.GetTransform().SetPosition(vec3(100, 0, 0));  // too late: the blend keeps its target

    // Runs past the one second of both blends. Had the target been read on each frame, the rig
    // would end at (100, 0, 0).
    RunSeconds(engine, 1.1f);
    ExpectNear(rig->GetTransform().Position(), vec3(0, 5, -5));
    // Rotations are compared by the angle between them, since q and -q have different components
    // but are the same rotation.
    EXPECT_LT(engine::math::Angle(rig->GetTransform().Rotation(), engine::math::Euler(45, 0, 0)), 0.01f);
}

// --- zoom ---

class CameraZoomTest : public CameraRigTest {
protected:
    CameraZoomTest() {
        engine::GameObject& rig = scene().CreateObject("Rig");
        camera = &rig.AddComponent<engine::Camera>();
        // Set before the first frame, because the zoom takes the field of view it finds at its
        // start as the base for later multipliers.
        camera->SetFieldOfView(50.0f);
        zoom = &rig.AddComponent<game::CameraZoom>();
        zoom->m_Camera = camera;
        zoom->m_ZoomTransitionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        engine.RunFrame(c_Frame);
    }

    engine::Camera* camera = nullptr;
    game::CameraZoom* zoom = nullptr;
};

TEST_F(CameraZoomTest, ZoomsRelativeToTheFieldOfViewAtTheStart) {
    EXPECT_FLOAT_EQ(zoom->m_DefaultZoom, 50.0f);
    // Each multiplier applies to the starting 50 degrees and not to the present view: 0.3 gives
    // 15, and a second 0.3 still gives 15 where a running product would give 4.5.
    struct Step {
        float multiplier;
        float fieldOfView;
    } steps[] = {{0.3f, 15.0f}, {0.3f, 15.0f}, {1.0f, 50.0f}, {1.5f, 75.0f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.multiplier);
        zoom->ChangeCameraZoom(s.multiplier, 0.8f);
        // 0.9 seconds outlast the 0.8 second transition, so the end value is read and not one on
        // the way.
        RunSeconds(engine, 0.9f);
        EXPECT_FLOAT_EQ(camera->FieldOfView(), s.fieldOfView);
    }
}

TEST_F(CameraZoomTest, ZoomMovesAlongTheCurve) {
    zoom->ChangeCameraZoom(0.5f, 1.0f);
    RunSeconds(engine, 0.5f - c_Frame);
    // The target is 0.5 x 50 = 25, and halfway there from 50 on the linear curve lies 37.5.
    EXPECT_NEAR(camera->FieldOfView(), 37.5f, 0.05f);
}

TEST_F(CameraZoomTest, ZoomWithoutDurationLandsAtOnce) {
    zoom->ChangeCameraZoom(0.3f, 0.0f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 15.0f);
}

TEST_F(CameraZoomTest, AnUnzoomedViewShowsTheStartingFieldOfViewAndGetsTheZoomBack) {
    zoom->ChangeCameraZoom(0.5f, 0.0f);
    // Covers the zoom without discarding it: the camera shows the starting 50 while the zoomed
    // value is kept aside.
    zoom->ShowUnzoomed(true);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
    // a zoom while unzoomed moves only what comes back
    zoom->ChangeCameraZoom(0.6f, 0.5f);
    // Long enough for the hidden zoom to finish at 0.6 x 50 = 30, while the camera goes on showing
    // 50.
    RunSeconds(engine, 0.6f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
    EXPECT_FLOAT_EQ(zoom->ZoomedFieldOfView(), 30.0f);
    zoom->ShowUnzoomed(false);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 30.0f);
}

TEST_F(CameraZoomTest, UnzoomedBeforeAnyZoomComesBackToTheCamerasOwnView) {
    // Changed on the camera directly, past the zoom component, so 42 is what has to come back
    // although the zoom's base stays 50.
    camera->SetFieldOfView(42.0f);
    zoom->ShowUnzoomed(true);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
    zoom->ShowUnzoomed(false);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 42.0f);
}

TEST_F(CameraZoomTest, MissingCameraIsReportedOnce) {
    zoom->m_Camera = nullptr;
    engine::LogCapture log;
    zoom->ChangeCameraZoom(0.3f, 0.8f);
    // This call meets the same missing camera; the count of 1 shows that repeated calls don't fill
    // the log.
    zoom->ChangeCameraZoom(0.3f, 0.8f);
    EXPECT_EQ(log.Count("has no m_Camera"), 1u);
}

// --- shakes ---

TEST_F(CameraRigTest, ShakesPlayTheirSequences) {
    engine::GameObject& rig = scene().CreateObject("Rig");
    // Each player gets one default feedback so it has something to play, and there are two players
    // so that a shake sent to the wrong one shows.
    auto& deathShake = rig.AddComponent<engine::FeedbackPlayer>(std::vector<engine::Feedback>{engine::Feedback{}});
    auto& shieldShake = rig.AddComponent<engine::FeedbackPlayer>(std::vector<engine::Feedback>{engine::Feedback{}});
    auto& feedbacks = rig.AddComponent<game::CameraFeedbacks>();
    feedbacks.m_EnemyDeathShake = &deathShake;
    feedbacks.m_ShieldBreakShake = &shieldShake;
    engine.RunFrame(c_Frame);

    feedbacks.PlayEnemyDeathShake();
    EXPECT_TRUE(deathShake.IsPlaying());
    EXPECT_FALSE(shieldShake.IsPlaying());
    feedbacks.PlayShieldBreakShake();
    EXPECT_TRUE(shieldShake.IsPlaying());

    // With the shake taken away, two calls must lead to one message that names the field.
    feedbacks.m_EnemyDeathShake = nullptr;
    engine::LogCapture log;
    feedbacks.PlayEnemyDeathShake();
    feedbacks.PlayEnemyDeathShake();
    EXPECT_EQ(log.Count("has no m_EnemyDeathShake"), 1u);
}

// --- view switch ---

class CameraModeChangerTest : public CameraRigTest {
protected:
    CameraModeChangerTest() {
        scene().BeginBuild();
        engine::GameObject& playerObject = scene().CreateObject("Player");
        player = &playerObject.AddComponent<game::Player>();
        // A child of the player, so whatever sits on the anchor is carried along when the player
        // moves.
        anchor = &scene().CreateObject("ShoulderAnchor", &playerObject.GetTransform());
        anchor->GetTransform().SetLocalPosition(vec3(0.5f, 1.8f, -1.0f));
        normal = &scene().CreateObject("NormalPosition");
        normal->GetTransform().SetPositionAndRotation(vec3(0, 12, -8), engine::math::Euler(55, 0, 0));

        camera = &scene().CreateObject("Camera");
        camera->GetTransform().SetPositionAndRotation(vec3(0, 12, -8), engine::math::Euler(55, 0, 0));
        follow = &camera->AddComponent<game::CameraFollow>();
        // With the player at the origin this offset leads to (0, 12, -8), the same place as the
        // normal position, so following and returning agree on where the camera belongs.
        follow->m_Offset = vec3(0, 12, -8);

        shownInNormal = &scene().CreateObject("Hud");
        hiddenInNormal = &scene().CreateObject("Crosshair");
        // One object starts shown and the other hidden, because the switch flips each object's
        // state rather than hiding them all.
        hiddenInNormal->SetActive(false);
        engine::GameObject& other = scene().CreateObject("Other");
        // Stands in as a component whose Enabled flag can be watched.
        toggledScript = &other.AddComponent<game::LookAtCamera>();

        changer = &scene().CreateObject("ModeChanger").AddComponent<game::CameraModeChanger>();
        changer->m_Camera = camera;
        changer->m_NormalPosition = normal;
        changer->m_OverTheShoulderPosition = anchor;
        changer->m_ObjectsToToggle = {shownInNormal, hiddenInNormal};
        changer->m_ScriptsToToggle = {toggledScript};
        scene().GetContainer().Bind<game::Player>(player);
        scene().EndBuild();
        engine.RunFrame(c_Frame);
    }

    void PressC() {
        // Press and release are both fed before the frame, so a tap shorter than one frame must
        // count, and the key is up again for the next call.
        engine.GetInput().Feed().PressKey(engine::Key::C);
        engine.GetInput().Feed().ReleaseKey(engine::Key::C);
        engine.RunFrame(c_Frame);
    }

    game::Player* player = nullptr;
    engine::GameObject* anchor = nullptr;
    engine::GameObject* normal = nullptr;
    engine::GameObject* camera = nullptr;
    game::CameraFollow* follow = nullptr;
    engine::GameObject* shownInNormal = nullptr;
    engine::GameObject* hiddenInNormal = nullptr;
    game::LookAtCamera* toggledScript = nullptr;
    game::CameraModeChanger* changer = nullptr;
};

TEST_F(CameraModeChangerTest, CSwitchesToTheShoulderView) {
    EXPECT_EQ(changer->Mode(), game::CameraModeChanger::CameraMode::NORMAL);
    PressC();
    EXPECT_EQ(changer->Mode(), game::CameraModeChanger::CameraMode::OVER_THE_SHOULDER);
    EXPECT_EQ(camera->GetTransform().Parent(), &anchor->GetTransform());
    // Parented with no local offset or turn, the camera takes over the anchor's pose exactly.
    EXPECT_EQ(camera->GetTransform().LocalPosition(), vec3(0));
    EXPECT_EQ(camera->GetTransform().LocalRotation(), engine::math::Identity());
    // Left on, the follow would keep pulling the camera to its own offset from the player and away
    // from the anchor.
    EXPECT_FALSE(follow->Enabled());
    EXPECT_FALSE(shownInNormal->ActiveSelf());
    EXPECT_TRUE(hiddenInNormal->ActiveSelf());
    EXPECT_FALSE(toggledScript->Enabled());

    player->GetTransform().Translate(vec3(3, 0, 0));
    engine.RunFrames(5, c_Frame);
    // The anchor's offset (0.5, 1.8, -1) plus the player's move of 3 on x.
    ExpectNear(camera->GetTransform().Position(), vec3(3.5f, 1.8f, -1.0f));  // rides on the anchor
}

TEST_F(CameraModeChangerTest, CTwiceRestoresTheNormalView) {
    PressC();
    engine.RunFrames(3, c_Frame);
    PressC();
    EXPECT_EQ(changer->Mode(), game::CameraModeChanger::CameraMode::NORMAL);
    // The camera had no parent before the first switch, so it must have none now; otherwise it
    // would go on riding on the anchor.
    EXPECT_EQ(camera->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(follow->Enabled());
    EXPECT_TRUE(shownInNormal->ActiveSelf());
    EXPECT_FALSE(hiddenInNormal->ActiveSelf());
    EXPECT_TRUE(toggledScript->Enabled());
    EXPECT_LT(engine::math::Angle(camera->GetTransform().Rotation(), engine::math::Euler(55, 0, 0)), 0.01f);
    ExpectNear(camera->GetTransform().Position(), vec3(0, 12, -8), 0.05f);
}

TEST_F(CameraModeChangerTest, HeldKeySwitchesOnlyOnce) {
    engine.GetInput().Feed().PressKey(engine::Key::C);
    // The key is held throughout. A switch on each of the ten frames would end in the normal view
    // again, so the shoulder view shows that holding adds no further switches.
    engine.RunFrames(10, c_Frame);
    EXPECT_EQ(changer->Mode(), game::CameraModeChanger::CameraMode::OVER_THE_SHOULDER);
}

// --- panels and authoring markers ---

TEST_F(CameraRigTest, PanelFacesTheWayTheMainCameraLooks) {
    engine::GameObject& cameraObject = scene().CreateObject("MainCamera");
    cameraObject.GetTransform().SetEulerAngles(vec3(50, 30, 0));
    // The panel is given no camera, so it has to find the one marked as main.
    cameraObject.AddComponent<engine::Camera>().SetMain(true);
    engine::GameObject& panel = scene().CreateObject("Panel");
    // The panel takes over the camera's direction and doesn't turn towards the camera, so standing
    // off to the side makes no difference.
    panel.GetTransform().SetPosition(vec3(4, 0, 2));
    panel.AddComponent<game::LookAtCamera>();
    engine.RunFrame(c_Frame);
    ExpectNear(panel.GetTransform().Forward(), cameraObject.GetTransform().Forward());
    ExpectNear(panel.GetTransform().Up(), cameraObject.GetTransform().Up());

    // Looking straight down, forward is parallel to the world's up axis, so the panel's up can't
    // be worked out from that axis and has to come from the camera's own.
    cameraObject.GetTransform().SetEulerAngles(vec3(90, 0, 0));  // straight down
    engine.RunFrame(c_Frame);
    ExpectNear(panel.GetTransform().Forward(), vec3(0, -1, 0));
    ExpectNear(panel.GetTransform().Up(), cameraObject.GetTransform().Up());
}

TEST_F(CameraRigTest, BlendPointCopiesPosesBothWays) {
    engine::GameObject& cameraObject = scene().CreateObject("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.GetTransform().SetPositionAndRotation(vec3(1, 2, 3), engine::math::Euler(10, 20, 0));
    auto& point = scene().CreateObject("Viewpoint").AddComponent<game::CameraPositionBlendPoint>();
    point.m_Camera = &camera;

    // Camera to point. No frame is run, so the copy has to happen in the call itself.
    point.MatchCurrentCameraTransform();
    ExpectNear(point.GetTransform().Position(), vec3(1, 2, 3));
    // The point gets a new pose because both are equal after the first copy, and copying back from
    // point to camera would otherwise show nothing.
    point.GetTransform().SetPositionAndRotation(vec3(-4, 5, 6), engine::math::Euler(30, 0, 0));
    point.ChangeCameraToMatchTransform();
    ExpectNear(cameraObject.GetTransform().Position(), vec3(-4, 5, 6));
    EXPECT_LT(engine::math::Angle(cameraObject.GetTransform().Rotation(), engine::math::Euler(30, 0, 0)), 0.01f);
}

}  // namespace
