/*
 * Tests the life of a burn mark: full opacity for a delay, a linear fade at a fixed rate, then a
 * return to the object pool once the opacity reaches zero. Take() brings copies of a registered
 * template out of the pool, RunFor() advances the scene, and the checks compare the mark's
 * Amount() with the alpha in its material. The marks watch a shared pause variable, and
 * FloorBurnedSystem counts those in play. A parameterised suite repeats the course for other
 * delays and rates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../enemies/EnemyTestSupport.h"
#include "engine/presentation/Renderer.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/effects/FloorBurnedSystem.h"
#include "tests/support/CaseName.h"

namespace {

using game::EffectFloorBurned;

class EffectFloorBurnedTest : public enemytest::EnemySceneFixture {
protected:
    // With a delay of 5 s and a rate of 0.5 per second the fade takes 1 / 0.5 = 2 s, so an
    // untouched mark returns to the pool about 7 s after it appeared. The times in the tests below
    // depend on these figures.
    EffectFloorBurnedTest() {
        resources().RegisterTemplate("Scorch", [this](engine::GameObject& root) {
            root.AddComponent<engine::Renderer>(std::make_shared<engine::Material>("Scorch"));
            auto& mark = root.AddComponent<EffectFloorBurned>();
            mark.m_DelayToDecay = 5;
            mark.m_DecayFactor = 0.5f;
            mark.m_GamePaused = &paused;
        });
        templ = resources().Load<EffectFloorBurned>("Scorch");
    }
    // Both numbers are captured by value, so the builder can still run after this call has
    // returned.
    void Register(const char* path, float delay, float decay) {
        resources().RegisterTemplate(path, [this, delay, decay](engine::GameObject& root) {
            root.AddComponent<engine::Renderer>(std::make_shared<engine::Material>("Scorch"));
            auto& mark = root.AddComponent<EffectFloorBurned>();
            mark.m_DelayToDecay = delay;
            mark.m_DecayFactor = decay;
            mark.m_GamePaused = &paused;
        });
    }
    EffectFloorBurned* Take() {
        engine::GameObject* object = templ->GetFromPool();
        return object ? object->GetComponent<EffectFloorBurned>() : nullptr;
    }
    // Reads the material itself and not Amount(), so a fade that failed to reach the material
    // would be noticed.
    static float Alpha(EffectFloorBurned* mark) { return mark->Material()->GetFloat(EffectFloorBurned::c_Alpha); }

    EffectFloorBurned* templ = nullptr;
};

TEST_F(EffectFloorBurnedTest, HoldsFullOpacityUntilItsDelayThenFadesAndGoesBackToThePool) {
    EffectFloorBurned* mark = Take();
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->Amount(), 1);
    EXPECT_FLOAT_EQ(Alpha(mark), 1);
    RunFor(4.9f);
    EXPECT_FLOAT_EQ(mark->Amount(), 1);
    RunFor(1.1f);  // 6 s: a second of fading at 0.5 per second
    EXPECT_NEAR(mark->Amount(), 0.5f, 0.02f);
    EXPECT_NEAR(Alpha(mark), mark->Amount(), 1e-6f);
    // Brings the clock to 6.9 s, where 1 - 1.9 x 0.5 = 0.05 is left and the mark is still active.
    RunFor(0.9f);
    EXPECT_TRUE(mark->GetGameObject().ActiveSelf());
    RunFor(0.2f);  // about 7 s after it appeared
    EXPECT_FALSE(mark->GetGameObject().ActiveSelf());
    EXPECT_EQ(game::ObjectPoolingSystem::QueuedCount("Scorch"), 1u);
}

TEST_F(EffectFloorBurnedTest, APauseHoldsTheClockAndTheFade) {
    EffectFloorBurned* mark = Take();
    // Half a second into the fade, with the opacity near 0.75, so both the clock and the fade
    // would visibly move if the pause did not hold them.
    RunFor(5.5f);
    const float before = mark->Amount();
    paused.SetValue(true);
    RunFor(3);
    EXPECT_FLOAT_EQ(mark->Amount(), before);
    EXPECT_NEAR(mark->TimeSinceSpawned(), 5.5f, 0.02f);
    paused.SetValue(false);
    RunFor(0.5f);
    EXPECT_LT(mark->Amount(), before);
}

TEST_F(EffectFloorBurnedTest, ASecondUseStartsAgainAtFullOpacity) {
    EffectFloorBurned* mark = Take();
    mark->ChangeAlpha(0.3f);
    EXPECT_FLOAT_EQ(Alpha(mark), 0.3f);
    // Setting zero by hand sends the mark to the pool just as the timed fade does. The next Take()
    // returns the same object with its clock and opacity reset.
    mark->ChangeAlpha(0);
    EXPECT_FALSE(mark->GetGameObject().ActiveSelf());
    EffectFloorBurned* again = Take();
    EXPECT_EQ(again, mark);
    EXPECT_FLOAT_EQ(again->Amount(), 1);
    EXPECT_FLOAT_EQ(Alpha(again), 1);
    EXPECT_FLOAT_EQ(again->TimeSinceSpawned(), 0);
}

TEST_F(EffectFloorBurnedTest, EachMarkHasItsOwnMaterial) {
    EffectFloorBurned* first = Take();
    EffectFloorBurned* second = Take();
    first->ChangeAlpha(0.25f);
    EXPECT_FLOAT_EQ(Alpha(second), 1);
}

// The opacity of a mark at moments after it came out of the pool, for a delay and a fade rate.
struct OpacityCase {
    const char* name;
    float delay;
    float decay;
    struct Moment {
        float seconds;  // since the mark came out
        float opacity;  // 0: back in the pool
    };
    // Must be in ascending order of seconds, because the test runs the scene by the difference
    // between neighbours.
    std::vector<Moment> moments;
};

class ScorchOpacityTest : public EffectFloorBurnedTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(ScorchOpacityTest, OpacityFollowsTheDelayThenFadesAtItsRateIntoThePool) {
    const OpacityCase& c = GetParam();
    Register("Mark", c.delay, c.decay);
    EffectFloorBurned* mark = resources().Load<EffectFloorBurned>("Mark")->GetFromPoolAs<EffectFloorBurned>();
    ASSERT_NE(mark, nullptr);
    float elapsed = 0;
    for (const OpacityCase::Moment& moment : c.moments) {
        RunFor(moment.seconds - elapsed);
        elapsed = moment.seconds;
        SCOPED_TRACE(moment.seconds);
        // A mark that should be back in the pool is judged by being inactive; its opacity is not
        // compared.
        if (moment.opacity <= 0) {
            EXPECT_FALSE(mark->GetGameObject().ActiveSelf());
            continue;
        }
        // Ends the test if the mark left too early. The tolerance below scales with the fade rate
        // and is zero for a rate of 0, so a mark that does not fade must match its expected
        // opacity exactly.
        ASSERT_TRUE(mark->GetGameObject().ActiveSelf());
        // a frame's worth of fade either way
        EXPECT_NEAR(mark->Amount(), moment.opacity, c.decay * 1.5f * enemytest::c_Frame);
        EXPECT_FLOAT_EQ(Alpha(mark), mark->Amount()) << "the material shows the opacity";
    }
}

// The expected opacity is 1 - (seconds - delay) x decay, held between 0 and 1. For the quick fade
// at 0.7 s that is 1 - 0.2 x 4 = 0.2, and zero is reached at 0.75 s.
const OpacityCase c_Opacities[] = {
    {"HoldsThroughItsDelay", 5, 0.5f, {{1, 1}, {4.9f, 1}, {6, 0.5f}, {6.9f, 0.05f}, {7.1f, 0}}},
    {"WithoutDelayFadesAtOnce", 0, 1, {{0.25f, 0.75f}, {0.5f, 0.5f}, {0.9f, 0.1f}, {1.1f, 0}}},
    {"AQuickFadeAfterAShortDelay", 0.5f, 4, {{0.5f, 1}, {0.6f, 0.6f}, {0.7f, 0.2f}, {0.8f, 0}}},
    {"WithoutFadeStaysForGood", 1, 0, {{1, 1}, {30, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Marks, ScorchOpacityTest, ::testing::ValuesIn(c_Opacities), testsupport::CaseName());

TEST_F(EffectFloorBurnedTest, MarksTakenAtDifferentTimesFadeOnTheirOwnClocksWhileOthersComeAndGo) {
    EffectFloorBurned* first = Take();
    RunFor(2);
    EffectFloorBurned* second = Take();
    EffectFloorBurned* gone = Take();
    RunFor(1);
    gone->ChangeAlpha(0);  // put out early: back into the pool in the middle of the row
    EXPECT_FALSE(gone->GetGameObject().ActiveSelf());
    EffectFloorBurned* third = Take();
    EXPECT_EQ(third, gone) << "the pool hands the mark out again";
    RunFor(3);  // 6 s after the first, 4 after the second, 3 after the third
    EXPECT_NEAR(first->Amount(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(second->Amount(), 1);
    EXPECT_FLOAT_EQ(third->Amount(), 1);
    EXPECT_NEAR(second->TimeSinceSpawned(), 4, 0.02f);
    EXPECT_NEAR(third->TimeSinceSpawned(), 3, 0.02f);
    // The second mark has then lived 6.5 s and the third 5.5 s, which gives 1 - 1.5 x 0.5 = 0.25
    // and 1 - 0.5 x 0.5 = 0.75.
    RunFor(2.5f);  // 8.5 s: the first is back in the pool, the others fading
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_NEAR(second->Amount(), 0.25f, 0.02f);
    EXPECT_NEAR(third->Amount(), 0.75f, 0.02f);
    EXPECT_EQ(scene().GetSystem<game::FloorBurnedSystem>().MarkCount(), 2u);
}

TEST_F(EffectFloorBurnedTest, AMarkWaitingInThePoolKeepsWhereItsFadeStood) {
    EffectFloorBurned* mark = Take();
    RunFor(5.5f);
    const float amount = mark->Amount();
    const float time = mark->TimeSinceSpawned();
    // Switched off directly in the middle of its fade, without reaching zero. The system stops
    // counting the mark while it is inactive, and its clock and opacity stay as they were.
    mark->GetGameObject().SetActive(false);
    RunFor(1);
    EXPECT_FLOAT_EQ(mark->Amount(), amount);
    EXPECT_FLOAT_EQ(mark->TimeSinceSpawned(), time);
    EXPECT_EQ(scene().GetSystem<game::FloorBurnedSystem>().MarkCount(), 0u);
}

}  // namespace
