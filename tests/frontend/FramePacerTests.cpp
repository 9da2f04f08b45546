#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "frontend/FramePacer.h"
#include "tests/support/CaseName.h"

namespace frontend::testing {
namespace {

// Frames started within `span` seconds of a simulated clock when the k-th frame takes cost(k)
// seconds of work and the pacer's waits are slept exactly.
int FramesStartedWithin(FramePacer& pacer, double span, const std::function<double(int)>& cost) {
    double now = 0.0;
    int frames = 0;
    for (;;) {
        now += pacer.WaitBeforeFrame(now);
        if (now >= span - 1e-9) return frames;
        now += cost(frames++);
    }
}

struct PaceCase {
    const char* name;
    std::function<double(int)> costInPeriods;
    int framesInSixtyPeriods;
};

class FramePacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacing, FramesNeverComeFasterThanTheRate) {
    FramePacer pacer(60.0);
    const double period = pacer.Period();
    const auto& cost = GetParam().costInPeriods;
    EXPECT_EQ(FramesStartedWithin(pacer, 1.0, [&](int k) { return cost(k) * period; }), GetParam().framesInSixtyPeriods);
}

const PaceCase c_PaceCases[] = {
    {"FramesThatCostNothing", [](int) { return 0.0; }, 60},
    {"FramesOfHalfAPeriod", [](int) { return 0.5; }, 60},
    // a slow frame followed by a quick one keeps the schedule: the average stays at the rate
    {"SlowAndQuickFramesInTurn", [](int k) { return k % 2 ? 0.3 : 1.5; }, 60},
    // slower than the rate: nothing is waited, and no burst follows to catch up
    {"FramesOfTwoPeriods", [](int) { return 2.0; }, 30},
    {"FramesJustOverAPeriod", [](int) { return 1.1; }, 55},
};
INSTANTIATE_TEST_SUITE_P(Costs, FramePacing, ::testing::ValuesIn(c_PaceCases), testsupport::CaseName());

TEST(FramePacerTest, AfterAStallTheScheduleStartsAgainInsteadOfCatchingUp) {
    FramePacer pacer(60.0);
    const double period = pacer.Period();
    EXPECT_EQ(pacer.WaitBeforeFrame(0.0), 0.0);
    const double late = 10.0 * period;  // the frame took ten periods
    EXPECT_EQ(pacer.WaitBeforeFrame(late), 0.0);
    EXPECT_NEAR(pacer.WaitBeforeFrame(late), period, 1e-12) << "the next frame waits its full turn";
}

TEST(FramePacerTest, RestartLetsTheNextFrameGoAtOnce) {
    FramePacer pacer(60.0);
    pacer.WaitBeforeFrame(0.0);
    pacer.Restart();
    EXPECT_EQ(pacer.WaitBeforeFrame(0.001), 0.0);
}

struct RateCase {
    const char* name;
    double rate;
    double period;
};
class PacerRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(PacerRates, ARateThatIsNoRateCountsAsSixty) {
    FramePacer pacer(GetParam().rate);
    EXPECT_DOUBLE_EQ(pacer.Period(), GetParam().period);
}

const RateCase c_RateCases[] = {
    {"Sixty", 60.0, 1.0 / 60.0},
    {"HundredFortyFour", 144.0, 1.0 / 144.0},
    {"Zero", 0.0, 1.0 / 60.0},
    {"Negative", -30.0, 1.0 / 60.0},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 1.0 / 60.0},
};
INSTANTIATE_TEST_SUITE_P(Rates, PacerRates, ::testing::ValuesIn(c_RateCases), testsupport::CaseName());

}  // namespace
}  // namespace frontend::testing
