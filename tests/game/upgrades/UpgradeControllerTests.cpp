/*
 * Tests the upgrade controller in two parts. DrawOptions() is called directly with a seeded
 * generator, to check which upgrades may be offered and how often. The rest runs a scene:
 * ShowUpgrades() draws the options, pauses the game and opens the screen; a pick raises the level,
 * calls back, resumes the game and, if requests are queued, starts a one-second wait before the
 * next is shown. The end of the run closes all this down, and a request with nothing to offer or
 * no screen must not leave the game paused.
 */
#include "game/upgrades/UpgradeController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Settings.h"
#include "game/core/GameController.h"
#include "tests/game/upgrades/ChoiceFixture.h"
#include "tests/support/CaseName.h"

namespace choicetest {
namespace {

using game::UpgradeDataBase;

// ---- the draw ----

struct Candidate {
    int weight;
    bool maxed;
};

struct DrawCase {
    const char* name;
    std::vector<Candidate> candidates;
    std::vector<int> listed;  // positions of `candidates` in the list handed over, repeats allowed
    int asked;
    size_t expected;          // options in every draw
    std::set<int> neverShown; // positions that never come
};

// The expected size is the smaller of the number asked for and the number of different candidates
// below their maximum with a weight above 0. NegativeWeightIsNeverShown asks for 2 but has one
// such candidate, so 1; AnUpgradeListedTwiceIsOfferedOnce asks for 3 and has two, so 2.
const DrawCase c_DrawCases[] = {
    {"TwoOfThree", {{1, false}, {1, false}, {2, false}}, {0, 1, 2}, 2, 2, {}},
    {"TwoCandidatesThreeAsked", {{1, false}, {1, false}}, {0, 1}, 3, 2, {}},
    {"MaxedIsNeverShownWhateverItsWeight", {{50, true}, {1, false}, {1, false}}, {0, 1, 2}, 2, 2, {0}},
    {"WeightZeroIsNeverShown", {{0, false}, {1, false}, {1, false}}, {0, 1, 2}, 3, 2, {0}},
    {"NegativeWeightIsNeverShown", {{-4, false}, {3, false}}, {0, 1}, 2, 1, {0}},
    {"EveryCandidateMaxed", {{1, true}, {1, true}}, {0, 1}, 2, 0, {0, 1}},
    {"NoWeightAnywhere", {{0, false}, {0, false}}, {0, 1}, 2, 0, {0, 1}},
    {"AnUpgradeListedTwiceIsOfferedOnce", {{1, false}, {1, false}}, {0, 0, 0, 1}, 3, 2, {}},
    {"NoneAsked", {{1, false}, {1, false}}, {0, 1}, 0, 0, {0, 1}},
    {"EmptyList", {}, {}, 2, 0, {}},
};

class DrawOptionsTest : public ChoiceFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawOptionsTest, OffersDifferentUpgradesThatCanStillRise) {
    const DrawCase& c = GetParam();
    std::vector<game::UpgradeDataPassive*> made;
    for (size_t i = 0; i < c.candidates.size(); ++i) {
        std::string name = "U";  // (a literal + a temporary string trips a false overlap warning of g++ 12)
        name += std::to_string(i);
        game::UpgradeDataPassive& upgrade = Upgrade(name, 2, c.candidates[i].weight);
        // Made with two levels above 0, so two raises reach the maximum.
        if (c.candidates[i].maxed) {
            upgrade.Upgrade();
            upgrade.Upgrade();
        }
        made.push_back(&upgrade);
    }
    std::vector<UpgradeDataBase*> list;
    for (int position : c.listed) list.push_back(made[static_cast<size_t>(position)]);
    // The fixed seed makes the 200 draws the same in each run, so a failure can be repeated.
    engine::Random random(11);
    for (int draw = 0; draw < 200; ++draw) {
        const std::vector<UpgradeDataBase*> options = game::UpgradeController::DrawOptions(list, c.asked, random);
        ASSERT_EQ(options.size(), c.expected);
        const std::set<UpgradeDataBase*> distinct(options.begin(), options.end());
        EXPECT_EQ(distinct.size(), options.size()) << "an upgrade was offered twice";
        for (int position : c.neverShown) EXPECT_FALSE(distinct.count(made[static_cast<size_t>(position)]));
    }
}

INSTANTIATE_TEST_SUITE_P(Draws, DrawOptionsTest, ::testing::ValuesIn(c_DrawCases), testsupport::CaseName());

class DrawWeightsTest : public ChoiceFixture {};

TEST_F(DrawWeightsTest, EachDrawPicksInProportionToTheWeightsLeft) {
    UpgradeDataBase* light1 = &Upgrade("Light1", 3, 1);
    UpgradeDataBase* light2 = &Upgrade("Light2", 3, 1);
    UpgradeDataBase* heavy = &Upgrade("Heavy", 3, 2);
    const std::vector<UpgradeDataBase*> list = {light1, light2, heavy};
    engine::Random random(5);
    constexpr int c_Draws = 6000;
    std::map<UpgradeDataBase*, int> first, second;
    for (int i = 0; i < c_Draws; ++i) {
        const auto options = game::UpgradeController::DrawOptions(list, 2, random);
        ++first[options[0]];
        ++second[options[1]];
    }
    // first: 2/4 heavy, 1/4 each light; second: the heavy one follows a light first 2/3 of the time
    EXPECT_NEAR(first[heavy] / double(c_Draws), 0.5, 0.02);
    EXPECT_NEAR(first[light1] / double(c_Draws), 0.25, 0.02);
    EXPECT_NEAR(second[heavy] / double(c_Draws), 0.5 * 2.0 / 3.0, 0.02);
    // Light1 comes second after the heavy one half the time with an even chance (0.25), and after
    // the other light a quarter of the time with weight 1 against 2 (0.083), about 0.333 in all.
    // Over 6000 draws the standard deviation is about 0.006, so 0.02 leaves room for chance.
    EXPECT_NEAR(second[light1] / double(c_Draws), 0.25 + 0.25 * 1.0 / 3.0, 0.02);
}

// ---- the choice on screen ----

class UpgradeControllerTest : public ChoiceFixture {
protected:
    // Makes the upgrades but leaves Load() to the test, which may first change levels or set the
    // controller's fields.
    void SetUp() override {
        a = &Upgrade("Alpha");
        b = &Upgrade("Beta");
        c = &Upgrade("Gamma");
        all = {a, b, c};
    }
    game::UpgradeDataPassive* a = nullptr;
    game::UpgradeDataPassive* b = nullptr;
    game::UpgradeDataPassive* c = nullptr;
    std::vector<UpgradeDataBase*> all;
};

TEST_F(UpgradeControllerTest, AChoicePausesTheGameAndThePickRaisesTheLevelReportsItAndResumes) {
    Load();
    std::vector<std::pair<UpgradeDataBase*, int>> chosen;
    // The level is read inside the callback, so the pair records whether the raise had already
    // happened.
    controller->ShowUpgrades(all, 3, [&](UpgradeDataBase* upgrade) { chosen.emplace_back(upgrade, upgrade->Level()); });
    EXPECT_TRUE(paused->Value());
    EXPECT_TRUE(controller->IsShowing());
    ASSERT_EQ(Shown().size(), 3u);
    const std::vector<UpgradeDataBase*> options = Shown();
    // The whole event list is compared, so this also proves that nothing besides one event per
    // shown card, in card order, was reported before the pick.
    EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"PowerUps:Showed:PowerUp_" + options[0]->Title() + "00",
                                                          "PowerUps:Showed:PowerUp_" + options[1]->Title() + "00",
                                                          "PowerUps:Showed:PowerUp_" + options[2]->Title() + "00"}));
    Frames(5);
    EXPECT_TRUE(paused->Value()) << "the choice waits for the player";

    Pick(b);
    EXPECT_FALSE(paused->Value());
    EXPECT_FALSE(controller->IsShowing());
    EXPECT_EQ(b->Level(), 1);
    EXPECT_EQ(a->Level(), 0);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, b);
    EXPECT_EQ(chosen[0].second, 1) << "the callback comes after the level rose";
    // picked for the first time: its level before the pick, 0
    EXPECT_EQ(AnalyticsNames().back(), "PowerUps:Chosen:PowerUp_Beta00");
    // Cleared after the pick, so a later choice can't call back the old requester.
    EXPECT_EQ(controller->OnUpgradeChosen, nullptr);
}

TEST_F(UpgradeControllerTest, RequestsWhileAChoiceIsShownComeOneSecondAfterEachPick) {
    Load();
    std::vector<int> callbacks;
    // No count is passed here, and two cards appear; with the first choice open, requests 2 and 3
    // go to the queue.
    for (int request = 1; request <= 3; ++request)
        controller->ShowUpgrades(all, [&callbacks, request](UpgradeDataBase*) { callbacks.push_back(request); });
    EXPECT_EQ(controller->UpgradeQueue.size(), 2u) << "the first shows, the others wait";
    EXPECT_EQ(Shown().size(), 2u);

    for (int request = 1; request <= 3; ++request) {
        SCOPED_TRACE(request);
        ASSERT_TRUE(controller->IsShowing());
        EXPECT_TRUE(paused->Value());
        Pick(Shown()[0]);
        EXPECT_EQ(callbacks.back(), request);
        EXPECT_FALSE(paused->Value());
        if (request == 3) break;
        EXPECT_TRUE(controller->IsWaiting());
        // 0.9 s is still inside the one-second wait; the 0.15 s further down makes 1.05 s, past
        // it.
        RunFor(0.9f);
        EXPECT_FALSE(controller->IsShowing()) << "the game runs for a second first";
        EXPECT_FALSE(paused->Value());
        RunFor(0.15f);
    }
    EXPECT_EQ(callbacks, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(controller->UpgradeQueue.empty());
    RunFor(1.5f);
    EXPECT_FALSE(controller->IsShowing());
    EXPECT_FALSE(paused->Value());
}

TEST_F(UpgradeControllerTest, AQueuedChoiceIsDrawnWhenItIsShownAgainstTheLevelsThen) {
    game::UpgradeDataPassive& single = Upgrade("Single", 1);
    Load();
    controller->ShowUpgrades({&single}, 1);
    // Both are below their maximum when this is queued, so options drawn now would hold Single as
    // well; drawn after the pick, Alpha alone is left.
    controller->ShowUpgrades({&single, a}, 2);
    Pick(&single);
    RunFor(1.1f);
    ASSERT_TRUE(controller->IsShowing());
    EXPECT_EQ(Shown(), (std::vector<UpgradeDataBase*>{a})) << "the one-level upgrade is at its maximum now";
}

TEST_F(UpgradeControllerTest, ARequestDuringTheWaitShowsAtOnceAndTheWaitingOneQueuesAgain) {
    Load();
    std::vector<int> callbacks;
    controller->ShowUpgrades(all, [&](UpgradeDataBase*) { callbacks.push_back(1); });
    controller->ShowUpgrades(all, [&](UpgradeDataBase*) { callbacks.push_back(2); });
    Pick(Shown()[0]);
    RunFor(0.5f);
    controller->ShowUpgrades(all, [&](UpgradeDataBase*) { callbacks.push_back(3); });
    EXPECT_TRUE(controller->IsShowing()) << "nothing is on screen during the wait";
    // At 0.5 + 0.6 = 1.1 s after the pick the second request has come due, found the third on
    // screen and gone back to the queue. It then needs another full wait after the next pick,
    // hence the order 1, 3, 2.
    RunFor(0.6f);  // the wait ends while the third is shown
    EXPECT_EQ(controller->UpgradeQueue.size(), 1u);
    Pick(Shown()[0]);
    RunFor(1.05f);
    ASSERT_TRUE(controller->IsShowing());
    Pick(Shown()[0]);
    EXPECT_EQ(callbacks, (std::vector<int>{1, 3, 2}));
}

TEST_F(UpgradeControllerTest, AChoiceWithNothingToOfferIsSkippedAndTheGameGoesOn) {
    game::UpgradeDataPassive& maxed = Upgrade("Maxed", 1);
    maxed.Upgrade();
    Load();
    engine::LogCapture log;
    bool called = false;
    controller->ShowUpgrades({&maxed}, [&](UpgradeDataBase*) { called = true; });
    EXPECT_FALSE(paused->Value());
    EXPECT_FALSE(controller->IsShowing());
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No upgrade can be offered"));
    EXPECT_TRUE(analytics->Events().empty());

    // one left behind in the queue is still shown
    controller->ShowUpgrades(all);
    controller->ShowUpgrades({&maxed});
    controller->ShowUpgrades(all);
    // The pick starts the wait for the empty request; skipping that one starts a new one-second
    // wait, so the last choice appears about 2 s after the pick, not 1.
    Pick(Shown()[0]);
    RunFor(1.05f);
    EXPECT_FALSE(controller->IsShowing()) << "the empty one is skipped";
    RunFor(1.05f);
    EXPECT_TRUE(controller->IsShowing()) << "the one after it still comes";
}

TEST_F(UpgradeControllerTest, TheSceneStartsWithEveryRunUpgradeAtLevelZeroAndBoughtOnesKept) {
    // Stored under the upgrade's name before the upgrade is made, so that it counts as bought up
    // to level 2.
    engine::Settings::Current().SetInt("Bought", 2);
    auto& bought = upgradetest::MakePermanentUpgrade(engine, "Bought", {1.0f, 1.1f, 1.2f, 1.3f});
    a->Upgrade();
    a->Upgrade();
    c->Upgrade();
    engine::LogCapture log;
    // The list mixes run upgrades, a bought one and a null entry: the null is passed over, and the
    // bought one is reported and left at its level.
    Load([&](game::UpgradeController& upgrades) { upgrades.m_AllUpgrades = {a, b, c, &bought, nullptr}; });
    EXPECT_EQ(a->Level(), 0);
    EXPECT_EQ(c->Level(), 0);
    EXPECT_EQ(bought.Level(), 2) << "a bought level is the player's for good";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bought keeps its level in stored settings"));
}

TEST_F(UpgradeControllerTest, TheRunsEndClosesTheChoiceAndDropsTheWaitingOnes) {
    game::GameController* run = nullptr;
    // The run is created in this callback because m_GameController has to be set before the
    // controller wakes.
    Load([&](game::UpgradeController& upgrades) {
        run = &upgrades.GetScene().CreateObject("Run").AddComponent<game::GameController>();
        run->m_GamePaused = paused;
        upgrades.m_GameController = run;
    });
    Frames(1);
    run->StartGame();
    bool called = false;
    controller->ShowUpgrades(all, [&](UpgradeDataBase*) { called = true; });
    controller->ShowUpgrades(all);
    ASSERT_TRUE(controller->IsShowing());

    engine::LogCapture log;
    // Closing the choice here must not resume the game as a pick does: the end of the run keeps
    // the pause.
    run->EndGame(true);
    EXPECT_FALSE(controller->IsShowing());
    EXPECT_TRUE(controller->UpgradeQueue.empty());
    EXPECT_TRUE(paused->Value()) << "the run's end holds the game";
    controller->ShowUpgrades(all);
    // Longer than the one-second wait, so a request that was queued instead of dropped would show
    // up.
    RunFor(1.5f);
    EXPECT_FALSE(controller->IsShowing());
    EXPECT_TRUE(paused->Value());
    EXPECT_FALSE(called);
    EXPECT_EQ(a->Level() + b->Level() + c->Level(), 0);
}

TEST_F(UpgradeControllerTest, WithoutAChoiceScreenNothingPausesAndItIsReported) {
    // The capture starts before Load(), so a report made while the scene wakes is caught as well
    // as one made by the request.
    engine::LogCapture log;
    Load([](game::UpgradeController& upgrades) { upgrades.m_UpgradeUI = nullptr; });
    controller->ShowUpgrades(all);
    EXPECT_FALSE(paused->Value()) << "nobody could pick: the run would stand still for good";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no m_UpgradeUI"));
}

}  // namespace
}  // namespace choicetest
