/*
 * Checks the floating damage number from Spawn through its rise and fade to its return to the
 * pool. Each case takes a number from the template's pool, starts it with Spawn and steps time
 * with Frames or RunFor. Spawn on an idle number sets text, colour, place and swell, while a hit
 * on a running one only adds to its total. A run here ends about 1 s after Spawn, and the number
 * then goes back to the pool by itself.
 */
#include <gtest/gtest.h>

#include "../enemies/EnemyTestSupport.h"
#include "engine/presentation/TextLabel3D.h"
#include "game/utils/FloatingText.h"

namespace {

using enemytest::c_Frame;
using engine::vec3;
using engine::vec4;
using game::FloatingText;

class FloatingTextTest : public enemytest::EnemySceneFixture {
protected:
    // The template itself is never spawned; it only serves as the key through which Take asks the
    // pool for numbers.
    FloatingTextTest() { templ = RegisterFloatingText(); }

    FloatingText* Take() {
        engine::GameObject* object = templ->GetFromPool();
        return object ? object->GetComponent<FloatingText>() : nullptr;
    }
    static std::string Text(FloatingText* text) { return text->m_Label->Text(); }

    FloatingText* templ = nullptr;
};

TEST_F(FloatingTextTest, HitsWhileRisingAddUpInOneNumberThatSwellsEachTime) {
    FloatingText* text = Take();
    ASSERT_NE(text, nullptr);
    // Starting from damage 0 leaves the sum to the three hits: 4, then 8.5 shown as "8", then 11.5
    // shown as "11". The total keeps its fraction; only the text is cut.
    text->Spawn(0, vec3(0, 1, 0), 1, 100, 1, 0.5f);
    struct Hit {
        float damage;
        const char* shown;
    };
    for (Hit hit : {Hit{4, "4"}, Hit{4.5f, "8"}, Hit{3, "11"}}) {
        // Seven frames of 1/60 s are about 0.117 s, just past the swell, and three rounds take
        // 0.35 s, so the number is still rising at the last hit.
        Frames(7);
        EXPECT_FALSE(text->IsSwelling()) << "the swell of the last hit lasts 0.1 s";
        text->ChangeValue(hit.damage);
        EXPECT_EQ(Text(text), hit.shown);
        EXPECT_TRUE(text->IsSwelling());
    }
    EXPECT_FLOAT_EQ(text->TotalDamage(), 11.5f);
}

TEST_F(FloatingTextTest, ShowsAtLeastOneAndCutsFractionsOff) {
    struct Case {
        float damage;
        const char* shown;
    };
    // Anything below one, even 0, is shown as "1", while 12.9 loses its fraction instead of
    // rounding up to 13. The seven-digit case must print in full, without an exponent.
    for (Case c : {Case{0.2f, "1"}, Case{0.4f, "1"}, Case{12.9f, "12"}, Case{0, "1"}, Case{1234567, "1234567"}}) {
        FloatingText* text = Take();
        text->Spawn(c.damage, vec3(0), 1, 100, 1, 0);
        EXPECT_EQ(Text(text), c.shown) << c.damage;
        // Ends the run before the next case, because Spawn on a number that is still running would
        // add to the old total.
        text->ReturnToPool();
    }
}

TEST_F(FloatingTextTest, ColourMovesTowardTheFinalColourWithTheShareOfMaxLife) {
    struct Case {
        float maxLife;
        float damage;
        float share;
    };
    // The share is damage over max life, capped at 1: 50 of 100 gives 0.5 and 250 of 100 gives 1.
    // With max life 0, where no division is possible, any damage counts as the full share and no
    // damage as none.
    for (Case c : {Case{100, 50, 0.5f}, Case{100, 0, 0}, Case{100, 250, 1}, Case{0, 3, 1}, Case{0, 0, 0}}) {
        FloatingText* text = Take();
        // Both colours must be set before Spawn, as the label is read straight after it with no
        // frame between. Red falls from 1 to 0 with the share, while blue is 1 at both ends and
        // must not move.
        text->m_StartColor = vec4(1, 1, 1, 1);
        text->m_FinalColor = vec4(0, 0, 1, 1);
        text->Spawn(c.damage, vec3(0), 1, c.maxLife, 1, 0);
        const vec4 color = text->m_Label->Color();
        EXPECT_NEAR(color.x, 1 - c.share, 1e-5f) << c.maxLife << " " << c.damage;
        EXPECT_NEAR(color.z, 1, 1e-5f);
        text->ReturnToPool();
    }
}

TEST_F(FloatingTextTest, RisesByTheCurveAndGoesBackToThePoolAtTheEnd) {
    FloatingText* text = Take();
    text->Spawn(5, vec3(2, 1, 3), 1, 100, 1, 0);
    EXPECT_TRUE(text->IsRunning());
    RunFor(0.5f);
    EXPECT_NEAR(text->GetTransform().Position().y, 1.5f, 0.02f);
    EXPECT_NEAR(text->m_Label->Alpha(), 0.5f, 0.02f);
    // 0.95 s in all, just short of the end; the next 0.1 s carries the run past 1 s.
    RunFor(0.45f);
    EXPECT_TRUE(text->GetGameObject().ActiveSelf());
    RunFor(0.1f);
    EXPECT_FALSE(text->IsRunning());
    EXPECT_FALSE(text->GetGameObject().ActiveSelf());
    EXPECT_EQ(game::ObjectPoolingSystem::QueuedCount("FloatingText"), 1u);
}

TEST_F(FloatingTextTest, StartsWithinTheScatterOfTheGivenPoint) {
    for (int i = 0; i < 20; ++i) {
        FloatingText* text = Take();
        text->Spawn(1, vec3(5, 1, 5), 1, 10, 1, 0.5f);
        // The scatter limits the straight-line distance over all three axes; the small extra
        // allows for float rounding.
        EXPECT_LE(glm::length(text->GetTransform().Position() - vec3(5, 1, 5)), 0.5f + 1e-5f);
        text->ReturnToPool();
    }
}

TEST_F(FloatingTextTest, ASecondSpawnWhileRunningOnlyAdds) {
    FloatingText* text = Take();
    text->Spawn(4, vec3(0, 1, 0), 1, 100, 1, 0);
    Frames(3);
    const vec3 before = text->GetTransform().Position();
    // The new place and the max life of 5 must be ignored. No frame runs between the two position
    // reads, so they can be compared exactly.
    text->Spawn(3, vec3(10, 10, 10), 1, 5, 1, 0);
    EXPECT_EQ(Text(text), "7");
    EXPECT_FLOAT_EQ(text->MaxLife(), 100);
    EXPECT_EQ(text->GetTransform().Position(), before);
}

TEST_F(FloatingTextTest, TheSwellFollowsItsCurveAndEndsAtNormalSize) {
    FloatingText* text = Take();
    // The curve falls from 1 to 0 and adds up to half the normal size. After one frame, a sixth of
    // the swell, the scale is 1 + 0.5 * 5/6, about 1.417.
    text->m_ScaleOvertime = engine::AnimationCurve::Linear(0, 1, 1, 0);
    Frames(1);
    text->Spawn(1, vec3(0), 1, 10, 1, 0);
    // the first step runs at once: a sixth of the 0.1 s swell gone
    EXPECT_NEAR(text->GetTransform().LocalScale().x, 1 + 0.5f * (1 - c_Frame / 0.1f), 1e-4f);
    Frames(7);
    EXPECT_FALSE(text->IsSwelling());
    EXPECT_NEAR(text->GetTransform().LocalScale().x, 1, 1e-5f);
}

TEST_F(FloatingTextTest, ANumberTakenAgainFromThePoolStartsAfresh) {
    FloatingText* text = Take();
    text->Spawn(9, vec3(0), 1, 100, 1, 0);
    RunFor(1.1f);
    ASSERT_FALSE(text->GetGameObject().ActiveSelf());
    FloatingText* again = Take();
    EXPECT_EQ(again, text);
    again->Spawn(2, vec3(0), 1, 100, 1, 0);
    EXPECT_TRUE(again->IsRunning());
    // "2" and not "11": the 9 from the earlier run is gone although the object is the same.
    EXPECT_EQ(Text(again), "2");
}

}  // namespace
