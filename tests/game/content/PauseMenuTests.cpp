/*
 * Drives the pause panel by keys, gamepad, button and direct calls, and checks who holds the game
 * still. The panel and an upgrade choice can be open together, and the clock may run again only
 * when both are done, so the tests look at the game's pause flag and the engine's clock
 * separately. The screen stack decides which of the open screens gets the input. Further tests
 * follow giving up through to the file of runs, and the layout of the panel at several interface
 * scales.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/RunStatisticsKeeper.h"
#include "content/ui/PauseScreen.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStack.h"
#include "game/data/BoolVariable.h"
#include "game/ui/GamepadFocus.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "tests/game/content/ContentTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/EventSpy.h"

namespace contenttest {
namespace {

// The shipped game scene with its pause panel, driven by hand.
class PauseMenuTest : public ContentFixture {
protected:
    // Looks the menu up again on each call, so it also works after the scene has changed. It needs
    // a loaded scene with one pause menu in it.
    game::PauseMenu& menu() {
        const std::vector<game::PauseMenu*> found = scene().FindComponents<game::PauseMenu>(true);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
    game::UpgradeController& upgrades() { return *container().TryResolve<game::UpgradeController>(); }
    bool ClockPaused() { return engine.Clock().Paused(); }
    // The flag in the game's data is not the same as the clock: picking a card clears the flag
    // while an open panel keeps the clock paused.
    bool FlagSet() { return installed.data->game.gamePaused->Value(); }
    engine::Canvas* Top() { return scene().GetSystem<engine::ScreenStack>().Top(); }
    // The stack has no top when no screen is open, so the pointer is tested before its name is
    // read.
    bool PanelOnTop() {
        engine::Canvas* top = Top();
        return top && top->GetGameObject().Name() == "PausePanel";
    }
    // One frame runs with the key down, so the game has reacted when the call returns. No frame
    // follows the release; a test that needs one steps it itself.
    void Press(engine::Key key) {
        engine.GetInput().Feed().PressKey(key);
        Frames(1);
        engine.GetInput().Feed().ReleaseKey(key);
    }
    // Opens the cards directly with the passive upgrades, so no level has to be gained first. The
    // frame lets the screen come up before it is checked.
    void ShowAChoice() {
        upgrades().ShowUpgrades(upgrades().NormalUpgrades());
        Frames(1);
        ASSERT_TRUE(upgrades().IsShowing());
    }
    // The spawner's time moves with gameplay, so an unchanged value over several frames proves
    // that the game really stands still, beyond what the pause state claims.
    float ScheduleClock() { return spawner()->GameTime(); }
};

TEST_F(PauseMenuTest, ThePanelOpensOnlyWhileARunIsPlayed) {
    LoadGame();
    menu().Open();
    EXPECT_FALSE(menu().IsOpen()) << "before the run starts";
    PressPlay();
    RunFor(1.1f);
    menu().Open();
    EXPECT_TRUE(menu().IsOpen());
    // The panel is closed before the run ends, so the last Open is a new attempt and its refusal
    // can be seen.
    menu().Resume();
    controller()->EndGame(true);
    menu().Open();
    EXPECT_FALSE(menu().IsOpen()) << "after the run ended";
}

struct OpenCase {
    const char* name;
    engine::Key key;
};

// Runs the same test once for each key in the list below, on the pause fixture.
class PauseKeyTest : public PauseMenuTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(PauseKeyTest, OpensHoldsTheGameAndResumesWithTheSameKey) {
    StartRun();
    Press(GetParam().key);
    ASSERT_TRUE(menu().IsOpen());
    EXPECT_TRUE(PanelOnTop());
    EXPECT_TRUE(ClockPaused());
    // Read after the panel has opened, so frames before the pause do not blur the comparison. The
    // same value then serves to show that time moves on after resuming.
    const float clock = ScheduleClock();
    Frames(30);
    EXPECT_FLOAT_EQ(ScheduleClock(), clock) << "gameplay time stands still under the panel";
    Press(GetParam().key);
    EXPECT_FALSE(menu().IsOpen());
    EXPECT_FALSE(ClockPaused());
    Frames(30);
    EXPECT_GT(ScheduleClock(), clock);
}

const std::vector<OpenCase> c_OpenKeys = {
    {"Escape", engine::Key::Escape}, {"P", engine::Key::P}, {"GamepadStart", engine::Key::PadStart}};
INSTANTIATE_TEST_SUITE_P(Keys, PauseKeyTest, ::testing::ValuesIn(c_OpenKeys), testsupport::CaseName());

TEST_F(PauseMenuTest, EscapeInTheSettingsStepsBackToThePanel) {
    StartRun();
    menu().Open();
    menu().OpenSettings();
    ASSERT_TRUE(menu().IsSettingsOpen());
    EXPECT_EQ(Top()->GetGameObject().Name(), content::SettingsScreen::c_Name);
    // One press closes one layer. The settings lie on top, so they take the key and the panel
    // below stays open.
    Press(engine::Key::Escape);
    EXPECT_FALSE(menu().IsSettingsOpen());
    EXPECT_TRUE(menu().IsOpen());
    EXPECT_TRUE(PanelOnTop());
}

TEST_F(PauseMenuTest, FocusLostDuringAChoiceOpensThePanelAndResumingLeavesTheChoicePaused) {
    StartRun();
    ShowAChoice();
    // Both calls come without a frame between them, and the panel must be open right after the
    // second one.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    ASSERT_TRUE(menu().IsOpen()) << "coming back shows the panel";
    EXPECT_TRUE(PanelOnTop());

    // the choice's keys do nothing under the panel
    Press(engine::Key::Digit1);
    EXPECT_TRUE(upgrades().IsShowing());

    menu().Resume();
    EXPECT_TRUE(upgrades().IsShowing());
    // Resume gives up the panel's own hold and leaves the flag alone, because the choice that set
    // it is still open.
    EXPECT_TRUE(FlagSet());
    EXPECT_TRUE(ClockPaused()) << "the choice still holds the game";
    const float clock = ScheduleClock();
    Frames(10);
    EXPECT_FLOAT_EQ(ScheduleClock(), clock);

    Press(engine::Key::Digit1);
    EXPECT_FALSE(upgrades().IsShowing());
    EXPECT_FALSE(ClockPaused());
}

TEST_F(PauseMenuTest, AChoicePickedOrComingUpUnderThePanelDoesNotResumeTheGame) {
    StartRun();
    menu().Open();
    ShowAChoice();
    EXPECT_TRUE(PanelOnTop()) << "the choice waits under the panel";
    // a pick reaching the choice by any way clears the flag; the panel still holds the clock
    upgrades().m_UpgradeUI->CardsInScreenOrder().front()->Select();
    EXPECT_FALSE(FlagSet());
    EXPECT_TRUE(ClockPaused());
    const float clock = ScheduleClock();
    Frames(10);
    EXPECT_FLOAT_EQ(ScheduleClock(), clock);
    // With the choice already made, the panel is the last holder, so closing it lets the clock
    // run.
    menu().Resume();
    EXPECT_FALSE(ClockPaused());
}

TEST_F(PauseMenuTest, GivingUpEndsTheRunOnceAsADefeat) {
    StartRun();
    game::GameController& run = *controller();
    // Subscribed before giving up, so the count covers every later attempt to end the run.
    testsupport::EventSpy<bool> ended(run.OnGameEnded);
    menu().Open();
    menu().GiveUp();
    EXPECT_FALSE(menu().IsOpen());
    ASSERT_EQ(ended.Count(), 1u);
    EXPECT_FALSE(ended.Arg<0>());
    // The run has ended, so a second give-up, an attempt to open the panel and a direct EndGame
    // must all be without effect. The count below stays at 1.
    menu().GiveUp();
    menu().Open();
    EXPECT_FALSE(menu().IsOpen());
    run.EndGame(false);
    EXPECT_EQ(ended.Count(), 1u);
    // Ending the run from the panel must also release the panel's hold, or time would stay stopped
    // after the defeat.
    EXPECT_FALSE(engine.Clock().Held());
}

TEST_F(PauseMenuTest, GivingUpWritesTheRunToTheRunsFileOnce) {
    StartRun();
    const std::vector<content::RunStatisticsKeeper*> keepers = scene().FindComponents<content::RunStatisticsKeeper>(true);
    ASSERT_EQ(keepers.size(), 1u);
    // The spy is attached before the end, since the event is expected just once.
    testsupport::EventSpy<const game::RunStatistics&> ready(keepers.front()->OnStatisticsReady);
    RunFor(2.0f);
    // At least 3 points must be on record; monsters may have added to them, so the check below is
    // a lower bound.
    life()->TakeDamage(3.0f);
    Frames(1);
    menu().Open();
    menu().GiveUp();
    controller()->EndGame(true);  // a later end changes nothing
    // The run is over, but frames still have to pass so that a second record, if one were made,
    // would show in the count and in the file.
    RunFor(2.0f);
    ASSERT_EQ(ready.Count(), 1u);
    EXPECT_TRUE(keepers.front()->Written());
    const game::RunStatistics statistics = keepers.front()->Statistics();
    EXPECT_EQ(statistics.result, "defeat");
    EXPECT_GT(statistics.runTime, 1.9f);
    EXPECT_GE(statistics.damageTaken, 3.0f);
    std::ifstream in(save.Path() / game::RunStatistics::c_FileName);
    std::vector<std::string> lines;
    // The file holds one run per line, so a single line means that the later EndGame did not add
    // another.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"result\":\"defeat\""), std::string::npos) << lines[0];
}

TEST_F(PauseMenuTest, ThePauseButtonShowsDuringTheRunAndOpensThePanel) {
    LoadGame();
    // The button is looked up before the run, while it is still hidden, and the same pointer is
    // used to watch it appear and disappear.
    engine::GameObject* button = scene().Find("Pause");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveInHierarchy()) << "before the run";
    PressPlay();
    RunFor(1.1f);
    ASSERT_TRUE(button->ActiveInHierarchy());
    RunFor(1.0f);  // past the buttons' shared start-up wait
    button->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(menu().IsOpen());
    EXPECT_FALSE(button->ActiveInHierarchy()) << "hidden while the panel is open";
}

TEST_F(PauseMenuTest, AGamepadStreamSteersTheFirefighterAndWorksThePanel) {
    StartRun();
    engine::InputFeed& feed = engine.GetInput().Feed();
    const engine::vec3 start = player()->GetTransform().Position();
    // The feed is a reference to the live input state, so the stick stays where it is put until it
    // is set back below.
    feed.stick = {1.0f, 0.0f};  // held to the right
    RunFor(0.5f);
    feed.stick = {0.0f, 0.0f};
    const engine::vec3 moved = player()->GetTransform().Position();
    EXPECT_GT(moved.x - start.x, 0.5f) << "the stick runs the firefighter to the right";
    RunFor(0.3f);

    // Start pauses; the d-pad moves the focus down to Settings; A presses it; B steps back
    Press(engine::Key::PadStart);
    ASSERT_TRUE(menu().IsOpen());
    const std::vector<game::GamepadFocus*> focus = scene().FindComponents<game::GamepadFocus>(true);
    ASSERT_EQ(focus.size(), 1u);
    // The focus gets a frame to settle on the first button after the panel has opened.
    Frames(1);
    ASSERT_NE(focus.front()->Focused(), nullptr);
    EXPECT_EQ(focus.front()->Focused()->GetGameObject().Name(), "Resume");
    Press(engine::Key::PadDown);
    EXPECT_EQ(focus.front()->Focused()->GetGameObject().Name(), "Settings");
    Press(engine::Key::PadA);
    EXPECT_TRUE(menu().IsSettingsOpen());
    // B closes the topmost layer: first the settings, then the panel. The third press finds
    // nothing open and must not act like Start.
    Press(engine::Key::PadB);
    EXPECT_FALSE(menu().IsSettingsOpen());
    Press(engine::Key::PadB);
    EXPECT_FALSE(menu().IsOpen());
    Press(engine::Key::PadB);
    EXPECT_FALSE(menu().IsOpen()) << "B never opens the panel";
}

TEST_F(PauseMenuTest, TheGamepadPicksACardWithTheFocus) {
    StartRun();
    RunFor(1.0f);  // past the buttons' shared start-up wait
    ShowAChoice();
    // The choice is already up; this further frame lets the focus land on a card before A is
    // pressed.
    Frames(1);
    const std::vector<game::GamepadFocus*> focus = scene().FindComponents<game::GamepadFocus>(true);
    ASSERT_EQ(focus.size(), 1u);
    ASSERT_NE(focus.front()->Focused(), nullptr) << "the first card is focused";
    Press(engine::Key::PadA);
    EXPECT_FALSE(upgrades().IsShowing());
    EXPECT_FALSE(ClockPaused());
}


// The panel's heading stays above its buttons, and all of it on the screen, at every interface
// scale (at 130 % the heading once sat behind Resume).
struct PanelScaleCase {
    const char* name;
    float scale;
};

class PausePanelScaleTest : public PauseMenuTest, public ::testing::WithParamInterface<PanelScaleCase> {
protected:
    // The scale is static and would carry over into later tests, so it is set back to 1 before the
    // rest of the teardown.
    void TearDown() override {
        engine::Canvas::SetInterfaceScale(1.0f);
        PauseMenuTest::TearDown();
    }
    // Searches depth first and returns the first object with that name, testing a child before
    // going below it. The result is null if nothing matches, and also if the match has no
    // RectTransform.
    static const engine::RectTransform* Part(const engine::Transform& under, std::string_view name) {
        for (const engine::Transform* child : under.Children()) {
            if (child->GetGameObject().Name() == name) return child->GetGameObject().GetComponent<engine::RectTransform>();
            if (const engine::RectTransform* found = Part(*child, name)) return found;
        }
        return nullptr;
    }
};

TEST_P(PausePanelScaleTest, TheHeadingAndTheButtonsFitTheScreenApart) {
    // Set before the run starts, so the scene is loaded and laid out at this scale from the
    // beginning.
    engine::Canvas::SetInterfaceScale(GetParam().scale);
    StartRun();
    menu().Open();
    Frames(2);
    ASSERT_TRUE(menu().IsOpen());
    const engine::Transform& panel = menu().m_Panel.Get()->GetGameObject().GetTransform();
    const engine::vec2 screen = engine::Canvas::ReferenceSize();
    std::vector<engine::Rect> rects;
    for (const char* name : {"Heading", "Resume", "Settings", "GiveUp"}) {
        const engine::RectTransform* part = Part(panel, name);
        ASSERT_NE(part, nullptr) << name;
        const engine::Rect rect = part->CanvasRect();
        // Half a unit of tolerance on each side keeps rounding in the layout from failing a part
        // that sits right at the edge.
        EXPECT_TRUE(rect.min.x >= -0.5f && rect.min.y >= -0.5f && rect.max.x <= screen.x + 0.5f && rect.max.y <= screen.y + 0.5f)
            << name << " leaves the screen";
        rects.push_back(rect);
    }
    // The heading was pushed first, so the buttons begin at index 1. Y grows upwards: the
    // heading's lower edge must lie above each button's upper edge, less half a unit. With a
    // button's top at 500, a heading that starts at 499.6 passes and one at 499.4 fails.
    for (size_t i = 1; i < rects.size(); ++i)
        EXPECT_GT(rects[0].min.y, rects[i].max.y - 0.5f) << "the heading is not above button " << i;
}

// The cases take in a reduced, the normal and an enlarged interface, so crowding and overflow are
// both tried.
const PanelScaleCase c_PanelScales[] = {{"Smallest80", 0.8f}, {"Normal100", 1.0f}, {"Largest130", 1.3f}};
INSTANTIATE_TEST_SUITE_P(Scales, PausePanelScaleTest, ::testing::ValuesIn(c_PanelScales), testsupport::CaseName());

}  // namespace
}  // namespace contenttest
