/*
 * Checks the life of a coin from drop to wallet: CurrencyDropper or the Drop helper takes it from
 * the pool, a touch by the player starts a one second flight, and its end banks the amount and
 * puts the coin back. Since coins are reused, several tests look at what a collection leaves
 * behind, namely the collider, the spin speed and the collecting state. The player is moved by
 * setting its position, and frames must run before a touch can register. Amounts are read from the
 * static Wallet.
 */
#include <gtest/gtest.h>

#include "../enemies/EnemyTestSupport.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/collectable/CollectableCoin.h"
#include "game/enemies/CurrencyDropper.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/utils/ParticlePoolObject.h"

namespace {

using enemytest::c_Frame;
using engine::vec3;
using game::CollectableCoin;
using game::Currency;
using Coins = game::Wallet<Currency>;

class CoinTest : public enemytest::EnemySceneFixture {
protected:
    CoinTest() {
        // Provides the player that coins are given when they are made. CoinWithoutPlayerTest
        // leaves this call out on purpose.
        BuildBindings();
        coin = RegisterCoin();
        // Both upgrades get a single level, and SetBonuses writes the value of that level before a
        // drop reads it.
        runBonus.m_Levels.resize(1);
        permanentBonus.m_Levels.resize(1);
        SetBonuses(1, 1);
        auto& dropperObject = scene().CreateObject("Dropper");
        dropper = &dropperObject.AddComponent<game::CurrencyDropper>();
        dropper->m_Coin = coin;
        dropper->m_CurrencyUpgrade = &runBonus;
        dropper->m_CurrencyUpgradePermanent = &permanentBonus;
        dropperObject.GetTransform().SetPosition(vec3(10, 0, 10));
        Frames(1);
    }

    void SetBonuses(float run, float permanent) {
        runBonus.m_Levels[0].m_Value = run;
        permanentBonus.m_Levels[0].m_Value = permanent;
    }
    // A coin lying at `position`, worth `amount`.
    CollectableCoin* Drop(vec3 position, float amount) {
        // The pool may hand out a coin that was used before, so both its amount and its position
        // are set anew.
        CollectableCoin* c = coin->GetFromPool()->GetComponent<CollectableCoin>();
        c->SetAmount(amount);
        c->GetTransform().SetPosition(position);
        return c;
    }
    void MovePlayerTo(vec3 position) { player->GetTransform().SetPosition(position); }

    CollectableCoin* coin = nullptr;
    game::CurrencyDropper* dropper = nullptr;
    game::UpgradeDataPassive runBonus{"CoinBonus"};
    game::UpgradeDataPermanentPassive permanentBonus{"CoinBonusPermanent"};
};

TEST_F(CoinTest, TheDropIsTheBonusGrownAmountInWholeCoinsEachCarryingAllOfIt) {
    struct Case {
        float amount;
        float run;
        float permanent;
        size_t coins;
        float each;
    };
    // The bonuses add their gains: 3 x (1 + 0.2 + 0.1) = 3.9, where multiplying them would give
    // 3.96. That makes three coins of 3.9 each, not a split of 1.3. A total of 0.5 still drops one
    // coin, while zero and negative amounts drop none.
    const Case cases[] = {
        {3, 1.2f, 1.1f, 3, 3.9f}, {0, 1.2f, 1.1f, 0, 0}, {0.5f, 1, 1, 1, 0.5f},
        {1, 1, 1, 1, 1},          {2, 0.5f, 1, 1, 1},    {-3, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Coins from the case before would be counted again, so they go back to the pool first.
        for (CollectableCoin* lying : CoinsOnTheFloor()) lying->ReturnToPool();
        SetBonuses(c.run, c.permanent);
        dropper->DropCurrency(Currency::COIN, c.amount);
        auto coins = CoinsOnTheFloor();
        ASSERT_EQ(coins.size(), c.coins) << c.amount << " x " << c.run << " / " << c.permanent;
        for (CollectableCoin* dropped : coins) {
            EXPECT_NEAR(dropped->Amount(), c.each, 1e-5f);
            EXPECT_EQ(dropped->GetGameObject().Name(), "Coin");
            // Coins appear one unit above the dropper and scatter by up to two units along x and
            // z.
            const vec3 offset = dropped->GetTransform().Position() - vec3(10, 0, 10);
            EXPECT_FLOAT_EQ(offset.y, 1);
            EXPECT_LE(std::abs(offset.x), 2.0f);
            EXPECT_LE(std::abs(offset.z), 2.0f);
        }
    }
}

TEST_F(CoinTest, DroppedCoinsComeThroughTheInjectingFactory) {
    dropper->DropCurrency(Currency::COIN, 1);
    auto coins = CoinsOnTheFloor();
    ASSERT_EQ(coins.size(), 1u);
    // A coin made without injection would have no player and could not be collected.
    EXPECT_EQ(coins[0]->m_Player.Get(), player);
}

TEST_F(CoinTest, ATouchedCoinFliesIntoThePlayerForOneSecondThenIsBanked) {
    CollectableCoin* c = Drop(vec3(4, 0, 0), 3.9f);
    Frames(2);
    EXPECT_FALSE(c->IsCollecting());
    MovePlayerTo(vec3(4, 0, 0.3f));
    Frames(1);
    ASSERT_TRUE(c->IsCollecting());
    MovePlayerTo(vec3(0, 0, 0));  // the flight follows the player
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), 0);
    // The collider is off during the flight and comes back on once the coin is returned.
    EXPECT_FALSE(c->m_Collider->Enabled());
    EXPECT_GT(c->m_RotationSpeed, 90 + 300) << "the spin speeds up during the flight";
    const vec3 halfway = c->GetTransform().Position();
    // The coin started at x = 4 and the player now stands at 0, so half of the flight time puts it
    // at 2.
    EXPECT_NEAR(halfway.x, 2, 0.1f);
    RunFor(0.5f);
    // Banking comes a frame after the flight ends, so the second half needs some extra frames.
    Frames(2);
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), 3.9f);
    EXPECT_FALSE(c->GetGameObject().ActiveSelf());
    EXPECT_TRUE(c->m_Collider->Enabled());
    EXPECT_FLOAT_EQ(c->m_RotationSpeed, 90);
}

TEST_F(CoinTest, TheFlightEndsOnThePlayerAndBanksInTheFrameAfter) {
    CollectableCoin* c = Drop(vec3(1, 0, 0), 1);
    MovePlayerTo(vec3(1, 0, 0));
    Frames(2);  // touch, then the first step of the flight
    ASSERT_TRUE(c->IsCollecting());
    MovePlayerTo(vec3(-5, 0, 2));
    int frames = 0;
    // The limit of 200 frames makes a coin that is never banked fail the test instead of hanging
    // it.
    while (c->GetGameObject().ActiveSelf() && frames < 200) {
        const vec3 before = c->GetTransform().Position();
        Frames(1);
        ++frames;
        // Only the frame in which the coin goes inactive is checked; `before` then holds its last
        // position in flight, which must be exactly the player's.
        if (c->GetGameObject().ActiveSelf()) continue;
        EXPECT_EQ(before, vec3(-5, 0, 2)) << "the last step put it on the player";
    }
    EXPECT_NEAR(frames * c_Frame, 1.0f + c_Frame, 2 * c_Frame);
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), 1);
}

TEST_F(CoinTest, OnlyThePlayersOwnObjectCollects) {
    auto& enemy = scene().CreateObject("Enemy");
    auto& enemyBody = enemy.AddComponent<engine::Rigidbody>();
    enemyBody.SetKinematic(true);
    enemy.AddComponent<engine::SphereCollider>(0.5f);
    enemy.GetTransform().SetPosition(vec3(-6, 0, 0));
    // A collider on a child of the player touches the second coin, while the player's own object
    // stays three units away.
    auto& hose = scene().CreateObject("Hose", &player->GetTransform());
    hose.AddComponent<engine::SphereCollider>(0.5f);
    hose.GetTransform().SetLocalPosition(vec3(0, 0, 3));

    CollectableCoin* byEnemy = Drop(vec3(-6, 0, 0), 1);
    CollectableCoin* byChild = Drop(vec3(0, 0, 3), 1);
    // Longer than a whole flight, so a collection started by mistake would also show up as money.
    RunFor(1.5f);
    EXPECT_FALSE(byEnemy->IsCollecting());
    EXPECT_FALSE(byChild->IsCollecting());
    EXPECT_TRUE(byEnemy->GetGameObject().ActiveSelf());
    EXPECT_TRUE(byChild->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), 0);
}

TEST_F(CoinTest, ACoinSpinsWhereItLiesAtItsSpeedAlsoWhilePaused) {
    CollectableCoin* c = Drop(vec3(6, 0, 6), 1);
    paused.SetValue(true);
    RunFor(1);
    // 90 degrees per second for one second is a quarter turn, and the pause does not hold it back.
    EXPECT_NEAR(engine::math::Yaw(c->GetTransform().Forward()), 90, 1.0f);
}

TEST_F(CoinTest, ACoinTakenAgainAfterACollectionSpinsAtItsSpeedAndCanBeCollectedAgain) {
    CollectableCoin* c = Drop(vec3(2, 0, 0), 2);
    MovePlayerTo(vec3(2, 0, 0));
    RunFor(1.2f);
    ASSERT_FALSE(c->GetGameObject().ActiveSelf());
    // The player steps away before the coin is dropped again, so that the second collection needs
    // a touch of its own.
    MovePlayerTo(vec3(0, 0, 0));
    CollectableCoin* again = Drop(vec3(-3, 0, 0), 5);
    EXPECT_EQ(again, c);
    EXPECT_FLOAT_EQ(again->m_RotationSpeed, 90);
    EXPECT_FALSE(again->IsCollecting());
    Frames(2);
    EXPECT_FALSE(again->IsCollecting());
    MovePlayerTo(vec3(-3, 0, 0));
    RunFor(1.2f);
    // 2 from the first collection and 5 from the second: the reused coin banks its new amount.
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), 7);
}

TEST_F(CoinTest, AFlightKeepsGoingWhileTheGameIsPaused) {
    CollectableCoin* c = Drop(vec3(2, 0, 0), 2);
    MovePlayerTo(vec3(2, 0, 0));
    Frames(2);
    paused.SetValue(true);
    RunFor(1.2f);
    EXPECT_FALSE(c->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), 2);
}

TEST_F(CoinTest, TwoTouchesInOneStepBankTheCoinOnce) {
    // a second collider on the player's own object touches the coin in the same step
    player->GetGameObject().AddComponent<engine::SphereCollider>(0.8f);
    CollectableCoin* c = Drop(vec3(5, 0, 0), 4);
    MovePlayerTo(vec3(5, 0, 0));
    RunFor(1.5f);
    EXPECT_FALSE(c->GetGameObject().ActiveSelf());
    // Banking once per touch would give 8.
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), 4);
}

TEST_F(CoinTest, AFlightCutShortByADeactivationLeavesTheCoinReadyForItsNextDrop) {
    CollectableCoin* c = Drop(vec3(2, 0, 0), 2);
    MovePlayerTo(vec3(2, 0, 0));
    RunFor(0.5f);
    ASSERT_TRUE(c->IsCollecting());
    c->ReturnToPool();
    EXPECT_FALSE(c->IsCollecting());
    EXPECT_TRUE(c->m_Collider->Enabled());
    EXPECT_FLOAT_EQ(c->m_RotationSpeed, 90);
    MovePlayerTo(vec3(0, 0, 0));
    // A flight that outlived the return would need only another half second, so it would have
    // banked by now.
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), 0);
    // Close enough to the player at the origin to be touched without a move. Only its new amount
    // of 3 may arrive, not the 2 of the flight that was cut short.
    CollectableCoin* again = Drop(vec3(0, 0, 0.2f), 3);
    ASSERT_EQ(again, c);
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), 3);
}

}  // namespace

namespace {

// A scene whose bindings lack the player: a coin says that nobody can collect it.
class CoinWithoutPlayerTest : public enemytest::EnemySceneFixture {};

TEST_F(CoinWithoutPlayerTest, SaysOnceThatNobodyCanCollectIt) {
    CollectableCoin* templ = RegisterCoin();
    // Capturing starts before the coin leaves the pool, so a message logged at that point would
    // count too.
    engine::LogCapture capture;
    templ->GetFromPool()->GetTransform().SetPosition(vec3(0));
    auto& walker = scene().CreateObject("Walker");
    walker.AddComponent<engine::Rigidbody>().SetKinematic(true);
    walker.AddComponent<engine::SphereCollider>(0.5f);
    // The walker touches the coin, leaves and touches it again. Two touches must still produce a
    // single message.
    for (float x : {0.2f, 5.0f, 0.2f}) {
        walker.GetTransform().SetPosition(vec3(x, 0, 0));
        enemytest::EnemySceneFixture::RunFor(0.1f);
    }
    EXPECT_EQ(capture.Count("[CollectableBase] Coin has no Player"), 1u);
}

}  // namespace
