/*
 * Feeds key presses to a character with KeyboardInput and checks the direction, facing and
 * velocity that its CharacterIOMovement ends up with. MakeCharacter builds the character in the
 * loaded scene and points `body` at its Rigidbody, so a test calls it before it reads `body`. Fed
 * keys stay down over the following frames until ReleaseAll, and letting go starts the same 0.8 s
 * ease as lifting the pointer does.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characterio/CharacterIOMovement.h"
#include "game/characterio/KeyboardInput.h"
#include "game/data/BoolVariable.h"
#include "tests/game/player/PlayerTestSupport.h"

using engine::Key;
using engine::vec3;
using playertest::c_Frame;

namespace {

class KeyboardInputTest : public ::testing::Test {
protected:
    KeyboardInputTest() {
        engine.RegisterScene(0, "Test", [](engine::Scene&) {});
        engine.LoadScene(0);
        paused = &engine.Assets().Create<game::BoolVariable>("GamePaused", false);
    }

    // A fresh character facing +z.
    game::CharacterIOMovement& MakeCharacter() {
        // Calling this again makes a further character and moves `body` over to it. The one before
        // stays in the scene until the test destroys it.
        engine::Scene& scene = *engine.ActiveScene();
        scene.BeginBuild();
        engine::GameObject& player = scene.CreateObject("Player");
        body = &player.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        auto& movement = player.AddComponent<game::CharacterIOMovement>();
        movement.m_Model = &player.GetTransform();
        movement.m_GamePaused = paused;
        player.AddComponent<game::KeyboardInput>();
        scene.EndBuild();
        engine.RunFrame(c_Frame);
        return movement;
    }

    void Hold(std::initializer_list<Key> keys) {
        for (Key key : keys) engine.GetInput().Feed().PressKey(key);
    }
    void ReleaseAll() {
        // Goes through all key codes below Count, so a test need not remember what it pressed.
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) engine.GetInput().Feed().ReleaseKey(static_cast<Key>(k));
    }

    engine::Engine engine;
    game::BoolVariable* paused = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(KeyboardInputTest, KeysSetTheRunningDirection) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        vec3 direction;  // zero: the character stands
    } cases[] = {
        {"W", {Key::W}, vec3(0, 0, 1)},
        {"D", {Key::D}, vec3(1, 0, 0)},
        {"left arrow", {Key::Left}, vec3(-1, 0, 0)},
        {"down arrow", {Key::Down}, vec3(0, 0, -1)},
        {"W and D", {Key::W, Key::D}, glm::normalize(vec3(1, 0, 1))},
        {"S and right arrow", {Key::S, Key::Right}, glm::normalize(vec3(1, 0, -1))},
        {"A and D", {Key::A, Key::D}, vec3(0)},
        {"up and down arrows", {Key::Up, Key::Down}, vec3(0)},
        {"W and up arrow", {Key::W, Key::Up}, vec3(0, 0, 1)},
        {"none", {}, vec3(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new character for each case starts at rest and facing +z, whatever the case before
        // did.
        game::CharacterIOMovement& movement = MakeCharacter();
        for (Key key : c.keys) engine.GetInput().Feed().PressKey(key);
        // The longest turn is the half turn for the down arrow, 1 s at 180 degrees per second.
        playertest::RunSeconds(engine, 1.5f);  // time enough to turn round

        // Opposite keys cancel to exactly zero, so these cases compare without tolerance and skip
        // the normalizing, which a zero vector cannot take.
        if (c.direction == vec3(0)) {
            EXPECT_EQ(movement.MoveDirection(), vec3(0));
            EXPECT_EQ(body->Velocity(), vec3(0));
        } else {
            const vec3 forward = movement.GetTransform().Forward();
            EXPECT_NEAR(glm::dot(forward, c.direction), 1.0f, 1e-4f);
            const vec3 velocity = body->Velocity();
            EXPECT_NEAR(glm::dot(glm::normalize(velocity), c.direction), 1.0f, 1e-4f);
        }
        // The keys go up before the next character exists, or it would start running under the old
        // ones.
        ReleaseAll();
        engine.ActiveScene()->Destroy(&movement.GetGameObject());
        engine.RunFrame(c_Frame);
    }
}

TEST_F(KeyboardInputTest, ReleasingTheKeysEasesToExactlyZeroAfterTimeToStop) {
    game::CharacterIOMovement& movement = MakeCharacter();
    Hold({Key::W});
    playertest::RunSeconds(engine, 0.5f);
    ASSERT_GT(body->Velocity().z, 0.0f);

    ReleaseAll();
    engine.RunFrame(c_Frame);
    // One frame of the 48 in the ease is already used here, so 47 remain. Ten more leave 37/47,
    // about 0.79 of this speed; an ease started afresh in later frames would miss that.
    const float first = body->Velocity().z;
    engine.RunFrames(10, c_Frame);
    // one ease from the release: it goes down by the same step each frame, not faster
    EXPECT_NEAR(body->Velocity().z, first * (1.0f - 10.0f * c_Frame / (0.8f - c_Frame)), first * 0.01f);

    playertest::RunSeconds(engine, 0.8f);
    EXPECT_EQ(body->Velocity(), vec3(0.0f));
    EXPECT_EQ(movement.MoveDirection(), vec3(0.0f));
}

TEST_F(KeyboardInputTest, KeysAreIgnoredWhilePaused) {
    game::CharacterIOMovement& movement = MakeCharacter();
    paused->SetValue(true);
    Hold({Key::D});
    // Half a second would be enough for the quarter turn to +x, so an ignored pause would show in
    // the facing as well as in the velocity.
    playertest::RunSeconds(engine, 0.5f);
    EXPECT_EQ(movement.MoveDirection(), vec3(0.0f));
    EXPECT_EQ(movement.GetTransform().Forward(), vec3(0, 0, 1));
    EXPECT_EQ(body->Velocity(), vec3(0.0f));
}

}  // namespace
