#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/Currency.h"
#include "game/Wallet.h"

using namespace engine;
using game::Currency;
namespace fs = std::filesystem;
using CoinWallet = game::Wallet<Currency>;

namespace {

class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        static int counter = 0;
        dir = fs::temp_directory_path() / ("douse-wallet-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Start();
        // the event is process-wide: listen only for the length of the test
        subscription = CoinWallet::OnCurrencyUpdated.Subscribe([this] {
            ++updates;
            onDiskAtUpdate.push_back(Settings(dir).GetFloat("Wallet.COIN", -999.0f));
        });
    }
    ~WalletTest() override {
        CoinWallet::OnCurrencyUpdated.Unsubscribe(subscription);
        engine.reset();
        fs::remove_all(dir);
    }
    void Start() {
        engine.reset();
        EngineConfig config;
        config.saveDirectory = dir;
        engine = std::make_unique<Engine>(config);
    }

    fs::path dir;
    std::unique_ptr<Engine> engine;
    SubscriptionId subscription = 0;
    int updates = 0;
    std::vector<float> onDiskAtUpdate;
};

TEST_F(WalletTest, AFreshInstallHasNoCoins) { EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), 0.0f); }

TEST_F(WalletTest, AmountsLiveUnroundedUnderTheCurrencysKey) {
    EXPECT_EQ(CoinWallet::SaveKey(Currency::COIN), "Wallet.COIN");
    CoinWallet::AddCurrency(Currency::COIN, 2.25f);
    CoinWallet::AddCurrency(Currency::COIN, 0.5f);
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), 2.75f);
    EXPECT_EQ(Settings::Current().GetFloat("Wallet.COIN"), 2.75f);
    CoinWallet::RemoveCurrency(Currency::COIN, 0.75f);
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), 2.0f);
}

TEST_F(WalletTest, RemovingMoreThanTheBalanceLeavesANegativeAmount) {
    CoinWallet::AddCurrency(Currency::COIN, 2);
    CoinWallet::RemoveCurrency(Currency::COIN, 5);
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), -3.0f);
}

TEST_F(WalletTest, EveryChangeRaisesTheEventOnceAfterItIsOnDisk) {
    CoinWallet::AddCurrency(Currency::COIN, 0);
    CoinWallet::RemoveCurrency(Currency::COIN, 0);
    CoinWallet::AddCurrency(Currency::COIN, 10);
    CoinWallet::RemoveCurrency(Currency::COIN, 4);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(onDiskAtUpdate, (std::vector<float>{0, 0, 10, 6}));
}

TEST_F(WalletTest, TheAmountSurvivesARestart) {
    CoinWallet::AddCurrency(Currency::COIN, 41.5f);
    Start();
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), 41.5f);
    CoinWallet::AddCurrency(Currency::COIN, 0.5f);
    Start();
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), 42.0f);
}

TEST_F(WalletTest, AnAmountThatIsNotANumberIsRefusedAndTheBalanceKept) {
    CoinWallet::AddCurrency(Currency::COIN, 5);
    updates = 0;
    LogCapture capture;
    CoinWallet::AddCurrency(Currency::COIN, std::nanf(""));
    CoinWallet::RemoveCurrency(Currency::COIN, -std::numeric_limits<float>::infinity());
    CoinWallet::AddCurrency(Currency::COIN, std::numeric_limits<float>::max());
    CoinWallet::AddCurrency(Currency::COIN, std::numeric_limits<float>::max());  // would overflow
    EXPECT_EQ(capture.Count("[Wallet]"), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "COIN"));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), 5.0f + std::numeric_limits<float>::max());
    Start();
    EXPECT_TRUE(Settings::Current().QuarantinedFile().empty());
}

}  // namespace
