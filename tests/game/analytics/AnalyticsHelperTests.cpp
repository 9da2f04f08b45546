/*
 * Checks what the analytics helper sends by putting a recording service behind it. The fixture
 * installs a local service and keeps a pointer to it; the tests call the helper's static functions
 * and then read the recorded events back. Design events are compared by their full name, level
 * events by kind, level and attempt. The remaining tests cover the debug log and the zero padding
 * that the names are built with.
 */
#include "game/analytics/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/PlatformServices.h"

namespace {

using engine::AnalyticsEventKind;
using game::AnalyticsHelper;

class AnalyticsHelperTest : public ::testing::Test {
protected:
    AnalyticsHelperTest() {
        auto local = std::make_unique<engine::LocalAnalyticsService>("");
        // Taken before the move, since PlatformServices owns the service afterwards and the tests
        // still need to read from it.
        service = local.get();
        engine::PlatformServices::SetAnalytics(std::move(local));
    }

    // Reduces the recorded events to their names in order, so that one comparison covers content,
    // count and sequence.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : service->Events()) names.push_back(event.name);
        return names;
    }

    engine::Engine engine;
    engine::LocalAnalyticsService* service = nullptr;
};

// Names must match character for character, including the space in Frost Bomb. Runs and levels are
// padded to three digits, waves and power-up levels to two, and longer numbers keep their digits:
// run 1234 stays 1234 and wave 120 stays 120.
TEST_F(AnalyticsHelperTest, DesignEventsAreNamedAsTheDashboardsExpect) {
    struct Case {
        // Wrapping each call in a function without arguments lets helpers with different
        // parameters share one table.
        std::function<void()> send;
        const char* name;
    };
    const Case cases[] = {
        {[] { AnalyticsHelper::LevelFinished(12, 3); }, "RunFinished012:Level003"},
        {[] { AnalyticsHelper::LevelFinished(1234, 1); }, "RunFinished1234:Level001"},
        {[] { AnalyticsHelper::WaveStarted(10, 1); }, "Level010:WaveStarted01"},
        {[] { AnalyticsHelper::WaveStarted(1, 120); }, "Level001:WaveStarted120"},
        {[] { AnalyticsHelper::WaveInfinityStarted(2, 5); }, "Level002:WaveInifinityStarted05"},
        {[] { AnalyticsHelper::CharacterLevelUp(4, 7, "Sprinkler", 2); }, "Level004:CharacterLevel07:PowerUp_Sprinkler02"},
        {[] { AnalyticsHelper::Rescued(3, "Frost Bomb", 1); }, "Level003:Rescue:PowerUp_Frost Bomb01"},
        {[] { AnalyticsHelper::PowerUpOptions({{"Water Hose", 0}}); }, "PowerUps:Showed:PowerUp_Water Hose00"},
        {[] { AnalyticsHelper::PowerUpChosen("Speed", 15); }, "PowerUps:Chosen:PowerUp_Speed15"},
    };
    for (const Case& c : cases) {
        // Events pile up over the loop, so each case is measured from the count before it and must
        // add exactly one.
        const size_t before = service->Events().size();
        c.send();
        auto events = service->Events();
        // Stops the test on a wrong count, because back() would then not be this case's event.
        ASSERT_EQ(events.size(), before + 1) << c.name;
        EXPECT_EQ(events.back().kind, AnalyticsEventKind::Design);
        EXPECT_EQ(events.back().name, c.name);
    }
}

// The first number ends both names as Speed02; the second appears just in the by-order event, as
// Option07.
TEST_F(AnalyticsHelperTest, APurchaseSendsTwoEventsInOrder) {
    AnalyticsHelper::PermanentUpgradePurchased("Speed", 2, 7);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Upgrades:Purchased:Speed02", "Upgrades:ByOrder:Option07:Speed02"}));
}

TEST_F(AnalyticsHelperTest, OptionsSendOneEventEachInListOrderAndNoneForAnEmptyList) {
    // An empty list sends nothing, which also means that the names compared below come from the
    // second call alone.
    AnalyticsHelper::PowerUpOptions({});
    EXPECT_TRUE(service->Events().empty());
    AnalyticsHelper::PowerUpOptions({{"Water Hose", 0}, {"Bubble Shield", 3}});
    EXPECT_EQ(Names(), (std::vector<std::string>{"PowerUps:Showed:PowerUp_Water Hose00",
                                                 "PowerUps:Showed:PowerUp_Bubble Shield03"}));
}

TEST_F(AnalyticsHelperTest, LevelEventsGoToThePublisherWithLevelAndAttempt) {
    AnalyticsHelper::GameStarted();
    // The numbers 1 to 6 are all different, so swapped arguments or mixed-up events would be
    // noticed.
    AnalyticsHelper::LevelStarted(1, 2);
    AnalyticsHelper::LevelFailed(3, 4);
    AnalyticsHelper::LevelCompleted(5, 6);
    auto events = service->Events();
    // Must hold before indexing, since the checks below read events 0 to 3.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, AnalyticsEventKind::GameStarted);
    const std::tuple<AnalyticsEventKind, int, int> expected[] = {
        {AnalyticsEventKind::LevelStarted, 1, 2},
        {AnalyticsEventKind::LevelFailed, 3, 4},
        {AnalyticsEventKind::LevelCompleted, 5, 6},
    };
    for (size_t i = 0; i < 3; ++i) {
        // Event 0 is the game start, which is checked separately, so expected entry i belongs to
        // event i + 1.
        EXPECT_EQ(events[i + 1].kind, std::get<0>(expected[i]));
        EXPECT_EQ(events[i + 1].level, std::get<1>(expected[i]));
        EXPECT_EQ(events[i + 1].attempt, std::get<2>(expected[i]));
    }
}

TEST_F(AnalyticsHelperTest, WithDebugEveryReportIsLoggedFirst) {
    engine::LogCapture log;
    // Sent with debug off and expected to log nothing; the same capture then collects the lines
    // for the debug part.
    AnalyticsHelper::LevelStarted(1, 2);
    EXPECT_TRUE(log.Lines().empty());

    AnalyticsHelper::s_Debug = true;
    AnalyticsHelper::GameStarted();
    AnalyticsHelper::LevelStarted(1, 2);
    AnalyticsHelper::LevelFailed(12, 3);
    AnalyticsHelper::LevelCompleted(7, 15);
    AnalyticsHelper::WaveStarted(10, 1);
    // This one call accounts for the last two lines, one for each event it sends, so six calls
    // give seven lines.
    AnalyticsHelper::PermanentUpgradePurchased("Speed", 2, 7);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    // Comparing the whole list also fails on an extra line or a changed order. Attempts are padded
    // to two digits, as in Attempt02, and Attempt15 stays as it is.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[ANALYTICS] GameStarted",
                         "[ANALYTICS] LevelStarted:Level001:Attempt02",
                         "[ANALYTICS] LevelFailed:Level012:Attempt03",
                         "[ANALYTICS] LevelCompleted:Level007:Attempt15",
                         "[ANALYTICS] Level010:WaveStarted01",
                         "[ANALYTICS] Upgrades:Purchased:Speed02",
                         "[ANALYTICS] Upgrades:ByOrder:Option07:Speed02",
                     }));
}

// The second number is the least count of digits and does not include the sign: -7 with 3 gives
// -007, four characters long. Values that are already longer are not cut, so 1234 with 3 stays
// 1234.
TEST_F(AnalyticsHelperTest, PaddingCountsDigitsAndKeepsTheSignInFront) {
    const std::tuple<int, int, const char*> cases[] = {
        {7, 3, "007"}, {42, 3, "042"}, {1234, 3, "1234"}, {0, 3, "000"},
        {3, 2, "03"},  {15, 2, "15"},  {120, 2, "120"},   {-7, 3, "-007"},
    };
    for (auto [value, digits, text] : cases) EXPECT_EQ(AnalyticsHelper::Pad(value, digits), text) << value;
}

}  // namespace
