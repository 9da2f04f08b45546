#include <gtest/gtest.h>

#include "../enemies/EnemyTestSupport.h"
#include "engine/presentation/Renderer.h"
#include "game/effects/EffectFloorBurned.h"

namespace {

using game::EffectFloorBurned;

class EffectFloorBurnedTest : public enemytest::EnemySceneFixture {
protected:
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
    EffectFloorBurned* Take() {
        engine::GameObject* object = templ->GetFromPool();
        return object ? object->GetComponent<EffectFloorBurned>() : nullptr;
    }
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
    RunFor(0.9f);
    EXPECT_TRUE(mark->GetGameObject().ActiveSelf());
    RunFor(0.2f);  // about 7 s after it appeared
    EXPECT_FALSE(mark->GetGameObject().ActiveSelf());
    EXPECT_EQ(game::ObjectPoolingSystem::QueuedCount("Scorch"), 1u);
}

TEST_F(EffectFloorBurnedTest, APauseHoldsTheClockAndTheFade) {
    EffectFloorBurned* mark = Take();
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

}  // namespace
