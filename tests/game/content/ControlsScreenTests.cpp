/*
 * Drives the game with scripted keys and pointer and checks its two steering aids, the controls
 * hint and the floating joystick. Each test starts a run, writes input to the engine's feed, lets
 * frames or seconds pass and then asks the scene's component whether it shows. The order matters:
 * a press or a move needs at least one frame before its effect can be checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/player/PlayerExperience.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ControlsHint.h"
#include "game/ui/FloatingJoystick.h"
#include "tests/game/content/ContentTestSupport.h"

namespace contenttest {
namespace {

class ControlsScreenTest : public ContentFixture {
protected:
    template <class T>
    T& Only() {
        // Looked up afresh on each call, so a call after a scene reload gets the new scene's
        // component. It needs one to be there, hence the calls after StartRun.
        const std::vector<T*> found = scene().FindComponents<T>(true);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
};

TEST_F(ControlsScreenTest, TheHintShowsAtTheFirstRunOnlyUntilThePlayerSteers) {
    StartRun();
    ASSERT_TRUE(Only<game::ControlsHint>().IsShowing());
    EXPECT_EQ(engine.GetSettings().GetInt(game::ControlsHint::CONTROLS_HINT_KEY), 1);
    engine.GetInput().Feed().PressKey(engine::Key::W);
    Frames(1);
    engine.GetInput().Feed().ReleaseKey(engine::Key::W);
    EXPECT_FALSE(Only<game::ControlsHint>().IsShowing());

    engine.ReloadActiveScene();  // the next run
    RunFor(1.5f);
    EXPECT_FALSE(Only<game::ControlsHint>().IsShowing());
}

TEST_F(ControlsScreenTest, TheHintGoesByItselfAfterAWhile) {
    StartRun();
    Disarm();  // no kills: no level-up holds it
    ASSERT_TRUE(Only<game::ControlsHint>().IsShowing());
    // The extra 0.2 s puts the check past the limit instead of right on it.
    RunFor(game::ControlsHint::c_ShowSeconds + 0.2f);
    EXPECT_FALSE(Only<game::ControlsHint>().IsShowing());
}

// A level-up in the first seconds covers the hint: it waits under the choice, the tap on a card
// is no steering, and it stays its full time once the run goes on.
TEST_F(ControlsScreenTest, AnEarlyChoiceHoldsTheHintUntilTheRunGoesOn) {
    StartRun();
    Disarm();  // the one level-up is the test's
    game::ControlsHint& hint = Only<game::ControlsHint>();
    ASSERT_TRUE(hint.IsShowing());
    RunFor(1.0f);
    game::PlayerExperience& experience = Only<game::PlayerExperience>();
    // Setting the experience to the table's entry 1 brings on the level-up without a kill; the
    // choice is open two frames later.
    experience.m_Experience->SetValue(static_cast<float>(experience.m_ExperienceTable->m_Level[1]));
    Frames(2);
    game::UpgradeUI& choice = *container().TryResolve<game::UpgradeController>()->m_UpgradeUI.Get();
    ASSERT_TRUE(choice.IsShowing());
    // Longer than the hint's whole time, so a hint that went on counting under the choice would be
    // gone here.
    RunFor(game::ControlsHint::c_ShowSeconds + 1.0f);  // the player reads the cards
    EXPECT_TRUE(hint.IsShowing());

    const engine::vec2 card = choice.CardsInScreenOrder().front()->GetComponent<engine::RectTransform>()->CanvasRect().Center();
    engine::InputFeed& feed = engine.GetInput().Feed();
    feed.PressPointer(card);
    Frames(1);
    feed.ReleasePointer();
    Frames(2);
    ASSERT_FALSE(choice.IsShowing()) << "the tap picked no card";
    EXPECT_TRUE(hint.IsShowing()) << "the tap on the card hid the hint";
    // The second shown before the choice counts too: 1.0 + (c_ShowSeconds - 1.5) is half a second
    // short of the limit, and the next 1.0 s goes half a second past it.
    RunFor(game::ControlsHint::c_ShowSeconds - 1.5f);
    EXPECT_TRUE(hint.IsShowing());
    RunFor(1.0f);
    EXPECT_FALSE(hint.IsShowing());
}

TEST_F(ControlsScreenTest, TheJoystickSitsWhereTheDragBeganAndItsKnobStopsAtTheRing) {
    StartRun();
    game::FloatingJoystick& joystick = Only<game::FloatingJoystick>();
    engine::InputFeed& feed = engine.GetInput().Feed();
    const engine::vec2 down{400.0f, 600.0f};
    feed.PressPointer(down);
    Frames(1);
    EXPECT_FALSE(joystick.IsShowing()) << "a tap is not a drag yet";
    // The drag goes 500 straight to the right, further than the ring reaches, so the knob is
    // expected at x = m_Radius and y = 0 from the base.
    feed.MovePointer(down + engine::vec2(500.0f, 0.0f));
    RunFor(0.2f);
    ASSERT_TRUE(joystick.IsShowing());
    EXPECT_EQ(joystick.m_Base->AnchoredPosition(), down);
    EXPECT_NEAR(joystick.m_Knob->AnchoredPosition().x, joystick.m_Radius, 1e-3f);
    EXPECT_NEAR(joystick.m_Knob->AnchoredPosition().y, 0.0f, 1e-3f);
    feed.ReleasePointer();
    Frames(1);
    EXPECT_FALSE(joystick.IsShowing());
}

}  // namespace
}  // namespace contenttest
