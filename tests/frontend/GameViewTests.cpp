#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "frontend/GameView.h"

namespace frontend::testing {
namespace {

// The pause rules every platform shares (a hidden page, a window without the focus), checked
// without a surface: they need none.
TEST(GameViewAway, BeingAwayPausesTheApplicationAndLetsGoOfTheFinger) {
    engine::Engine engine;
    GameView view(engine);
    view.Input().SetLayout(ViewLayout({1080, 1920}, {1080, 1920}));
    ASSERT_TRUE(view.Input().TouchDown(3, {540.0f, 960.0f}));
    view.SetAway(true);
    EXPECT_TRUE(engine.ApplicationPaused());
    EXPECT_FALSE(engine.GetInput().Feed().pointerHeld) << "the finger's release would never come";
    EXPECT_FALSE(view.Input().TouchMove(3, {600.0f, 960.0f})) << "the lost finger still leads";
    view.SetAway(false);
    EXPECT_FALSE(engine.ApplicationPaused());
    EXPECT_TRUE(view.Input().TouchDown(4, {100.0f, 100.0f})) << "a new finger can't lead after the return";
}

TEST(GameViewAway, AScriptedViewNeverPauses) {
    engine::Engine engine;
    GameView view(engine);
    view.SetScripted(true);
    view.SetAway(true);
    EXPECT_FALSE(engine.ApplicationPaused());
    view.SetScripted(false);
    EXPECT_TRUE(engine.ApplicationPaused()) << "once the script ends, being away pauses";
}

}  // namespace
}  // namespace frontend::testing
