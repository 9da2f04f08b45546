/*
 * Checks the arithmetic behind a balance report and the text it ends in. Fixed inputs go into the
 * interval, median and bin functions; hand-made runs pass through BalanceFigures::From, and the
 * resulting figures feed the targets, the summary line and the HTML page. No game is played here:
 * FixtureRun derives a run from its index, so the expected values can be worked out on paper. The
 * tests share no state and need no order. Several of them search for fragments of wording, so
 * rewording the report means changing them too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/BalanceReport.h"
#include "content/BalanceRun.h"
#include "content/BalanceStatistics.h"
#include "content/SvgChart.h"
#include "tests/support/CaseName.h"

namespace contenttest {
namespace {

namespace stats = content::BalanceStatistics;

// One row of the interval table: successes among trials, and the bounds they must give as
// fractions from 0 to 1, rounded to four decimals.
struct WilsonCase {
    const char* name;
    int successes;
    int trials;
    double low;
    double high;
};

class WilsonTest : public ::testing::TestWithParam<WilsonCase> {};

// reference figures worked out by hand from the score interval with z = 1.96
constexpr WilsonCase c_WilsonCases[] = {
    {"NoTrialKnowsNothing", 0, 0, 0.0, 1.0},
    {"NoSuccessInTenStillLeavesRoom", 0, 10, 0.0, 0.2775},
    {"AllTenStaysBelowOne", 10, 10, 0.7225, 1.0},
    {"HalfOfTen", 5, 10, 0.2366, 0.7634},
    {"HalfOfTwoHundred", 100, 200, 0.4314, 0.5686},
    {"OneInTwenty", 1, 20, 0.0089, 0.2361},
};

// With no trial the interval is the whole range. For 0 of 10 the upper bound is z² / (n + z²) =
// 3.8416 / 13.8416 = 0.2775, and 10 of 10 mirrors it with 1 - 0.2775 = 0.7225 as the lower one.
TEST_P(WilsonTest, MatchesTheScoreInterval) {
    const WilsonCase& c = GetParam();
    const stats::Interval interval = stats::Wilson(c.successes, c.trials);
    // Rounding the table to four decimals costs at most 0.00005, so this tolerance absorbs it and
    // still catches a different z.
    EXPECT_NEAR(interval.low, c.low, 5e-4);
    EXPECT_NEAR(interval.high, c.high, 5e-4);
}

INSTANTIATE_TEST_SUITE_P(Balance, WilsonTest, ::testing::ValuesIn(c_WilsonCases), testsupport::CaseName());

TEST(BalanceStatisticsTest, TheMedianIsTheMiddleOrTheMeanOfTheTwoMiddleOnes) {
    // An empty list gives an empty optional, not 0, which could pass for a real figure; callers
    // check before they dereference.
    EXPECT_FALSE(stats::Median({}).has_value());
    EXPECT_DOUBLE_EQ(*stats::Median({7.0}), 7.0);
    EXPECT_DOUBLE_EQ(*stats::Median({9.0, 1.0, 5.0}), 5.0);
    // The input need not be sorted: 4, 1, 3, 2 has 2 and 3 in the middle, and their mean is 2.5.
    EXPECT_DOUBLE_EQ(*stats::Median({4.0, 1.0, 3.0, 2.0}), 2.5);
}

TEST(BalanceStatisticsTest, BinsCoverEveryListFromARoundStartAndCountEachValueOnce) {
    const std::vector<double> won = {181.0, 199.9, 200.0};
    const std::vector<double> lost = {45.0, 119.99};
    // Both lists get the same bins, so their columns can stand side by side. The lowest value of
    // the two, 45, is rounded down to a multiple of the width, which gives the start of 40.
    const stats::Bins bins = stats::Bins::Covering({won, lost}, 20.0);
    EXPECT_DOUBLE_EQ(bins.start, 40.0);
    // A bin holds its lower edge but not its upper one: 40 to 200 makes 160 / 20 = 8 bins, and 200
    // itself needs a ninth.
    EXPECT_EQ(bins.count, 9);  // 40-60 ... 200-220: the highest value opens the last bin
    const std::vector<int> wonCounts = bins.Tally(won);
    const std::vector<int> lostCounts = bins.Tally(lost);
    // The bin is the whole part of (value - start) / width: 181 gives 7.05 and 199.9 gives 7.995,
    // both bin 7, while 200 gives exactly 8.
    EXPECT_EQ(wonCounts, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 2, 1}));
    EXPECT_EQ(lostCounts, (std::vector<int>{1, 0, 0, 1, 0, 0, 0, 0, 0}));
    // nothing falls outside, nothing counts twice
    EXPECT_EQ(bins.Tally({39.9, 220.0}), std::vector<int>(9, 0));
    // Lists without a single value still yield one bin, so the count is not zero even then.
    EXPECT_EQ(stats::Bins::Covering({{}, {}}, 5.0).count, 1);
}

TEST(BalanceStatisticsTest, BinWidthsAreRound) {
    // The range divided by the wanted number of bins is rounded up to a round width: 300 / 12 = 25
    // becomes 50, and below 30 / 14 = 2.14 becomes 5.
    EXPECT_DOUBLE_EQ(stats::RoundBinWidth(0.0, 300.0, 12, 1.0), 50.0);
    EXPECT_DOUBLE_EQ(stats::RoundBinWidth(10.0, 40.0, 14, 1.0), 5.0);
    EXPECT_DOUBLE_EQ(stats::RoundBinWidth(0.0, 3.0, 12, 1.0), 1.0);
    // A range of zero would give bins of zero width; the last argument is the smallest width and
    // steps in, as it does for 3 / 12 = 0.25 above.
    EXPECT_DOUBLE_EQ(stats::RoundBinWidth(5.0, 5.0, 12, 1.0), 1.0);
}

TEST(BalanceReportTest, EscapingLeavesNoMarkupAndKeepsTheText) {
    // The ampersand must not be replaced after the other characters, or the entities just written
    // would be escaped a second time. Quotes are covered because a name may end up inside an
    // attribute.
    EXPECT_EQ(content::EscapeHtml("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;");
    EXPECT_EQ(content::EscapeHtml("plain 42 %"), "plain 42 %");
}

// Builds a run whose figures follow from its index: run 2 gets seed 12, 5 waves and level-ups at
// 12, 42 and 62 s. The gaps between level-ups are 30 and 20 s whatever the index.
content::BalanceRun FixtureRun(int index, content::RunSummary::Result result, float time,
                        std::vector<content::RunSummary::Weapon> weapons,
                        std::vector<content::RunSummary::Choice> choices = {}) {
    content::BalanceRun run;
    run.run = index;
    run.seed = 10 + static_cast<uint64_t>(index);
    run.summary.result = result;
    run.summary.runTime = time;
    run.summary.waves = 3 + index;
    run.summary.levelUpTimes = {10.0f + index, 40.0f + index, 60.0f + index};
    run.summary.weapons = std::move(weapons);
    run.summary.choices = std::move(choices);
    return run;
}

TEST(BalanceReportTest, ARunGoesThroughItsJsonLineUnchanged) {
    content::BalanceRun run = FixtureRun(2, content::RunSummary::Result::Defeat, 83.07f, {{"hose", 2, 812.25f, 40}},
                                  {{5.48f, {"UpgradeRange", "UpgradeWeaponSprinkler"}, "UpgradeRange"}});
    const std::string line = run.ToJsonLine();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The float nearest to 83.07 is not exactly 83.07, so the writer has to shorten it; the comma
    // in the searched text proves that no stray digits follow.
    EXPECT_NE(line.find("\"time\":83.07,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"death_wave\":5,"), std::string::npos) << line;
    std::string problem;
    const auto back = content::BalanceRun::FromJsonLine(line, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->ToJsonLine(), line);
    EXPECT_EQ(back->summary.choices.at(0).offered, run.summary.choices[0].offered);

    content::BalanceRun failed;
    failed.run = 4;
    failed.seed = 14;
    failed.failure = "crashed: killed by signal 11";
    const auto failedBack = content::BalanceRun::FromJsonLine(failed.ToJsonLine(), problem);
    ASSERT_TRUE(failedBack) << problem;
    EXPECT_EQ(failedBack->failure, failed.failure);
    // Valid JSON is not enough: a line that lacks the other fields is refused, not filled up with
    // defaults.
    EXPECT_FALSE(content::BalanceRun::FromJsonLine("{\"run\":1}", problem));
}

TEST(BalanceReportTest, FiguresCountWinsTimesDeathWavesSharesAndPicks) {
    using Result = content::RunSummary::Result;
    std::vector<content::BalanceRun> runs = {
        // the hose alone: its damage counts overall, not where it had company
        FixtureRun(0, Result::Defeat, 60.0f, {{"hose", 1, 1000.0f, 10}}, {{5.0f, {"A", "B"}, "A"}}),
        FixtureRun(1, Result::Victory, 200.0f, {{"hose", 3, 300.0f, 5}, {"bomb", 1, 100.0f, 2}}, {{5.0f, {"A", "C"}, "C"}}),
        FixtureRun(2, Result::Victory, 210.0f, {{"hose", 3, 100.0f, 5}, {"bomb", 1, 100.0f, 2}}, {{5.0f, {"B", "C", "A"}, "C"}}),
    };
    // A failed run counts among the runs but not among those played, so the win rate is 2 of 3 and
    // not 2 of 4.
    content::BalanceRun failed;
    failed.run = 3;
    failed.failure = "hung: stopped after 600 s";
    runs.push_back(failed);

    const content::BalanceFigures f = content::BalanceFigures::From(runs);
    EXPECT_EQ(f.runs, 4);
    EXPECT_EQ(f.played, 3);
    EXPECT_EQ(f.victories, 2);
    EXPECT_NEAR(f.winRate, 2.0 / 3.0, 1e-9);
    ASSERT_EQ(f.failures.size(), 1u);
    EXPECT_EQ(f.wonTimes, (std::vector<double>{200.0, 210.0}));
    EXPECT_EQ(f.deathWaves, (std::map<int, int>{{3, 1}}));
    EXPECT_EQ(f.firstLevelUps, (std::vector<double>{10.0, 11.0, 12.0}));
    // Three level-ups leave two gaps, so three runs give six; the first is 40 - 10 = 30.
    EXPECT_EQ(f.levelUpGaps.size(), 6u);
    EXPECT_DOUBLE_EQ(f.levelUpGaps.front(), 30.0);

    ASSERT_EQ(f.weapons.size(), 2u);
    EXPECT_EQ(f.weapons[0].name, "hose");
    EXPECT_NEAR(f.weapons[0].share, 1400.0 / 1600.0, 1e-9);
    EXPECT_EQ(f.weapons[0].runsWithOthers, 2);
    // Run 0 is left out, since a lone weapon has the whole damage by default. In the other two the
    // hose did 300 + 100 of 600.
    EXPECT_NEAR(f.weapons[0].shareWithOthers, 400.0 / 600.0, 1e-9);
    EXPECT_NEAR(f.weapons[1].shareWithOthers, 200.0 / 600.0, 1e-9);
    // The strongest weapon's share in each run with company: 300 of 400, then 100 of 200.
    EXPECT_EQ(f.leadingShares, (std::vector<double>{0.75, 0.5}));

    EXPECT_EQ(f.choices, 3);
    ASSERT_EQ(f.cards.size(), 3u);
    EXPECT_EQ(f.cards[0].name, "A");
    EXPECT_EQ(f.cards[0].offered, 3);
    EXPECT_EQ(f.cards[0].picked, 1);
    EXPECT_EQ(f.cards[2].name, "C");
    EXPECT_EQ(f.cards[2].picked, 2);

    content::BalanceSettings settings;
    settings.runs = 4;
    settings.policy = "random";
    const auto targets = content::BalanceReport::Targets(settings, f);
    const auto share = std::find_if(targets.begin(), targets.end(),
                                    [](const auto& t) { return t.goal.find("60 %") != std::string::npos; });
    ASSERT_NE(share, targets.end());
    EXPECT_EQ(share->met, false) << share->figure;  // the hose took two thirds with company
    const auto cards = std::find_if(targets.begin(), targets.end(),
                                    [](const auto& t) { return t.goal.find("2 %") != std::string::npos; });
    ASSERT_NE(cards, targets.end());
    // B was shown twice and never taken
    EXPECT_EQ(cards->met, false) << cards->figure;
    EXPECT_EQ(cards->figure, "least picked: B 0.0 %");
    // The median of 60, 200 and 210 is 200, and the gaps, three of 20 and three of 30, have their
    // median at 25. The interval is the one for 2 wins in 3 played runs.
    EXPECT_EQ(content::BalanceReport::SummaryLine(settings, f),
              "stage 1, 4 runs, policy random: win rate 66.7 % (95 % interval 20.8-93.9 %), median run time 200.00 s, "
              "median time between level-ups 25.00 s, 1 runs failed");
}

TEST(BalanceReportTest, ThePageEscapesEveryNameAndHoldsNothingFromElsewhere) {
    using Result = content::RunSummary::Result;
    const std::vector<content::BalanceRun> runs = {
        FixtureRun(0, Result::Victory, 190.0f, {{"<b>hose</b>", 1, 10.0f, 1}}, {{1.0f, {"Card&<i>"}, "Card&<i>"}}),
    };
    content::BalanceSettings settings;
    settings.runs = 1;
    settings.permanent = "Permanent\"Odd\"=1";
    const std::string html = content::BalanceReport::Html(settings, content::BalanceFigures::From(runs));
    EXPECT_EQ(html.find("<b>hose"), std::string::npos);
    EXPECT_EQ(html.find("<i>"), std::string::npos);
    // The escaped form is looked for as well, because a page that dropped the name altogether
    // would pass the checks above.
    EXPECT_NE(html.find("&lt;b&gt;hose&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(html.find("Card&amp;&lt;i&gt;"), std::string::npos);
    EXPECT_NE(html.find("Permanent&quot;Odd&quot;=1"), std::string::npos);
    EXPECT_NE(html.find("<svg"), std::string::npos);
    for (const char* outside : {"<script", "http://", "https://", "@import", "url("}) {
        // the SVG namespace is a name, not a fetch
        std::string rest = html;
        // 34 is the length of the searched attribute with its closing quote, so its neighbours
        // stay whole. Without this step the namespace would count as an outside address.
        for (size_t at; (at = rest.find("xmlns=\"http://www.w3.org/2000/svg\"")) != std::string::npos;) rest.erase(at, 34);
        EXPECT_EQ(rest.find(outside), std::string::npos) << outside;
    }
}

// Cards show the titles the player reads on them; a card without one keeps its name, and two
// cards that show the same title keep their names beside it.
TEST(BalanceReportTest, CardsAreNamedByTheirTitles) {
    using Result = content::RunSummary::Result;
    const std::vector<content::BalanceRun> runs = {
        FixtureRun(0, Result::Victory, 190.0f, {{"hose", 1, 10.0f, 1}},
                   {{1.0f, {"UpgradeWeaponBubble", "UpgradeA", "UpgradeB", "UpgradeUntitled"}, "UpgradeWeaponBubble"}}),
    };
    const content::BalanceFigures f = content::BalanceFigures::From(runs);
    content::BalanceSettings settings;
    settings.policy = "random";
    settings.cardTitles = {{"UpgradeWeaponBubble", "Bubble Shield"}, {"UpgradeA", "Twin"}, {"UpgradeB", "Twin"}};
    EXPECT_EQ(content::BalanceReport::CardLabel(settings, f, "UpgradeWeaponBubble"), "Bubble Shield");
    EXPECT_EQ(content::BalanceReport::CardLabel(settings, f, "UpgradeA"), "Twin (UpgradeA)");
    EXPECT_EQ(content::BalanceReport::CardLabel(settings, f, "UpgradeUntitled"), "UpgradeUntitled");

    const std::string html = content::BalanceReport::Html(settings, f);
    EXPECT_NE(html.find("Bubble Shield"), std::string::npos);
    EXPECT_EQ(html.find("UpgradeWeaponBubble"), std::string::npos);
    const auto targets = content::BalanceReport::Targets(settings, f);
    const auto cards = std::find_if(targets.begin(), targets.end(),
                                    [](const auto& t) { return t.goal.find("2 %") != std::string::npos; });
    ASSERT_NE(cards, targets.end());
    // Three cards were offered once and never taken; the tie goes to UpgradeA, which comes first
    // both in the offer and by name.
    EXPECT_EQ(cards->figure, "least picked: Twin (UpgradeA) 0.0 %");
}

// One run far beyond the rest once drew the others into a single column: the columns now end
// at the 95th percentile and the tail shares a last one.
TEST(BalanceReportTest, ALongTailSharesALastColumnAndLeavesTheOthersTheirBins) {
    using Result = content::RunSummary::Result;
    std::vector<content::BalanceRun> runs;
    // These 19 runs last 200 to 218 s, and the twentieth, added below, is the top 5 % and so lies
    // beyond the 95th percentile.
    for (int i = 0; i < 19; ++i) runs.push_back(FixtureRun(i, Result::Victory, 200.0f + static_cast<float>(i), {}, {}));
    runs.push_back(FixtureRun(19, Result::Victory, 2000.0f, {}, {}));
    content::BalanceSettings settings;
    settings.runs = static_cast<int>(runs.size());
    const std::string html = content::BalanceReport::Html(settings, content::BalanceFigures::From(runs));
    const size_t chart = html.find("run time in seconds");
    ASSERT_NE(chart, std::string::npos);
    // Over a spread of 18 s a bin can be 2 s wide; counting the run at 2000 s would stretch the
    // range to 1800 s and widen the bins with it.
    EXPECT_NE(html.find("(bins of 2,"), std::string::npos) << "the 19 close runs keep bins of their own size";
    EXPECT_NE(html.find("220+</text>"), std::string::npos) << "the far run sits in the last column";
    EXPECT_EQ(html.find(">1000</text>"), std::string::npos) << "no empty columns run out to the far run";
}

}  // namespace
}  // namespace contenttest
