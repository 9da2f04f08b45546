/*
 * Checks how a shield and a revive stand between a blow and the player's life. The tests send
 * damage through the player's life, then read the outcome from the shield, from the life that is
 * left and from the number of burst objects in the scene. Build() has to run first, because the
 * pointers the tests use stay null until Configure has filled them in. After that a test either
 * takes the shield or buys revive levels, and time moves only when frames are run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/utils/PoolableComponent.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/weapons/PlayerRevive.h"
#include "game/weapons/PlayerShield.h"
#include "tests/game/player/PlayerLifeFixture.h"
#include "tests/game/upgrades/UpgradeTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/SoundWatch.h"

namespace {

using playertest::c_Frame;
using playertest::RunSeconds;

// Stands in for the burst's and the blast's areas and effects: counts the ones placed.
class Placed : public game::PoolableComponent {};

// The firefighter of the life tests with a bubble shield under it (a table of "not had", 10 life
// with a recharge of 2 s, and 15 life) with its model, its bar and a burst from the pool, and the
// revive with a bought upgrade of 0, 1 and 2 revives.
class ShieldTest : public playertest::PlayerLifeFixture {
protected:
    // The shield and the revive share the one "Burst" template for their damage area and their
    // effect. A burst bubble and a revive therefore each add two Placed components, and the count
    // alone can't tell which of them did it.
    void Configure() override {
        bubble = &engine.Assets().Create<game::UpgradeDataWeaponBubble>("Bubble");
        game::UpgradeDataWeaponBubble::UpgradeItem none, first, second;
        first.m_HP = 10.0f;
        first.m_Cooldown = 2.0f;
        first.m_Damage = 5.0f;
        // Copied once the recharge and damage are set, so the second level differs from the first
        // in its life alone: 15 against 10, the 5 that the level-up test expects to be added.
        second = first;
        second.m_HP = 15.0f;
        bubble->m_Levels = {none, first, second};
        revives = &upgradetest::MakePermanentUpgrade(engine, "Revives", {0.0f, 1.0f, 2.0f});
        engine.GetResources().RegisterTemplate("Burst", [](engine::GameObject& root) { root.AddComponent<Placed>(); });
        auto* burst = engine.GetResources().Load<Placed>("Burst");

        engine::Scene& scene = *engine.ActiveScene();
        shieldObject = &scene.CreateObject("Shield", &player->GetTransform());
        model = &scene.CreateObject("Bubble", &shieldObject->GetTransform());
        model->SetActive(false);
        bar = &engine::RectTransform::Create(scene, "ShieldBar", &canvas->GetTransform()).GetGameObject();
        barFill = &engine::RectTransform::Create(scene, "Fill", &bar->GetTransform()).GetGameObject().AddComponent<engine::Image>();
        shield = &shieldObject->AddComponent<game::PlayerShield>();
        shield->m_Model = model;
        shield->m_ShieldBar = bar;
        shield->m_ShieldFill = barFill;
        shield->m_Upgrade = bubble;
        shield->m_GamePaused = paused;
        shield->m_ExplosionAOEDamage = burst;
        shield->m_ExplosionParticle = burst;
        revive = &player->AddComponent<game::PlayerRevive>();
        revive->m_ReviveUpgradePermanent = revives;
        revive->m_ReviveDamageAOE = burst;
        revive->m_ReviveFX = burst;
    }

    // Needs the objects made in Configure, so it comes after Build(). The level goes up while the
    // object is hidden, so the shield finds level 1 in place when it is shown.
    void TakeTheShield() {
        // as the unlocker does: the object is hidden at level 0 and shown at the first level
        shieldObject->SetActive(false);
        bubble->Upgrade();
        shieldObject->SetActive(true);
    }

    // Counts what is in the scene now, not what came since the last call, so expected numbers add
    // up within a test: 2 after one revive, 4 after the second.
    size_t PlacedCount() { return engine.ActiveScene()->FindComponents<Placed>().size(); }

    game::UpgradeDataWeaponBubble* bubble = nullptr;
    game::UpgradeDataPermanentPassive* revives = nullptr;
    engine::GameObject* shieldObject = nullptr;
    engine::GameObject* model = nullptr;
    engine::GameObject* bar = nullptr;
    engine::Image* barFill = nullptr;
    game::PlayerShield* shield = nullptr;
    game::PlayerRevive* revive = nullptr;
};

TEST_F(ShieldTest, ABlowLargerThanTheBubbleBurstsItAndNothingReachesThePlayer) {
    Build();
    TakeTheShield();
    ASSERT_TRUE(shield->IsUp());
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_TRUE(bar->ActiveSelf());
    int blowsSeen = 0;
    // The lambda holds a reference to the counter, so the counter is declared before the
    // subscription and outlives it.
    engine::Subscription seen = life->OnTakeDamage.Connect([&blowsSeen] { ++blowsSeen; });
    life->TakeDamage(4.0f);
    EXPECT_FLOAT_EQ(shield->Life(), 6.0f);
    // 6 life is left in the bubble, so 19 of these 25 are surplus. The check below expects the
    // player to stay at 100, not to drop to 81.
    life->TakeDamage(25.0f);
    EXPECT_FLOAT_EQ(life->Life(), 100.0f) << "the blow that burst the bubble is not passed on";
    EXPECT_EQ(blowsSeen, 2) << "the screen still flashes at each blow";
    EXPECT_FALSE(shield->IsUp());
    EXPECT_FALSE(model->ActiveSelf());
    // An upper bound, not zero: 10 life over 2 s is 5 a second, so a step of a sixtieth of a
    // second already gives back about 0.083.
    EXPECT_LT(shield->Life(), 0.1f) << "burst, and its recharge has taken its first step";
    EXPECT_EQ(PlacedCount(), 2u) << "its area and its particles";
    EXPECT_TRUE(shield->IsRecharging());
    life->TakeDamage(7.0f);
    EXPECT_FLOAT_EQ(life->Life(), 93.0f) << "while it recharges the player takes the blows";
}

// The first blow leaves the bubble 6 of its 10 life and the second exceeds that, so the two counts
// separate a blow absorbed from a burst.
TEST_F(ShieldTest, TheBurstPlaysItsSoundAndABlowTheBubbleTakesDoesNot) {
    Build();
    TakeTheShield();
    testsupport::SoundWatch burst(game::GameSound::ShieldBurst);
    life->TakeDamage(4.0f);
    EXPECT_EQ(burst.Playing(), 0u) << "the bubble held";
    life->TakeDamage(25.0f);
    EXPECT_EQ(burst.Playing(), 1u);
}

TEST_F(ShieldTest, TheRechargeRefillsLinearlyStandsStillUnderThePauseAndRaisesTheBubbleAgain) {
    Build();
    TakeTheShield();
    life->TakeDamage(50.0f);
    RunSeconds(engine, 1.0f);
    // 10 life in 2 s makes 5 after 1 s. The tolerance of 0.2 leaves room for a couple of frames
    // more or less.
    EXPECT_NEAR(shield->Life(), 5.0f, 0.2f) << "half of the 2 s recharge";
    paused->SetValue(true);
    const float held = shield->Life();
    // Longer than the 1 s of recharge still to go, so a recharge that ran on under the pause would
    // have raised the bubble by now.
    RunSeconds(engine, 3.0f);
    EXPECT_FLOAT_EQ(shield->Life(), held);
    EXPECT_FALSE(shield->IsUp());
    paused->SetValue(false);
    // The remaining 1 s and a little more, so the bubble is full and up again without a new level
    // being taken.
    RunSeconds(engine, 1.1f);
    EXPECT_TRUE(shield->IsUp());
    EXPECT_FLOAT_EQ(shield->Life(), 10.0f);
    EXPECT_TRUE(model->ActiveSelf());
    life->TakeDamage(3.0f);
    EXPECT_FLOAT_EQ(life->Life(), 100.0f);
}

TEST_F(ShieldTest, ALevelTakenWhileItStandsAddsTheDifferenceAndWidensTheBar) {
    Build();
    TakeTheShield();
    life->TakeDamage(4.0f);
    bubble->Upgrade();
    // 10 - 4 leaves 6, and the new level adds 15 - 10 = 5, which makes 11. The damage already
    // taken is kept; the level does not refill the bubble.
    EXPECT_FLOAT_EQ(shield->Life(), 11.0f);
    EXPECT_FLOAT_EQ(shield->MaxLife(), 15.0f);
    EXPECT_FLOAT_EQ(shield->OriginalMaxLife(), 10.0f);
    // The bar does not widen in proportion to the life, which would give 15 / 10 = 1.5.
    EXPECT_FLOAT_EQ(bar->GetTransform().LocalScale().x, 1.2f);
}

TEST_F(ShieldTest, TheFirefightersDeathTakesTheBubbleDownForGood) {
    Build();
    TakeTheShield();
    // This blow only bursts the bubble and the player keeps 100 life. The next one arrives during
    // the recharge, so it reaches the player and kills.
    life->TakeDamage(50.0f);
    life->TakeDamage(200.0f);
    ASSERT_TRUE(life->IsDead());
    // Longer than the 2 s recharge, so a recharge that outlived the player would show the bubble
    // again here.
    RunSeconds(engine, 3.0f);
    EXPECT_FALSE(shield->IsUp());
    EXPECT_FALSE(model->ActiveSelf());
}

struct ReviveCase {
    std::string name;
    int bought;          // revive levels bought: 0, 1 or 2 revives
    int deathsRevived;   // deaths that bring the player back
};

// ShieldTest already brings in the gtest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second one.
class ReviveTest : public ShieldTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveTest, EachReviveBringsThePlayerBackAtHalfLifeWithABlastAndTheNextDeathEndsTheRun) {
    const ReviveCase& c = GetParam();
    Build();
    for (int i = 0; i < c.bought; ++i) revives->Upgrade();
    // Raised after the levels are bought, so the number of revives is settled by the time the run
    // starts.
    controller->OnGameStarted.Raise();
    int deaths = 0;
    engine::Subscription died = life->OnDied.Connect([&deaths] { ++deaths; });
    for (int revived = 0; revived < c.deathsRevived; ++revived) {
        life->TakeDamage(1000.0f);
        EXPECT_FALSE(life->IsDead()) << "death " << revived + 1;
        // Half of the full 100, whatever was left before: the second revive starts from 40 and
        // still ends at 50.
        EXPECT_FLOAT_EQ(life->Life(), 50.0f);
        EXPECT_EQ(PlacedCount(), static_cast<size_t>(2 * (revived + 1))) << "the blast and the effect";
        EXPECT_EQ(deaths, 0);
        // the revived player takes damage normally
        life->TakeDamage(10.0f);
        EXPECT_FLOAT_EQ(life->Life(), 40.0f);
        engine.RunFrame(c_Frame);
    }
    EXPECT_EQ(revive->ReviveCounter(), c.deathsRevived);
    // With no revive bought the loop above is skipped, so this also checks that level 0 leaves no
    // interceptor behind.
    EXPECT_FALSE(life->HasDeathInterceptor());
    life->TakeDamage(1000.0f);
    EXPECT_TRUE(life->IsDead());
    EXPECT_EQ(deaths, 1);
}

const ReviveCase c_ReviveCases[] = {
    {"NoneBought", 0, 0},
    {"One", 1, 1},
    {"Two", 2, 2},
};
INSTANTIATE_TEST_SUITE_P(Revives, ReviveTest, ::testing::ValuesIn(c_ReviveCases), testsupport::CaseName());

}  // namespace
