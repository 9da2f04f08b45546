/*
 * Feeds hand-made SDL controller events to an InputBackend and checks what arrives in the
 * engine::InputFeed it was built on. A test sends events through Handle and reads the feed
 * straight afterwards, with no frame in between; the return value of Handle tells whether the
 * event was taken. An axis event carries one axis, so the backend has to remember the other
 * between calls, and the release test checks that this memory is wiped as well.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "frontend/InputBackend.h"
#include "tests/support/CaseName.h"

namespace frontend::testing {
namespace {

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event PadButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

class GamepadInputTest : public ::testing::Test {
protected:
    GamepadInputTest() : input(feed) { input.SetLayout(ViewLayout({540, 960}, {540, 960})); }
    // Declared before the backend, which is constructed from it: members are built in declaration
    // order.
    engine::InputFeed feed;
    InputBackend input;
};

struct StickCase {
    std::string name;
    Sint16 x;
    Sint16 y;
    glm::vec2 expected;
};

class GamepadStickTest : public GamepadInputTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(GamepadStickTest, TheLeftStickReachesTheFeedWithUpAsForward) {
    const StickCase& c = GetParam();
    EXPECT_TRUE(input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x)));
    EXPECT_TRUE(input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, c.y)));
    EXPECT_NEAR(feed.stick.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(feed.stick.y, c.expected.y, 1e-3f);
}

const std::vector<StickCase> c_Sticks = {
    {"AtRest", 0, 0, {0.0f, 0.0f}},
    {"InsideTheDeadZone", 3000, -3000, {0.0f, 0.0f}},
    {"FullRight", 32767, 0, {1.0f, 0.0f}},
    {"FullUpIsForward", 0, -32768, {0.0f, 1.0f}},
    {"HalfDown", 0, 19660, {0.0f, -0.5f}},
};
INSTANTIATE_TEST_SUITE_P(Sticks, GamepadStickTest, ::testing::ValuesIn(c_Sticks), testsupport::CaseName());

TEST_F(GamepadInputTest, FaceButtonsDPadAndStartAreKeysAndOtherAxesAreIgnored) {
    const std::pair<Uint8, engine::Key> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, engine::Key::PadA},         {SDL_CONTROLLER_BUTTON_B, engine::Key::PadB},
        {SDL_CONTROLLER_BUTTON_START, engine::Key::PadStart}, {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::Key::PadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::Key::PadDown}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::Key::PadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::Key::PadRight}};
    for (const auto& [button, key] : buttons) {
        const auto index = static_cast<size_t>(key);
        // Cleared by hand so that a true below can only come from this button and not from the one
        // before.
        feed.keysPressed.fill(false);
        EXPECT_TRUE(input.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, button)));
        EXPECT_TRUE(feed.keysPressed[index]);
        EXPECT_TRUE(input.Handle(PadButton(SDL_CONTROLLERBUTTONUP, button)));
        EXPECT_FALSE(feed.keysHeld[index]);
    }
    EXPECT_FALSE(input.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE)));
    EXPECT_FALSE(input.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)));
}

TEST_F(GamepadInputTest, LettingGoOfEverythingCentresTheStick) {
    input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    input.ReleaseAll();
    EXPECT_EQ(feed.stick, glm::vec2(0.0f));
    // This event says nothing about x, so a deflection here could only be the 32767 kept from
    // before the release.
    input.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    EXPECT_EQ(feed.stick, glm::vec2(0.0f)) << "the other axis was forgotten too";
}

}  // namespace
}  // namespace frontend::testing
