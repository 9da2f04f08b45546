/*
 * Checks how a coin balance becomes text and how a label keeps in step with the shared wallet. The
 * fixture puts the label and the counter on one object; the tests change the wallet, directly or
 * through the counter, and read the label back. The scene runs one frame before the first check.
 */
#include <gtest/gtest.h>

#include "../enemies/EnemyTestSupport.h"
#include "engine/ui/TextLabel.h"
#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/ui/UICoin.h"

namespace {

using game::Currency;
using game::UICoin;
using Coins = game::Wallet<Currency>;

TEST(UICoinFormat, ShowsTheWholePartWithAtLeastFourDigits) {
    struct Case {
        float coins;
        const char* shown;
    };
    // Fractions are rounded down, not toward zero: 42.99 shows 42, but -0.5 shows -1. The padding
    // counts digits without the sign, hence "-0001".
    for (Case c : {Case{0, "0000"}, Case{42, "0042"}, Case{42.99f, "0042"}, Case{3.9f, "0003"}, Case{12345, "12345"},
                   Case{9999.5f, "9999"}, Case{-5, "-0005"}, Case{-0.5f, "-0001"}}) {
        EXPECT_EQ(UICoin::Format(c.coins), c.shown) << c.coins;
    }
}

class UICoinTest : public enemytest::EnemySceneFixture {
protected:
    UICoinTest() {
        auto& object = scene().CreateObject("CoinCounter");
        label = &object.AddComponent<engine::TextLabel>();
        counter = &object.AddComponent<UICoin>();
        counter->m_Label = label;
    }
    engine::TextLabel* label = nullptr;
    UICoin* counter = nullptr;
};

TEST_F(UICoinTest, ShowsTheWalletBeforeTheFirstFrameAndFollowsItsChanges) {
    Frames(1);
    EXPECT_EQ(label->Text(), "0000");
    Coins::AddCurrency(Currency::COIN, 42);
    EXPECT_EQ(label->Text(), "0042");
    // The wallet keeps the fraction that the label drops: 42 + 3.9 = 45.9 shows 0045, and 5 more
    // make 50.9, shown as 0050.
    Coins::AddCurrency(Currency::COIN, 3.9f);
    EXPECT_EQ(label->Text(), "0045");
    counter->AddCoins(5);
    EXPECT_EQ(label->Text(), "0050");
    EXPECT_FLOAT_EQ(Coins::GetCurrency(Currency::COIN), 50.9f);
}

TEST_F(UICoinTest, StopsListeningWhenDestroyed) {
    Frames(1);
    const size_t listeners = Coins::OnCurrencyUpdated.SubscriberCount();
    scene().Destroy(&counter->GetGameObject());
    Frames(1);
    EXPECT_EQ(Coins::OnCurrencyUpdated.SubscriberCount(), listeners - 1);
    Coins::AddCurrency(Currency::COIN, 1);  // must not touch the destroyed label
}

}  // namespace
