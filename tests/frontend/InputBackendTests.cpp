/*
 * Sends hand-made SDL mouse, touch and keyboard events through InputBackend::Handle and checks the
 * pointer and key state they leave in the InputFeed. The events go in as a sequence, because the
 * backend's answer depends on what came before: a release needs its press, and a finger that leads
 * shuts out other fingers and the mouse until it lifts. No frame runs in between, so pressed flags
 * stay set unless a test clears them. The kind of pointer is asked of EventSystem, not read from
 * the feed.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "frontend/InputBackend.h"

namespace frontend::testing {
namespace {

// SDL_Event is a union, so the position has to go into the member that matches the type; the
// motion and button structs are laid out differently.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Unlike the mouse, a finger's x and y are fractions of the window, 0 to 1 from the top left.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Keys are told apart by scancode, the place on the keyboard, so the letters do not depend on the
// user's layout.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class InputBackendTest : public ::testing::Test {
protected:
    // Two pixels to a point. The reference fits at scale 0.5, 540 pixels wide, which leaves bars
    // of 210 pixels, or 105 points, left and right.
    InputBackendTest() : input(feed) { input.SetLayout(ViewLayout({960, 960}, {480, 480})); }  // high DPI, square
    engine::InputFeed feed;
    InputBackend input;
};

TEST_F(InputBackendTest, TheLeftButtonIsThePointerOnTheReferenceScreen) {
    // the window's centre is the reference's centre; its left edge is the pillarbox's edge
    EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 240, 240)));
    EXPECT_TRUE(feed.pointerPressed);
    EXPECT_TRUE(feed.pointerHeld);
    // 240 points are 480 pixels; less the bar of 210 and divided by 0.5 that is 540. The height is
    // turned over: (960 - 480) / 0.5 = 960.
    EXPECT_NEAR(feed.pointerPosition.x, 540.0f, 1e-3f);
    EXPECT_NEAR(feed.pointerPosition.y, 960.0f, 1e-3f);
    EXPECT_EQ(engine::EventSystem::GetPointerKind(), engine::EventSystem::PointerKind::Mouse);

    EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEMOTION, 105, 0)));  // 210 pixels: where the reference starts
    EXPECT_NEAR(feed.pointerPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(feed.pointerPosition.y, 1920.0f, 1e-3f);

    EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 105, 480)));
    EXPECT_TRUE(feed.pointerReleased);
    EXPECT_FALSE(feed.pointerHeld);
    EXPECT_NEAR(feed.pointerPosition.y, 0.0f, 1e-3f);
}

TEST_F(InputBackendTest, OtherButtonsAndTouchMadeMiceAreNotThePointer) {
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
    // SDL can report a touch a second time as a mouse event under this id; taking it too would
    // press the pointer twice for one finger.
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10)));  // never went down
    EXPECT_FALSE(feed.pointerPressed);
    EXPECT_FALSE(feed.pointerReleased);
}

TEST_F(InputBackendTest, TheFirstFingerIsThePointerUntilItLifts) {
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
    EXPECT_EQ(engine::EventSystem::GetPointerKind(), engine::EventSystem::PointerKind::Touch);
    EXPECT_NEAR(feed.pointerPosition.x, 540.0f, 1e-3f);
    // A quarter of the way down the window is three quarters of the way up the reference: 0.75 *
    // 1920 = 1440.
    EXPECT_NEAR(feed.pointerPosition.y, 1440.0f, 1e-3f);
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)));   // a second finger
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f)));
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)));      // nor the mouse meanwhile
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)));
    EXPECT_NEAR(feed.pointerPosition.y, 960.0f, 1e-3f);
    // Lifting a finger that does not lead must not let go of the pointer, which the held check
    // after it confirms.
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f)));
    EXPECT_TRUE(feed.pointerHeld);
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)));
    EXPECT_FALSE(feed.pointerHeld);
    // The press is taken although it falls on the bar: 0.1 of the width is pixel 96, left of the
    // 210 where the reference starts.
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));  // now another finger may lead
}

TEST_F(InputBackendTest, GameKeysReachTheFeedWithoutRepeats) {
    struct Case {
        SDL_Scancode code;
        engine::Key key;
    };
    // The keypad digits share a Key with the digit row, so Digit1 and Digit3 come up twice. That
    // works because each round clears the pressed flags first and ends with the key released.
    const Case cases[] = {{SDL_SCANCODE_LEFT, engine::Key::Left}, {SDL_SCANCODE_RIGHT, engine::Key::Right},
                          {SDL_SCANCODE_UP, engine::Key::Up},     {SDL_SCANCODE_DOWN, engine::Key::Down},
                          {SDL_SCANCODE_W, engine::Key::W},       {SDL_SCANCODE_A, engine::Key::A},
                          {SDL_SCANCODE_S, engine::Key::S},       {SDL_SCANCODE_D, engine::Key::D},
                          {SDL_SCANCODE_U, engine::Key::U},       {SDL_SCANCODE_C, engine::Key::C},
                          {SDL_SCANCODE_ESCAPE, engine::Key::Escape}, {SDL_SCANCODE_1, engine::Key::Digit1},
                          {SDL_SCANCODE_2, engine::Key::Digit2},  {SDL_SCANCODE_3, engine::Key::Digit3},
                          {SDL_SCANCODE_KP_1, engine::Key::Digit1}, {SDL_SCANCODE_KP_3, engine::Key::Digit3}};
    for (const Case& c : cases) {
        const auto index = static_cast<size_t>(c.key);
        feed.keysPressed.fill(false);
        EXPECT_TRUE(input.Handle(KeyEvent(SDL_KEYDOWN, c.code)));
        EXPECT_TRUE(feed.keysPressed[index]);
        EXPECT_TRUE(feed.keysHeld[index]);
        // Cleared again after the real press; otherwise its flag would still be set and the repeat
        // could not be told from it.
        feed.keysPressed.fill(false);
        input.Handle(KeyEvent(SDL_KEYDOWN, c.code, true));
        EXPECT_FALSE(feed.keysPressed[index]) << "a key repeat is not a new press";
        EXPECT_TRUE(input.Handle(KeyEvent(SDL_KEYUP, c.code)));
        EXPECT_FALSE(feed.keysHeld[index]);
    }
    EXPECT_FALSE(input.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_Q)));
}

TEST_F(InputBackendTest, LettingGoOfEverythingReleasesThePointerAndKeys) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    input.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    // The pointer must end as with an ordinary release, with pointerReleased set and not just the
    // held flag dropped. The real button-up that follows is then refused, so one press never
    // yields two releases.
    input.ReleaseAll();
    EXPECT_TRUE(feed.pointerReleased);
    EXPECT_FALSE(feed.pointerHeld);
    EXPECT_FALSE(feed.keysHeld[static_cast<size_t>(engine::Key::W)]);
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 100)));  // its release came already
}

}  // namespace
}  // namespace frontend::testing
