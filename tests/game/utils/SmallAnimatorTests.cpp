/*
 * Builds small animation, follow and haptic components in a fresh engine for each test and steps
 * them in frames of a sixtieth of a second. The fixture loads an empty scene, to which a test adds
 * its objects, fills in the public fields and then runs frames or raises a signal. Where the setup
 * must be complete before the component starts, the object is held inactive and activated last, or
 * switched off and on again. Results are read from what the components leave behind: the mesh
 * name, the transform, their own state or counts of raised signals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalHapticsService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/presentation/MeshHolder.h"
#include "game/utils/FollowObject.h"
#include "game/utils/HapticFeedback.h"
#include "game/utils/MeshAnimator.h"
#include "game/utils/RandomRotation.h"
#include "game/utils/ScaleOverTime.h"
#include "game/utils/rotateObjectAnim.h"
#include "game/weapons/WeaponAOE.h"

namespace {

using engine::vec3;

constexpr float c_Frame = 1.0f / 60;

// An area that applies nothing by itself: the test raises its applications.
class QuietArea : public game::WeaponAOE {
public:
    // Both times are far beyond the single frame the haptics test runs and the damage is zero, so
    // the pop count there follows only the test's own raises.
    float EffectDuration() const override { return 100.0f; }
    float EffectRate() const override { return 100.0f; }
    float Damage() const override { return 0.0f; }
};

class SmallAnimatorTest : public ::testing::Test {
protected:
    SmallAnimatorTest() {
        engine.RegisterScene(0, "Animators", [](engine::Scene&) {});
        // The scene has to be active before a test body starts, because scene() dereferences the
        // active scene without a check.
        engine.LoadScene(0);
    }
    engine::Scene& scene() { return *engine.ActiveScene(); }
    void Frames(int count) { engine.RunFrames(count, c_Frame); }

    // A flip-book of five meshes "M0" to "M4"; frames run at 60 per second, 6 to a mesh.
    game::MeshAnimator& FlipBook(bool loop, int start) {
        engine::GameObject& object = scene().CreateObject("FlipBook");
        // Stays inactive while the meshes, speed and start frame are filled in and the counters
        // connected. Activation at the end then starts a complete animator, and its OnStart is
        // already being counted.
        object.SetActive(false);
        object.AddComponent<engine::MeshHolder>();
        auto& animator = object.AddComponent<game::MeshAnimator>();
        // The digit is made by adding to the character '0', which gives one-character numbers only
        // for indices up to 9.
        for (int i = 0; i < 5; ++i) animator.m_MeshesSequence.push_back(std::string{'M', static_cast<char>('0' + i)});
        // Ten meshes a second make 0.1 s for each, so the five take 0.5 s, the 30 frames that the
        // first test runs.
        animator.m_Speed = 10.0f;
        animator.m_Loop = loop;
        animator.m_StartFrame = start;
        starts = animator.OnStart.Connect([this] { ++started; });
        finishes = animator.OnFinish.Connect([this] { ++finished; });
        object.SetActive(true);
        return animator;
    }
    static std::string Mesh(game::MeshAnimator& animator) {
        return animator.GetGameObject().GetComponent<engine::MeshHolder>()->Mesh();
    }

    engine::Engine engine;
    // Declared after the engine, so both subscriptions are destroyed before it.
    engine::Subscription starts;
    engine::Subscription finishes;
    int started = 0;
    int finished = 0;
};

TEST_F(SmallAnimatorTest, AFlipBookShowsEachMeshInTurnThenFinishesEveryFrame) {
    game::MeshAnimator& animator = FlipBook(false, 0);
    EXPECT_EQ(started, 1);
    std::vector<std::string> shown{Mesh(animator)};
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        // A mesh is noted only when it differs from the last one noted, so the six frames it stays
        // up leave one entry.
        if (shown.back() != Mesh(animator)) shown.push_back(Mesh(animator));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"M0", "M1", "M2", "M3", "M4"}));
    // Thirty float additions of a sixtieth can land just short of half a second or on it, so no
    // finish or one finish is accepted here. The exact check below counts from whichever it was.
    EXPECT_LE(finished, 1) << "half a second covers the five meshes";
    const int before = finished;
    Frames(3);
    EXPECT_EQ(finished, before + 3) << "once past the end, every frame";
    EXPECT_EQ(Mesh(animator), "M4");
}

TEST_F(SmallAnimatorTest, ALoopingFlipBookStartedAtTwoComesBackAtZero) {
    game::MeshAnimator& animator = FlipBook(true, 2);
    EXPECT_EQ(Mesh(animator), "M2");
    std::vector<std::string> shown{Mesh(animator)};
    for (int frame = 0; frame < 36; ++frame) {
        Frames(1);
        if (shown.back() != Mesh(animator)) shown.push_back(Mesh(animator));
    }
    // From M2, at six frames each, the loop shows M3, M4, M0 and M1 by about frame 24 of 36. It
    // may come round to M2 again by the end, so only the first five entries are compared.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
              (std::vector<std::string>{"M2", "M3", "M4", "M0", "M1"}));
    EXPECT_GE(finished, 1);
}

TEST_F(SmallAnimatorTest, AnEmptyFlipBookShowsAndRaisesNothing) {
    engine::GameObject& object = scene().CreateObject("Empty");
    object.AddComponent<engine::MeshHolder>("Kept");
    // The sequence is left empty. The animator is expected to end up disabled and to leave the
    // holder's mesh as it was.
    auto& animator = object.AddComponent<game::MeshAnimator>();
    starts = animator.OnStart.Connect([this] { ++started; });
    Frames(3);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(animator.Enabled());
    EXPECT_EQ(object.GetComponent<engine::MeshHolder>()->Mesh(), "Kept");
}

TEST_F(SmallAnimatorTest, AScaleAnimationReplaysFromTheOriginalScaleAtEachEnable) {
    engine::GameObject& object = scene().CreateObject("Pop");
    object.SetActive(false);
    // Set before the first activation so that 0.5 is the scale the animation takes as its
    // original.
    object.GetTransform().SetLocalScale(vec3(0.5f));
    auto& scale = object.AddComponent<game::ScaleOverTime>();
    scale.m_Duration = 0.5f;
    scale.m_TargetScale = vec3(2.0f);
    scale.m_XCurve = scale.m_YCurve = scale.m_ZCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    object.SetActive(true);
    Frames(15);
    // Fifteen frames are 0.25 s, half the duration, and the linear curve gives 0.5 there: 0.5 +
    // 1.5 * 0.5 = 1.25. One frame changes the scale by 0.05, so the tolerance allows for about two
    // frames of difference.
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 0.5f + 1.5f * 0.5f, 0.11f);
    Frames(20);
    // After 35 frames the 30-frame duration is over, and the scale must rest on the target
    // exactly, without running past it.
    EXPECT_EQ(object.GetTransform().LocalScale(), vec3(2.0f));
    object.SetActive(false);
    object.SetActive(true);
    Frames(1);
    // One frame into the replay the scale should be near 0.55. Had the second run started from the
    // 2.0 it ended on, it would be far above the limit.
    EXPECT_LT(object.GetTransform().LocalScale().x, 0.65f) << "from the original scale again";
}

TEST_F(SmallAnimatorTest, AScaleAnimationOfNoDurationSetsTheTargetInItsFirstStep) {
    engine::GameObject& object = scene().CreateObject("Snap");
    auto& scale = object.AddComponent<game::ScaleOverTime>();
    scale.m_Duration = 0.0f;
    scale.m_TargetScale = vec3(3.0f);
    // Switching the object off and on gives the component an enable that sees the fields set
    // above. No frame is run, so the target has to be applied during that enable.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(object.GetTransform().LocalScale(), vec3(3.0f));
}

TEST_F(SmallAnimatorTest, EachEnableDrawsANewOrientation) {
    engine::GameObject& object = scene().CreateObject("Scorch");
    object.AddComponent<game::RandomRotation>().m_MinRotation = vec3(0.0f, 0.0f, 0.0f);
    const engine::quat first = object.GetTransform().LocalRotation();
    object.SetActive(false);
    object.SetActive(true);
    // A draw that repeated itself, or ran only once, would leave the two rotations equal.
    EXPECT_NE(object.GetTransform().LocalRotation(), first);
}

TEST_F(SmallAnimatorTest, ASpinTurnsAboutTheObjectsOwnAxis) {
    engine::GameObject& object = scene().CreateObject("Spinner");
    // Tilted by 90 degrees about x, so the object's own up no longer matches the world's. A spin
    // about the world's up would move this axis and fail the first check.
    object.GetTransform().SetLocalRotation(engine::math::Euler(90, 0, 0));
    const vec3 upBefore = object.GetTransform().Up();
    const vec3 forwardBefore = object.GetTransform().Forward();
    object.AddComponent<game::rotateObjectAnim>().objVel_RY = 90.0f;
    Frames(60);
    // a turn about its own (tilted) up keeps that axis and takes the forward a quarter round
    EXPECT_NEAR(glm::dot(object.GetTransform().Up(), upBefore), 1.0f, 1e-3f);
    // Sixty frames at 90 degrees a second make a quarter turn, which brings the dot product to 0.
    // The tolerance of 0.03 covers about 1.7 degrees, slightly more than the 1.5 turned in one
    // frame.
    EXPECT_NEAR(glm::dot(object.GetTransform().Forward(), forwardBefore), 0.0f, 0.03f);
}

TEST_F(SmallAnimatorTest, AFollowerKeepsItsOffsetAndCanLeaveItsParent) {
    engine::GameObject& target = scene().CreateObject("Target");
    engine::GameObject& follower = scene().CreateObject("Follower", &target.GetTransform());
    auto& follow = follower.AddComponent<game::FollowObject>();
    follow.m_FollowTarget = &target;
    follow.m_Offset = vec3(0, 2, 0);
    follow.m_SetParentToRoot = true;
    follow.m_SetParentDelayed = true;
    Frames(1);
    EXPECT_EQ(follower.GetTransform().Parent(), &target.GetTransform()) << "a frame later";
    Frames(1);
    EXPECT_EQ(follower.GetTransform().Parent(), nullptr);
    // The target moves only after the follower has left it, so the new position must come from
    // following: (4, 0, 1) plus the offset (0, 2, 0).
    target.GetTransform().SetPosition(vec3(4, 0, 1));
    Frames(3);
    EXPECT_EQ(follower.GetTransform().Position(), vec3(4, 2, 1));
}

TEST_F(SmallAnimatorTest, EveryFifthApplicationOfTheAreaPops) {
    auto local = std::make_unique<engine::LocalHapticsService>();
    // The plain pointer is taken before ownership moves to the platform services, and it is used
    // only until Reset below.
    engine::LocalHapticsService* haptics = local.get();
    engine::PlatformServices::SetHaptics(std::move(local));
    engine::GameObject& object = scene().CreateObject("Area");
    auto& area = object.AddComponent<QuietArea>();
    auto& feedback = object.AddComponent<game::HapticFeedback>();
    Frames(1);
    EXPECT_TRUE(haptics->IsInitialized());
    std::vector<int> pops;
    for (int i = 1; i <= 15; ++i) {
        area.OnEffectApplied.Raise();
        pops.push_back(haptics->PopCount());
    }
    EXPECT_EQ(pops, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}));
    // The fifteenth application completes the third group of five, so the running count must be
    // back at zero.
    EXPECT_FLOAT_EQ(feedback.EffectCount(), 0.0f);
    // The haptics service is reached through static calls, so it is reset here to keep it from
    // reaching later tests.
    engine::PlatformServices::Reset();
}

}  // namespace
