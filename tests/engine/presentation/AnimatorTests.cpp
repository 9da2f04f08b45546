/*
 * Checks the Animator's parameters: names hashed to integer ids, floats, and triggers with a
 * history of what was set. The fixture loads an empty scene and puts an Animator on a new object;
 * the tests then set values by name or by id and read them back without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/presentation/Animator.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Test", [](Scene&) {});
        engine.LoadScene(0);
        animator = &engine.ActiveScene()->CreateObject("Firefighter").AddComponent<Animator>("Firefighter");
    }
    Engine engine;
    // Points into the scene, so it is good only while engine lives and keeps scene 0 loaded.
    Animator* animator = nullptr;
};

}  // namespace

TEST(AnimatorHashTest, SameNameSameIdDifferentNamesDifferentIds) {
    EXPECT_EQ(Animator::StringToHash("Speed"), Animator::StringToHash("Speed"));
    EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("SpeedMultiplier"));
    EXPECT_NE(Animator::StringToHash("Dead"), Animator::StringToHash("Victory"));
    EXPECT_EQ(Animator::NameOf(Animator::StringToHash("Angle")), "Angle");
}

TEST_F(AnimatorTest, FloatsByNameAndByIdAreTheSameParameter) {
    static const int speed = Animator::StringToHash("Speed");
    // A float nobody has set reads as 0.
    EXPECT_EQ(animator->GetFloat(speed), 0.0f);
    animator->SetFloat("Speed", 3.5f);
    EXPECT_EQ(animator->GetFloat(speed), 3.5f);
    animator->SetFloat(speed, 1.0f);
    EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);
    EXPECT_EQ(animator->GetFloat("Angle"), 0.0f);
}

TEST_F(AnimatorTest, TriggersStaySetUntilResetOrConsumedAndAreRecorded) {
    animator->SetTrigger("Hide");
    EXPECT_TRUE(animator->IsTriggerSet("Hide"));
    EXPECT_FALSE(animator->IsTriggerSet("Happy"));
    animator->ResetTrigger("Hide");
    EXPECT_FALSE(animator->IsTriggerSet("Hide"));

    const int dead = Animator::StringToHash("Dead");
    animator->SetTrigger(dead);
    EXPECT_TRUE(animator->ConsumeTrigger(dead));
    // The first consume cleared the trigger, so the second finds nothing.
    EXPECT_FALSE(animator->ConsumeTrigger(dead));
    EXPECT_FALSE(animator->IsTriggerSet("Dead"));

    animator->SetTrigger(12345);  // an id no name made
    // The history keeps the order of setting; resetting Hide and consuming Dead did not remove
    // them.
    EXPECT_EQ(animator->TriggerHistory(), (std::vector<std::string>{"Hide", "Dead", "#12345"}));
    animator->ClearTriggerHistory();
    EXPECT_TRUE(animator->TriggerHistory().empty());
}
