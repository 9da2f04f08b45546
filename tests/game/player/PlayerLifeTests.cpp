/*
 * Checks the player's life from the blow to its effects: the life points, the death, the two bars,
 * the flash on the materials and the bonus to the maximum. Life, events and the front bar change
 * within the call, so they are checked at once, while the trailing bar and the flash are tasks
 * that need simulated time. The handlers for damage and death can be replaced, and several tests
 * check what still happens while a replacement is in place. The bonus tests use a fixture of their
 * own because the upgrades must be wired before the first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/player/PlayerLifeFixture.h"

using playertest::c_Frame;
using playertest::RunSeconds;

namespace {

// Compares the whole line and not a part of it, so a message ending in "50" is not matched by one
// ending in "500".
bool HasLine(const engine::LogCapture& log, const std::string& text) {
    for (const engine::LogLine& line : log.Lines())
        if (line.text == text) return true;
    return false;
}

class PlayerLifeTest : public playertest::PlayerLifeFixture {
protected:
    void SetUp() override {
        PlayerLifeFixture::SetUp();
        Build();
        // Subscribed after the build, so the counters hold just what the test itself causes.
        life->OnDied.Subscribe([this] { ++died; });
        life->OnTakeDamage.Subscribe([this] { ++hits; });
    }

    int died = 0;
    int hits = 0;
};

TEST_F(PlayerLifeTest, StartsFullWithTheBarHiddenUntilTheRunStarts) {
    EXPECT_FLOAT_EQ(life->Life(), 100.0f);
    EXPECT_FLOAT_EQ(life->OriginalMaxLife(), 100.0f);
    EXPECT_FALSE(life->IsDead());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_FALSE(canvas->ActiveSelf());

    controller->OnGameStarted.Raise();
    EXPECT_TRUE(canvas->ActiveSelf());
}

TEST_F(PlayerLifeTest, FlashTouchesOnlyThisCharactersCopies) {
    ASSERT_TRUE(bodyRenderer->HasOwnMaterial());
    ASSERT_TRUE(hatRenderer->HasOwnMaterial());
    EXPECT_NE(life->PlayerMaterial(), sharedMaterial);
    EXPECT_NE(life->PlayerMaterial(), life->HatMaterial());

    life->TakeDamage(10.0f);
    // At 0.3 s the flash has finished rising and is held at full, so both copies read exactly 1
    // while the shared material stays at 0.
    RunSeconds(engine, 0.3f);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(HatOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(sharedMaterial->GetFloat(game::PlayerLife::c_DamageOpacity), 0.0f);
}

TEST_F(PlayerLifeTest, BlowsReduceLifeAndDeathComesOnce) {
    struct Case {
        const char* name;
        std::vector<float> blows;
        float life;
        int deaths;
    } cases[] = {
        {"a light blow", {30.0f}, 70.0f, 0},
        {"a blow equal to life", {100.0f}, 0.0f, 1},
        {"a blow larger than life", {150.0f}, 0.0f, 1},
        {"two blows that add up", {60.0f, 40.0f}, 0.0f, 1},
        {"blows after death", {120.0f, 10.0f, 10.0f}, 0.0f, 1},
        {"a blow of nothing", {0.0f}, 100.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Revives the player after a deadly case and fills life up to 100, so that the cases do
        // not depend on their order. The counters are cleared after it.
        life->RestoreLifePercentage(1.0f);
        died = 0;
        hits = 0;
        engine::LogCapture log;
        for (float blow : c.blows) life->TakeDamage(blow);
        EXPECT_FLOAT_EQ(life->Life(), c.life);
        EXPECT_EQ(life->IsDead(), c.deaths > 0);
        EXPECT_EQ(died, c.deaths);
        EXPECT_EQ(log.Count("Player Died"), static_cast<size_t>(c.deaths));
        // Blows that land after death and blows of zero count too: the case of 120, 10 and 10
        // gives three hits but one death.
        EXPECT_EQ(hits, static_cast<int>(c.blows.size())) << "every call raises OnTakeDamage";
    }
}

TEST_F(PlayerLifeTest, DamageAfterDeathStillFlashes) {
    life->TakeDamage(100.0f);
    // Waits until the first flash has ended; otherwise a running task would not show that the
    // second blow started one.
    RunSeconds(engine, 2.0f);
    ASSERT_FALSE(life->DamageTask.IsRunning());
    life->TakeDamage(5.0f);
    EXPECT_TRUE(life->DamageTask.IsRunning());
    EXPECT_FLOAT_EQ(life->Life(), 0.0f);
    EXPECT_EQ(hits, 2);
}

TEST_F(PlayerLifeTest, DeathInterceptorTakesOverTheDeath) {
    int intercepted = 0;
    life->ChangeDiedDelegate([&] {
        ++intercepted;
        EXPECT_TRUE(life->IsDead()) << "already dead when the interceptor runs";
        // Reviving from inside the interceptor is allowed, and the life set here must still stand
        // when TakeDamage returns, which the check for 50 confirms.
        life->RestoreLifePercentage(0.5f);
    });
    engine::LogCapture log;
    life->TakeDamage(100.0f);
    EXPECT_TRUE(log.Contains("Player Died"));
    EXPECT_EQ(intercepted, 1);
    EXPECT_EQ(died, 0);
    EXPECT_FALSE(life->IsDead());
    EXPECT_FLOAT_EQ(life->Life(), 50.0f);

    // Life is 50, so a blow of 80 is deadly again. The interceptor brings life back to 50 once
    // more, which is why the blow of 100 further down kills after its removal.
    life->TakeDamage(80.0f);
    EXPECT_EQ(intercepted, 2) << "the interceptor stays until its owner removes it";

    life->RestoreOriginalDiedDelegate();
    life->TakeDamage(100.0f);
    EXPECT_EQ(intercepted, 2);
    EXPECT_EQ(died, 1);
}

TEST_F(PlayerLifeTest, InterceptorThatDoesNotReviveLeavesThePlayerDead) {
    life->ChangeDiedDelegate([] {});
    life->TakeDamage(200.0f);
    EXPECT_TRUE(life->IsDead());
    EXPECT_EQ(died, 0);
    // Setting life does not revive, so the value stays at 0. The tests revive with
    // RestoreLifePercentage instead.
    life->SetLife(50.0f);
    EXPECT_FLOAT_EQ(life->Life(), 0.0f) << "changes of life are ignored while dead";
}

TEST_F(PlayerLifeTest, ReplacedDamageHandlerTakesTheBlows) {
    std::vector<float> absorbed;
    life->ChangeTakeDamageDelegate([&](float d) { absorbed.push_back(d); });
    life->TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(life->Life(), 100.0f);
    EXPECT_EQ(absorbed, std::vector<float>{30.0f});
    EXPECT_EQ(hits, 1) << "OnTakeDamage is raised also while the shield takes the blow";
    // The flash belongs to the original handler, so a blow that the replacement takes starts none.
    EXPECT_FALSE(life->DamageTask.IsRunning());

    life->RestoreOriginalTakeDamageDelegate();
    life->TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(life->Life(), 70.0f);
}

TEST_F(PlayerLifeTest, RestoreLifePercentageIsCappedAtTheMaximum) {
    life->TakeDamage(100.0f);
    // A share of 1.5 would be 150 points; the maximum of 100 cuts it off. The same call also ends
    // the death.
    life->RestoreLifePercentage(1.5f);
    EXPECT_FALSE(life->IsDead());
    EXPECT_FLOAT_EQ(life->Life(), 100.0f);
}

TEST_F(PlayerLifeTest, NonNumberDamageIsRefused) {
    engine::LogCapture log;
    // A comparison with NaN is false, so a life that had become NaN would never count as used up.
    // The value has to be refused before it is subtracted.
    life->TakeDamage(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(life->Life(), 100.0f);
    EXPECT_FALSE(life->IsDead());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a number"));
}

TEST_F(PlayerLifeTest, TrailingBarFollowsAfterTheLastBlow) {
    life->TakeDamage(20.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.8f) << "the bar jumps at once";
    EXPECT_FLOAT_EQ(backFill->FillAmount(), 1.0f);

    RunSeconds(engine, 0.1f);
    life->TakeDamage(20.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.6f);

    // Had the wait kept running from the first blow, the trailing bar would already be moving at
    // this point.
    RunSeconds(engine, 0.15f);  // 0.25 s after the first blow, 0.15 s after the second
    EXPECT_FLOAT_EQ(backFill->FillAmount(), 1.0f) << "the second blow restarted the trailing bar's wait";

    RunSeconds(engine, 0.15f);  // 0.1 s into the trailing move
    EXPECT_LT(backFill->FillAmount(), 1.0f);
    EXPECT_GT(backFill->FillAmount(), 0.6f);

    // Now 0.45 s after the second blow, which covers both the wait and the move. The trailing bar
    // stands at 0.6 and its task has ended.
    RunSeconds(engine, 0.15f);
    EXPECT_FLOAT_EQ(backFill->FillAmount(), 0.6f);
    EXPECT_FALSE(life->FillTask.IsRunning());
}

TEST_F(PlayerLifeTest, TrailingBarGrowsBehindAHeal) {
    life->TakeDamage(50.0f);
    RunSeconds(engine, 0.5f);
    ASSERT_FLOAT_EQ(backFill->FillAmount(), 0.5f);

    // On a heal the front bar jumps ahead to 0.9 and the trailing bar climbs after it from 0.5,
    // the reverse of what a blow does.
    life->SetLife(90.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.9f);
    EXPECT_FLOAT_EQ(backFill->FillAmount(), 0.5f);
    RunSeconds(engine, 0.5f);
    EXPECT_FLOAT_EQ(backFill->FillAmount(), 0.9f);
}

TEST_F(PlayerLifeTest, FlashRisesHoldsAndFalls) {
    life->TakeDamage(10.0f);
    RunSeconds(engine, 0.1f);
    // Half of the rise is done after 0.1 s. One step of 1/12 comes on top because the flash writes
    // its first step during the blow itself, giving about 0.583.
    EXPECT_NEAR(Opacity(), 0.5f + 1.0f / 12, 0.02f);
    RunSeconds(engine, 0.2f);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    // 0.8 s after the blow the flash is on its way down, so the test asks for a value between the
    // ends. At 1.2 s it has to be over.
    RunSeconds(engine, 0.5f);  // the hold ends about 0.7 s after the blow
    EXPECT_LT(Opacity(), 1.0f);
    EXPECT_GT(Opacity(), 0.0f);
    EXPECT_FLOAT_EQ(Opacity(), HatOpacity());
    RunSeconds(engine, 0.4f);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    EXPECT_FALSE(life->DamageTask.IsRunning());
}

TEST_F(PlayerLifeTest, SecondBlowRestartsTheFlashFromItsCurrentValue) {
    life->TakeDamage(10.0f);
    RunSeconds(engine, 0.1f);
    const float before = Opacity();
    ASSERT_GT(before, 0.4f);
    life->TakeDamage(10.0f);  // the new flash writes its first step at once
    EXPECT_GT(Opacity(), before);
    // One step on from the current value, about 0.583 + 0.083 = 0.667. A flash that began again
    // from zero would show 0.083 and the character would flicker.
    EXPECT_NEAR(Opacity(), before + 1.0f / 12, 0.01f);
}

TEST_F(PlayerLifeTest, ZeroFlashTimesDoNotHang) {
    life->m_TimeToChangeColor = 0.0f;
    life->m_TimeToChangeColorBack = 0.0f;
    life->m_TimeWithColorChanged = 0.0f;
    life->TakeDamage(10.0f);
    // With no time to rise, full opacity is reached within the call, before a frame has run.
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    RunSeconds(engine, 0.2f);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    EXPECT_FALSE(life->DamageTask.IsRunning());
}

// The health bonus pair, wired before the first frame.
class PlayerLifeBonusTest : public playertest::PlayerLifeFixture {
protected:
    void Configure() override {
        // The amounts are factors on the maximum of 100: 1.2 makes 120 and 2.0 makes 200. Level 0
        // is 1.0, which changes nothing.
        run = &playertest::MakeRunUpgrade(engine, "HealthRun", {1.0f, 1.2f, 2.0f});
        bought = &playertest::MakePermanentUpgrade(engine, "HealthBought", {1.0f, 1.5f});
        for (int i = 0; i < boughtLevel; ++i) bought->Upgrade();
        life->m_HealthUpgrade = run;
        life->m_HealthUpgradePermanent = bought;
        // Three different scales, so the tests can see that the bar widens in x while y and z keep
        // their values.
        container->GetTransform().SetLocalScale(engine::vec3(1.0f, 2.0f, 3.0f));
    }

    int boughtLevel = 0;
    game::UpgradeDataPassive* run = nullptr;
    game::UpgradeDataPermanentPassive* bought = nullptr;
};

TEST_F(PlayerLifeBonusTest, HealthBonusAddsTheGainToLifeAndWidensTheBar) {
    Build();
    struct Step {
        float maxLife;
        float gain;
        // The bar widens by half of the added share: 120 of 100 gives 1 + 0.2 / 2 = 1.1, and 200
        // gives 1 + 1 / 2 = 1.5.
        float scaleX;
    } steps[] = {{120.0f, 20.0f, 1.1f}, {200.0f, 80.0f, 1.5f}};
    life->TakeDamage(30.0f);  // 70 of 100
    float expectedLife = 70.0f;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.maxLife);
        engine::LogCapture log;
        run->Upgrade();
        // Life grows by the points added to the maximum and is not refilled: 70 becomes 90 and
        // then 170, so the 30 points lost stay lost.
        expectedLife += s.gain;
        EXPECT_FLOAT_EQ(life->MaxLife(), s.maxLife);
        EXPECT_FLOAT_EQ(life->Life(), expectedLife);
        EXPECT_TRUE(HasLine(log, fmt::format("Life was increased by {}", s.gain)));
        const engine::vec3 scale = container->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, s.scaleX);
        EXPECT_FLOAT_EQ(scale.y, 2.0f);
        EXPECT_FLOAT_EQ(scale.z, 3.0f);
    }
}

TEST_F(PlayerLifeBonusTest, BoughtHealthCountsFromTheStart) {
    boughtLevel = 1;
    // The capture starts before Build because the bonus is applied, and logged, while the player
    // starts.
    engine::LogCapture log;
    Build();
    EXPECT_TRUE(HasLine(log, "Life was increased by 50"));
    EXPECT_FLOAT_EQ(life->OriginalMaxLife(), 100.0f);
    EXPECT_FLOAT_EQ(life->MaxLife(), 150.0f);
    EXPECT_FLOAT_EQ(life->Life(), 150.0f);
    EXPECT_FLOAT_EQ(container->GetTransform().LocalScale().x, 1.25f);

    // The parts above 1 are added together. Multiplying the factors would give 1.8 and a maximum
    // of 180.
    run->Upgrade();  // 1.2 + (1.5 - 1) = 1.7
    EXPECT_FLOAT_EQ(life->MaxLife(), 170.0f);
}

}  // namespace
