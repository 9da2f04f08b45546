#include <gtest/gtest.h>

#include <functional>

#include "game/Currency.h"
#include "game/Wallet.h"
#include "game/audio/GameSound.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/player/PlayerExperience.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "tests/game/content/ContentTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/SoundWatch.h"

namespace contenttest {
namespace {

using game::GameSound;

// Each of the run's sounds rings on what it tells the player, in the game scene as it is built.
class GameSoundsInPlayTest : public ContentFixture {
public:
    using ContentFixture::controller;
    using ContentFixture::life;
    using ContentFixture::RunFor;

    // The first living enemy that is (or is not) a fire patch; nullptr when there is none.
    game::EnemyBase* Enemy(bool firePatch) {
        for (const auto& ref : spawner()->EnemiesInGame()) {
            game::EnemyBase* enemy = ref.Get();
            if (enemy && !enemy->IsDead() && (dynamic_cast<game::EnemyFireTrail*>(enemy) != nullptr) == firePatch) return enemy;
        }
        return nullptr;
    }
    // Puts out the first living monster or fire patch; its departure comes after its death.
    void PutOutFirst(bool firePatch) {
        game::EnemyBase* enemy = Enemy(firePatch);
        ASSERT_NE(enemy, nullptr);
        enemy->TakeDamage(1.0e9f);
        RunFor(2.0f);
    }
    void LevelUp() {
        game::PlayerExperience& experience = *scene().FindComponents<game::PlayerExperience>(true).front();
        experience.m_Experience->SetValue(experience.m_Experience->Value() + 1.0e6f);
        Frames(1);
    }
    void Press(engine::Key key) {
        engine.GetInput().Feed().PressKey(key);
        Frames(1);
        engine.GetInput().Feed().ReleaseKey(key);
        Frames(1);
    }
};

struct SoundCase {
    const char* name;
    GameSound sound;
    std::function<void(GameSoundsInPlayTest&)> before;  // may be empty
    std::function<void(GameSoundsInPlayTest&)> action;
};

class GameSoundsCaseTest : public GameSoundsInPlayTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(GameSoundsCaseTest, TheEventPlaysItsSound) {
    const SoundCase& c = GetParam();
    StartRun();
    Disarm();  // nothing is put out but by the case itself
    RunFor(5.0f);
    if (c.before) c.before(*this);
    testsupport::SoundWatch watch(c.sound);
    ASSERT_EQ(watch.Playing(), 0u) << "it played before the event";
    c.action(*this);
    EXPECT_GE(watch.Playing(), 1u);
}

const SoundCase c_SoundCases[] = {
    {"HoseHitsAMonster", GameSound::Hose, nullptr,
     [](GameSoundsInPlayTest& t) {
         game::EnemyBase* enemy = t.Enemy(false);
         ASSERT_NE(enemy, nullptr);
         enemy->TakeDamage(0.01f);
     }},
    {"MonsterPutOut", GameSound::MonsterDoused, nullptr, [](GameSoundsInPlayTest& t) { t.PutOutFirst(false); }},
    {"FirePatchPutOut", GameSound::FireDoused, nullptr, [](GameSoundsInPlayTest& t) { t.PutOutFirst(true); }},
    {"CoinGained", GameSound::Coin, nullptr,
     [](GameSoundsInPlayTest&) { game::Wallet<game::Currency>::AddCurrency(game::Currency::COIN, 1.0f); }},
    {"LevelGained", GameSound::LevelUp, nullptr, [](GameSoundsInPlayTest& t) { t.LevelUp(); }},
    {"CardPicked", GameSound::CardPicked, [](GameSoundsInPlayTest& t) { t.LevelUp(); },
     [](GameSoundsInPlayTest& t) { t.Press(engine::Key::Digit1); }},
    {"FirefighterHurt", GameSound::Hurt, nullptr, [](GameSoundsInPlayTest& t) { t.life()->TakeDamage(1.0f); }},
    {"Victory", GameSound::Victory, nullptr, [](GameSoundsInPlayTest& t) { t.controller()->EndGame(true); }},
    {"Defeat", GameSound::Defeat, nullptr, [](GameSoundsInPlayTest& t) { t.controller()->EndGame(false); }},
};
INSTANTIATE_TEST_SUITE_P(Events, GameSoundsCaseTest, ::testing::ValuesIn(c_SoundCases), testsupport::CaseName());

// Coins spent in the shop are heard as the purchase, not as coins gained; a coin gained after it
// rings again, and a level the wallet cannot pay for is bought silently by nobody.
TEST_F(GameSoundsInPlayTest, ABuyInTheShopRingsThePurchaseAndNoCoin) {
    using Coins = game::Wallet<game::Currency>;
    LoadGame();
    Frames(3);  // the shop's rows are made a frame after the menu starts
    const auto rows = scene().FindComponents<game::UIPermanentUpgradeItem>(true);
    ASSERT_GE(rows.size(), 2u);
    {
        testsupport::SoundWatch purchase(GameSound::Purchase);
        ASSERT_FALSE(rows[0]->CanBuy());
        rows[0]->BuyUpgrade();
        EXPECT_EQ(purchase.Playing(), 0u) << "nothing was bought";
    }
    Coins::AddCurrency(game::Currency::COIN, 10000.0f);
    {
        testsupport::SoundWatch coin(GameSound::Coin);
        rows[0]->BuyUpgrade();
        ASSERT_EQ(rows[0]->Upgrade()->Level(), 1);
        EXPECT_EQ(coin.Playing(), 0u) << "the coins spent rang as coins gained";
    }
    {
        testsupport::SoundWatch purchase(GameSound::Purchase);
        rows[1]->BuyUpgrade();
        EXPECT_GE(purchase.Playing(), 1u);
    }
    testsupport::SoundWatch coin(GameSound::Coin);
    Coins::AddCurrency(game::Currency::COIN, 1.0f);
    EXPECT_GE(coin.Playing(), 1u);
}

}  // namespace
}  // namespace contenttest
