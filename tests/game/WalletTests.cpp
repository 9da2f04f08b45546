/*
 * Pins down wallet balances and the moment they reach the disk. Each test gets its own save
 * directory, and Start builds a new engine over that directory, which stands for restarting the
 * game. Settings::Current() gives the running game's values, while a fresh Settings(dir) reads
 * what has been saved, so comparing the two reveals a write still pending. Additions wait for the
 * end of a frame, a pause or the closing of the game; removals are written at once.
 */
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
#include "tests/support/CaseName.h"

using namespace engine;
using game::Currency;
namespace fs = std::filesystem;
using CoinWallet = game::Wallet<Currency>;

namespace {

class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        // The counter separates the tests within a process and the pid separates processes, so
        // parallel runs do not share a directory.
        static int counter = 0;
        dir = fs::temp_directory_path() / ("douse-wallet-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A process that had the same pid earlier may have left files behind, and a test has to
        // begin without a balance.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Start();
        // the event is process-wide: listen only for the length of the test
        subscription = CoinWallet::OnCurrencyUpdated.Subscribe([this] {
            ++updates;
            // Reads the saved file from inside the event. The default of -999 marks a key that is
            // not on disk yet, which a saved 0 could not be told from otherwise.
            onDiskAtUpdate.push_back(Settings(dir).GetFloat("Wallet.COIN", -999.0f));
        });
    }
    ~WalletTest() override {
        // The handler captures this, so it has to go before the members do. The engine is closed
        // before the directory is removed, because closing can still write coins.
        CoinWallet::OnCurrencyUpdated.Unsubscribe(subscription);
        engine.reset();
        fs::remove_all(dir);
    }
    void Start() {
        // The old engine must save and be gone before the new one loads. Assigning straight over
        // it would build the new one first.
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

// The amounts are exact in binary, so the sums can be compared with plain equality.
TEST_F(WalletTest, AmountsLiveUnroundedUnderTheCurrencysKey) {
    EXPECT_EQ(CoinWallet::SaveKey(Currency::COIN), "Wallet.COIN");
    CoinWallet::AddCurrency(Currency::COIN, 2.25f);
    CoinWallet::AddCurrency(Currency::COIN, 0.5f);
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), 2.75f);
    EXPECT_EQ(Settings::Current().GetFloat("Wallet.COIN"), 2.75f);
    CoinWallet::RemoveCurrency(Currency::COIN, 0.75f);
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), 2.0f);
}

// The wallet does not stop at zero: 2 - 5 leaves -3. Whether a purchase can be paid for is not
// decided here.
TEST_F(WalletTest, RemovingMoreThanTheBalanceLeavesANegativeAmount) {
    CoinWallet::AddCurrency(Currency::COIN, 2);
    CoinWallet::RemoveCurrency(Currency::COIN, 5);
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), -3.0f);
}

TEST_F(WalletTest, EveryChangeRaisesTheEventOnceARemovalAfterItIsOnDisk) {
    // Step by step on disk: adding 0 leaves the key missing, removing 0 writes 0, adding 10 stays
    // pending, removing 4 writes 10 - 4 = 6, and adding 1 leaves the 6 there while the balance is
    // 7. Amounts of zero raise the event too.
    CoinWallet::AddCurrency(Currency::COIN, 0);
    CoinWallet::RemoveCurrency(Currency::COIN, 0);
    CoinWallet::AddCurrency(Currency::COIN, 10);
    CoinWallet::RemoveCurrency(Currency::COIN, 4);
    CoinWallet::AddCurrency(Currency::COIN, 1);
    EXPECT_EQ(updates, 5);
    // an addition waits for the end of the frame; a purchase writes at once, and whatever came before it
    EXPECT_EQ(onDiskAtUpdate, (std::vector<float>{-999, 0, 0, 6, 6}));
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), 7.0f);
}

TEST_F(WalletTest, CoinsPickedUpInOneFrameAreWrittenOnceAtItsEnd) {
    // A starting count, so the checks below measure just the writes these frames cause.
    const uint64_t writes = Settings::Current().Writes();
    // Posted work runs inside RunFrame, which puts the additions in the middle of a frame, before
    // its closing write.
    engine->Post([this] {
        for (int coin = 0; coin < 50; ++coin) CoinWallet::AddCurrency(Currency::COIN, 1);
        EXPECT_EQ(Settings(dir).GetFloat("Wallet.COIN", -999.0f), -999.0f);
    });
    engine->RunFrame(1.0f / 60);
    EXPECT_EQ(Settings::Current().Writes(), writes + 1);
    EXPECT_EQ(Settings(dir).GetFloat("Wallet.COIN"), 50.0f);
    engine->RunFrame(1.0f / 60);  // a frame that earns nothing writes nothing
    EXPECT_EQ(Settings::Current().Writes(), writes + 1);
}

// What writes the coins earned outside a frame (the last ones before the player leaves).
struct KeepCase {
    const char* name;
    // Takes the pointer itself by reference, so that a case can destroy the engine.
    void (*then)(std::unique_ptr<Engine>& engine);
};

class WalletKeepTest : public WalletTest, public ::testing::WithParamInterface<KeepCase> {};

// The first check proves the coins are still unsaved, so the write must come from the case's own
// step. The last one reads from the directory because the engine may be gone by then.
TEST_P(WalletKeepTest, KeepsTheCoinsEarnedWhen) {
    CoinWallet::AddCurrency(Currency::COIN, 3);
    EXPECT_EQ(Settings(dir).GetFloat("Wallet.COIN", -999.0f), -999.0f);
    GetParam().then(engine);
    EXPECT_EQ(Settings(dir).GetFloat("Wallet.COIN"), 3.0f);
}

const KeepCase c_Keeps[] = {
    {"TheFrameEnds", [](std::unique_ptr<Engine>& engine) { engine->RunFrame(1.0f / 60); }},
    {"TheApplicationPauses", [](std::unique_ptr<Engine>& engine) { engine->SetApplicationPaused(true); }},
    {"TheGameCloses", [](std::unique_ptr<Engine>& engine) { engine.reset(); }},
};
INSTANTIATE_TEST_SUITE_P(Wallet, WalletKeepTest, ::testing::ValuesIn(c_Keeps), testsupport::CaseName());

// The second round shows that a loaded balance is added to and saved again, not merely displayed:
// 41.5 + 0.5 = 42.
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
    // Forgets the event from the first addition, so that the count covers the four calls below.
    updates = 0;
    LogCapture capture;
    CoinWallet::AddCurrency(Currency::COIN, std::nanf(""));
    CoinWallet::RemoveCurrency(Currency::COIN, -std::numeric_limits<float>::infinity());
    CoinWallet::AddCurrency(Currency::COIN, std::numeric_limits<float>::max());
    CoinWallet::AddCurrency(Currency::COIN, std::numeric_limits<float>::max());  // would overflow
    // NaN, infinity and the overflowing sum are each logged and refused; the first huge addition
    // is valid and raises the single event.
    EXPECT_EQ(capture.Count("[Wallet]"), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "COIN"));
    EXPECT_EQ(updates, 1);
    // Floats of this size lie so far apart that adding 5 changes nothing, so the sum is still the
    // largest finite float.
    EXPECT_EQ(CoinWallet::GetCurrency(Currency::COIN), 5.0f + std::numeric_limits<float>::max());
    // Loading again shows that the file with this extreme amount is still accepted and not set
    // aside.
    Start();
    EXPECT_TRUE(Settings::Current().QuarantinedFile().empty());
}

}  // namespace
