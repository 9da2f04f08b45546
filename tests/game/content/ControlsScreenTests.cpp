#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"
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
    ASSERT_TRUE(Only<game::ControlsHint>().IsShowing());
    RunFor(game::ControlsHint::c_ShowSeconds + 0.2f);
    EXPECT_FALSE(Only<game::ControlsHint>().IsShowing());
}

TEST_F(ControlsScreenTest, TheJoystickSitsWhereTheDragBeganAndItsKnobStopsAtTheRing) {
    StartRun();
    game::FloatingJoystick& joystick = Only<game::FloatingJoystick>();
    engine::InputFeed& feed = engine.GetInput().Feed();
    const engine::vec2 down{400.0f, 600.0f};
    feed.PressPointer(down);
    Frames(1);
    EXPECT_FALSE(joystick.IsShowing()) << "a tap is not a drag yet";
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
