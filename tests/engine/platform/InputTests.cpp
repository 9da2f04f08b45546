/*
 * Checks how raw input becomes per-frame state. Presses, moves and releases go into Feed() and
 * show through Input once RunFrame() has run; a provider can supply them from inside the frame
 * instead. Down and up last for one frame, while held spans the frames from press to release.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "tests/engine/core/SceneFixture.h"

using namespace engine;
using enginetest::c_Frame;

namespace {

class InputTest : public enginetest::SceneFixture {
protected:
    Input& input() { return engine.GetInput(); }
};

TEST_F(InputTest, APressAndAReleaseInOneFrameAreBothSeenInThatFrame) {
    input().Feed().PressPointer({100, 200});
    // Held is still true in this frame though the pointer is already up; otherwise code that looks
    // at held alone would miss a tap shorter than a frame.
    input().Feed().ReleasePointer();
    engine.RunFrame(c_Frame);
    EXPECT_TRUE(input().PointerDown());
    EXPECT_TRUE(input().PointerUp());
    EXPECT_TRUE(input().PointerHeld());
    EXPECT_EQ(input().PointerPosition(), vec2(100, 200));
    engine.RunFrame(c_Frame);
    EXPECT_FALSE(input().PointerDown());
    EXPECT_FALSE(input().PointerUp());
    EXPECT_FALSE(input().PointerHeld());
}

TEST_F(InputTest, AHeldPointerIsDownOnceThenHeldUntilReleased) {
    input().Feed().PressPointer({10, 10});
    engine.RunFrame(c_Frame);
    EXPECT_TRUE(input().PointerDown());
    EXPECT_TRUE(input().PointerHeld());
    input().Feed().MovePointer({30, 40});
    engine.RunFrame(c_Frame);
    EXPECT_FALSE(input().PointerDown());
    EXPECT_TRUE(input().PointerHeld());
    EXPECT_EQ(input().PointerPosition(), vec2(30, 40));
    // Here the press came in an earlier frame, so the release frame reports up without held, and
    // the position stays where the last move left it.
    input().Feed().ReleasePointer();
    engine.RunFrame(c_Frame);
    EXPECT_TRUE(input().PointerUp());
    EXPECT_FALSE(input().PointerHeld());
    EXPECT_EQ(input().PointerPosition(), vec2(30, 40));
}

TEST_F(InputTest, KeysAreDownInTheirFirstFrameAndHeldWhileThey) {
    input().Feed().PressKey(Key::A);
    input().Feed().PressKey(Key::Left);
    engine.RunFrame(c_Frame);
    EXPECT_TRUE(input().KeyDown(Key::A));
    EXPECT_TRUE(input().KeyHeld(Key::A));
    EXPECT_TRUE(input().KeyHeld(Key::Left));
    EXPECT_FALSE(input().KeyHeld(Key::D));
    input().Feed().ReleaseKey(Key::Left);
    engine.RunFrame(c_Frame);
    EXPECT_FALSE(input().KeyDown(Key::A));
    EXPECT_TRUE(input().KeyHeld(Key::A));
    EXPECT_FALSE(input().KeyHeld(Key::Left));
}

TEST_F(InputTest, AKeyTappedWithinOneFrameIsDownAndHeldForThatFrame) {
    input().Feed().PressKey(Key::U);
    input().Feed().ReleaseKey(Key::U);
    engine.RunFrame(c_Frame);
    EXPECT_TRUE(input().KeyDown(Key::U));
    EXPECT_TRUE(input().KeyHeld(Key::U));
    engine.RunFrame(c_Frame);
    EXPECT_FALSE(input().KeyDown(Key::U));
    EXPECT_FALSE(input().KeyHeld(Key::U));
}

class InputReader : public Behaviour {
public:
    int downFrames = 0;
    int heldFrames = 0;

protected:
    void Update() override {
        downFrames += Input::Current().KeyDown(Key::Space) ? 1 : 0;
        heldFrames += Input::Current().KeyHeld(Key::Space) ? 1 : 0;
    }
};

TEST_F(InputTest, ScriptedInputReachesBehavioursFrameByFrame) {
    auto& reader = scene().CreateObject("Reader").AddComponent<InputReader>();
    int frame = 0;
    // The provider runs once per frame, before the behaviours' Update(), so a key pressed in call
    // 2 is already down in frame 2. The release in call 5 ends held in that same frame, which
    // gives 5 - 2 = 3 held frames.
    input().SetProvider([&frame](InputFeed& feed) {
        ++frame;
        if (frame == 2) feed.PressKey(Key::Space);
        if (frame == 5) feed.ReleaseKey(Key::Space);
    });
    engine.RunFrames(6, c_Frame);
    EXPECT_EQ(reader.downFrames, 1);
    EXPECT_EQ(reader.heldFrames, 3);  // frames 2, 3 and 4
}

}  // namespace
