/*
 * Plays the installed game through its input and checks who steers the firefighter and what the
 * camera shows. The tests write keys and pointer moves into the engine's input feed, let frames
 * pass and then read velocities, enabled components and the camera rig. The scene must be loaded
 * before an accessor is used, and most tests also need StartRun, which waits for the camera's
 * glide to end. The time between steps matters: input takes effect only when a frame runs. The
 * last part repeats the view switch before, during and after a run.
 */
#include <gtest/gtest.h>

#include "content/Autopilot.h"
#include "content/InputSwitcher.h"
#include "engine/physics/Rigidbody.h"
#include "game/characterio/CameraFollow.h"
#include "game/characterio/CharacterIOInput.h"
#include "game/characterio/CharacterIOMovement.h"
#include "game/characterio/KeyboardInput.h"
#include "engine/presentation/Camera.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraZoom.h"
#include "tests/support/CaseName.h"
#include "game/data/BoolVariable.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBase.h"
#include "tests/game/content/ContentTestSupport.h"

namespace contenttest {
namespace {

using content::InputSwitcher;

// Short ways to the firefighter's components. They dereference without a check, so they may be
// called only after LoadGame or StartRun; a component missing from the firefighter would end in a
// crash, not in a failed check.
class ControlTest : public ContentFixture {
protected:
    engine::GameObject& Firefighter() { return player()->GetGameObject(); }
    InputSwitcher& Switcher() { return *Firefighter().GetComponent<InputSwitcher>(); }
    game::KeyboardInput& Keyboard() { return *Firefighter().GetComponent<game::KeyboardInput>(); }
    game::CharacterIOInput& Touch() { return *Firefighter().GetComponent<game::CharacterIOInput>(); }
    game::CharacterIOMovement& Movement() { return *Firefighter().GetComponent<game::CharacterIOMovement>(); }
    engine::vec3 Velocity() { return Firefighter().GetComponent<engine::Rigidbody>()->Velocity(); }
    // What is written here is picked up by the next frame, so a press needs at least one Frames
    // call before its effect can be checked.
    engine::InputFeed& Feed() { return engine.GetInput().Feed(); }
};

TEST_F(ControlTest, PlayGlidesTheCameraFromTheMenuViewpointToThePlayViewAndStartsTheRunAtTheEnd) {
    LoadGame();
    RunFor(2.0f);
    EXPECT_EQ(controller()->StartTime(), 0.0f) << "the menu waits for Play";
    EXPECT_TRUE(controller()->m_GamePaused->Value());
    game::MenuController& menu = *this->menu();
    engine::Transform& rig = menu.m_CameraObject->GetTransform();
    game::CameraFollow* follow = menu.m_CameraObject->GetComponent<game::CameraFollow>();
    // While the menu is up the follow component must be off, or it would pull the rig away from
    // the menu viewpoint.
    EXPECT_FALSE(follow->Enabled());
    EXPECT_LT(glm::length(rig.Position() - menu.m_CameraMenuPosition->GetTransform().Position()), 0.01f);
    EXPECT_FALSE(menu.m_GameHUDContainer->ActiveSelf());

    PressPlay();
    // The glide takes a second, so the checks sit on both sides of its end: 54 frames after Play
    // the run has not begun, and 12 frames later, at 1.1 s, it has.
    RunFor(0.9f);
    EXPECT_EQ(controller()->StartTime(), 0.0f) << "the run starts when the glide ends";
    RunFor(0.2f);
    EXPECT_GT(controller()->StartTime(), 0.0f);
    EXPECT_FALSE(controller()->m_GamePaused->Value());
    EXPECT_TRUE(follow->Enabled());
    EXPECT_TRUE(menu.m_GameHUDContainer->ActiveSelf());
    const engine::quat view = menu.m_CameraGamePosition->GetTransform().Rotation();
    EXPECT_LT(engine::math::Angle(rig.Rotation(), view), 0.01f);
    EXPECT_LT(glm::length(rig.Position() - follow->TargetPosition()), 0.05f);
    // the camera looks down at the firefighter
    EXPECT_LT(rig.Forward().y, -0.5f);
}

TEST_F(ControlTest, KeysDriveTheFirefighterAndTheReleaseEasesItToAStop) {
    StartRun();
    // Touch is in charge until a key is pressed. Just one of the two inputs is enabled at a time,
    // and the switcher follows the device used last.
    EXPECT_EQ(Switcher().Current(), InputSwitcher::Device::Touch);
    EXPECT_FALSE(Keyboard().Enabled()) << "the keyboard input would stop every drag";
    Feed().PressKey(engine::Key::D);
    RunFor(0.5f);
    EXPECT_EQ(Switcher().Current(), InputSwitcher::Device::Keyboard);
    EXPECT_TRUE(Keyboard().Enabled());
    EXPECT_FALSE(Touch().Enabled());
    EXPECT_GT(Velocity().x, 1.0f);

    Feed().ReleaseKey(engine::Key::D);
    Frames(1);  // the keyboard input still has this frame, and stops the character
    EXPECT_TRUE(Keyboard().Enabled());
    EXPECT_TRUE(Movement().IsStopping());
    Frames(1);
    EXPECT_FALSE(Keyboard().Enabled());
    EXPECT_TRUE(Touch().Enabled());
    // The stop is a slowdown over m_TimeToStop and not a jump to zero; the extra 0.1 s covers the
    // frames at its end.
    RunFor(Movement().m_TimeToStop + 0.1f);
    // Only the movement along the floor counts, so the vertical part is left out.
    EXPECT_LT(glm::length(engine::vec2(Velocity().x, Velocity().z)), 1e-3f);
}

TEST_F(ControlTest, ADragKeepsTheFirefighterRunningWhileItIsHeld) {
    StartRun();
    const engine::vec2 centre = content::Autopilot::ScreenCentre();
    Feed().PressPointer(centre);
    // The press has to be read before the pointer moves, since the drag is measured from where it
    // began.
    Frames(2);
    Feed().MovePointer(centre + engine::vec2(-200.0f, 0.0f));
    RunFor(1.0f);
    EXPECT_LT(Velocity().x, -1.0f);
    RunFor(1.0f);
    EXPECT_LT(Velocity().x, -1.0f) << "nothing stops a held drag";
    // the first monsters have come by now: one walking into the firefighter would shove it
    for (const auto& enemy : spawner()->EnemiesInGame())
        if (enemy) enemy->GetTransform().SetPosition(Firefighter().GetTransform().Position() + engine::vec3(40.0f, 0.0f, 40.0f));
    // The drag ends only here; the two seconds before show that holding the pointer still, after
    // one move, keeps the speed up.
    Feed().ReleasePointer();
    RunFor(Movement().m_TimeToStop + 0.1f);
    EXPECT_LT(glm::length(engine::vec2(Velocity().x, Velocity().z)), 1e-3f);
}

TEST_F(ControlTest, APressAfterTheKeysHandsTheFirefighterBackToTheDrag) {
    StartRun();
    Feed().PressKey(engine::Key::W);
    RunFor(0.3f);
    Feed().ReleaseKey(engine::Key::W);
    const engine::vec2 centre = content::Autopilot::ScreenCentre();
    // No frame runs between the release and this press, so the switcher sees both at once and must
    // choose the pointer, although the keyboard has yet to bring the firefighter to a stop.
    Feed().PressPointer(centre);  // in the very frame the key goes up
    Frames(2);
    EXPECT_EQ(Switcher().Current(), InputSwitcher::Device::Touch);
    EXPECT_FALSE(Keyboard().Enabled());
    Feed().MovePointer(centre + engine::vec2(0.0f, -200.0f));
    RunFor(1.0f);
    // A pointer below the anchor in y drives towards negative z, the way x on the screen maps to x
    // in the world.
    EXPECT_LT(Velocity().z, -1.0f);
}

TEST_F(ControlTest, TheAutopilotHoldsThePointerOnlyDuringTheRunAndRunsFromTheMonsters) {
    LoadGame();
    content::Autopilot autopilot(scene());
    // A feed of its own, not the engine's: the autopilot's output can be read here without
    // steering the firefighter.
    engine::InputFeed feed;
    autopilot.Write(feed);
    EXPECT_FALSE(feed.pointerPressed) << "nothing to steer before the run";
    PressPlay();
    RunFor(1.1f);

    // a monster that stands east of the firefighter: run west
    const engine::vec3 at = player()->GetTransform().Position();
    auto* pillar = engine.GetResources().Load<game::EnemyBase>("FirePillar");
    // Fatal on failure, because without the pillar the direction chosen below would say nothing
    // about fleeing.
    ASSERT_NE(spawner()->SpawnEnemy(pillar, at + engine::vec3(2.0f, 0.0f, 0.0f), false), nullptr);
    EXPECT_LT(autopilot.ChooseDirection().x, 0.0f);

    autopilot.Write(feed);
    EXPECT_TRUE(feed.pointerPressed);
    EXPECT_EQ(feed.pointerPosition, content::Autopilot::ScreenCentre()) << "the press is the anchor";
    // Cleared as for a new frame, so what is read next comes from the second Write alone. The
    // first one set the anchor in the centre, and this one moves the pointer west of it, which
    // makes a drag.
    feed = {};
    autopilot.Write(feed);
    EXPECT_LT(feed.pointerPosition.x, content::Autopilot::ScreenCentre().x);
    EXPECT_NEAR(autopilot.Direction().x, -1.0f, 0.2f);

    // the run ends: the pointer is let go
    controller()->EndGame(false);
    feed = {};
    autopilot.Write(feed);
    EXPECT_TRUE(feed.pointerReleased);
}

TEST_F(ControlTest, TheAutopilotKeepsClearOfTheWalls) {
    StartRun();
    // The stage is centred on the origin, so half its width is the x of the east wall. With a
    // width of 40 the firefighter would be put at 20 - 1 = 19, one unit from it.
    const float half = installed.data->scenery.sceneries.front().size.x * 0.5f;
    player()->GetTransform().SetPosition(engine::vec3(half - 1.0f, 0.0f, 0.0f));
    Frames(2);  // the walls are where the physics world knows them
    content::Autopilot autopilot(scene());
    EXPECT_LT(autopilot.ChooseDirection().x, 0.0f);
}

TEST_F(ControlTest, CSwitchesToTheViewOverTheShoulderAndBack) {
    StartRun();
    auto* changer = container().TryResolve<game::CameraModeChanger>();
    ASSERT_NE(changer, nullptr);
    engine::GameObject* rig = changer->m_Camera.Get();
    ASSERT_NE(rig, nullptr);
    auto* follow = rig->GetComponent<game::CameraFollow>();
    // Stands for the things hidden in the near view, where they would be right in front of the
    // camera; front() needs the list to have an entry.
    engine::GameObject* hat = changer->m_ObjectsToToggle.front().Get();
    ASSERT_NE(hat, nullptr);

    Feed().PressKey(engine::Key::C);
    Frames(1);
    Feed().ReleaseKey(engine::Key::C);
    EXPECT_EQ(changer->Mode(), game::CameraModeChanger::CameraMode::OVER_THE_SHOULDER);
    // The rig becomes a child of the shoulder position and so moves with the firefighter. The
    // follow component has to be off meanwhile, or two things would place the rig.
    EXPECT_EQ(rig->GetTransform().Parent(), &changer->m_OverTheShoulderPosition->GetTransform());
    EXPECT_TRUE(rig->GetTransform().IsChildOf(player()->GetTransform())) << "it rides on the firefighter";
    EXPECT_FALSE(follow->Enabled());
    EXPECT_FALSE(hat->ActiveSelf());

    // Gives the release time to be read, so that the second C counts as a new press.
    Frames(2);
    Feed().PressKey(engine::Key::C);
    Frames(1);
    Feed().ReleaseKey(engine::Key::C);
    EXPECT_EQ(changer->Mode(), game::CameraModeChanger::CameraMode::NORMAL);
    // In the normal view the rig has no parent again and is moved by the follow component alone.
    EXPECT_EQ(rig->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(follow->Enabled());
    EXPECT_TRUE(hat->ActiveSelf());
}

// Where the firefighter is on the main camera's screen (x, y from 0 to 1; z the distance ahead),
// and how wide the view is at the firefighter, in world units.
struct Framing {
    engine::vec3 viewport;
    float widthAtFigure;
};
// The view is 2 * distance * tan(fov / 2) high at the figure, with the field of view vertical and
// in degrees, and the aspect turns that into the width. At a distance of 10 with 60 degrees and
// 16:9 this is 2 * 10 * 0.577 * 1.778, about 20.5 units.
Framing FramingOf(const engine::Camera& camera, engine::vec3 figure) {
    const engine::vec3 viewport = camera.WorldToViewportPoint(figure);
    const float aspect = camera.ScreenSize().x / camera.ScreenSize().y;
    const float width = 2.0f * viewport.z * std::tan(glm::radians(camera.FieldOfView()) * 0.5f) * aspect;
    return {viewport, width};
}

TEST_F(ControlTest, TheEndOfTheRunZoomsInOnTheFirefighterWithItsSurroundings) {
    StartRun();
    RunFor(2.0f);
    controller()->EndGame(false);
    RunFor(2.0f);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto* zoom = container().TryResolve<game::CameraZoom>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_LT(camera->FieldOfView(), zoom->m_DefaultZoom) << "the end zooms in";
    // Aims at the middle of the body, 0.9 above the feet, because the transform's position is on
    // the ground.
    const Framing framing = FramingOf(*camera, player()->GetTransform().Position() + engine::vec3(0.0f, 0.9f, 0.0f));
    EXPECT_NEAR(framing.viewport.x, 0.5f, 0.15f);
    EXPECT_NEAR(framing.viewport.y, 0.5f, 0.2f);
    // the figure is under a metre wide: several of it on each side keep the ground round it in view
    EXPECT_GT(framing.widthAtFigure, 5.0f) << "the figure fills the screen";
}

// The states the view switch has to work in: before the run, during it and after its end.
enum class RunState { BeforeTheRun, DuringTheRun, AfterADefeat, AfterAVictory };
struct ViewState {
    const char* name;
    RunState state;
};

// Takes the parameter through WithParamInterface because ControlTest already derives from
// ::testing::Test; TestWithParam would bring in a second one.
class ViewSwitchInEveryState : public ControlTest, public ::testing::WithParamInterface<ViewState> {
protected:
    // Carries the game just as far as the state needs: only to the menu, through the start, or
    // past the end. The final 3 s let the zoom at the end settle, so the test starts from a view
    // at rest.
    void Reach(RunState state) {
        if (state == RunState::BeforeTheRun) {
            LoadGame();
            return;
        }
        StartRun();
        if (state == RunState::DuringTheRun) return;
        controller()->EndGame(state == RunState::AfterAVictory);
        RunFor(3.0f);
    }
    // Runs a frame after the release too, so that two calls in a row are read as two presses.
    void PressC() {
        Feed().PressKey(engine::Key::C);
        Frames(1);
        Feed().ReleaseKey(engine::Key::C);
        Frames(1);
    }
};

TEST_P(ViewSwitchInEveryState, CShowsTheFirefighterFromBehindAndBack) {
    Reach(GetParam().state);
    auto* changer = container().TryResolve<game::CameraModeChanger>();
    ASSERT_NE(changer, nullptr);
    const auto* zoom = container().TryResolve<game::CameraZoom>();
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Taken after Reach, so it is the default view or the zoomed one depending on the state;
    // switching back must restore exactly this value.
    const float before = camera->FieldOfView();

    PressC();
    ASSERT_EQ(changer->Mode(), game::CameraModeChanger::CameraMode::OVER_THE_SHOULDER);
    // The switch must move the same camera and not activate another, since the checks below go on
    // reading this pointer.
    ASSERT_EQ(engine::Camera::Main(), camera);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), zoom->m_DefaultZoom) << "the view over the shoulder is never zoomed in";
    const Framing behind = FramingOf(*camera, player()->GetTransform().Position() + engine::vec3(0.0f, 1.0f, 0.0f));
    // Has to be ahead for the other checks to mean anything: a point behind the camera can still
    // get screen coordinates between 0 and 1.
    EXPECT_GT(behind.viewport.z, 0.0f) << "the firefighter is ahead";
    EXPECT_GT(behind.viewport.y, 0.0f) << "and in view";
    EXPECT_LT(behind.viewport.y, 1.0f);
    EXPECT_GT(behind.viewport.x, 0.0f);
    EXPECT_LT(behind.viewport.x, 1.0f);

    PressC();
    ASSERT_EQ(changer->Mode(), game::CameraModeChanger::CameraMode::NORMAL);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), before) << "back to the view it left";
    RunFor(2.0f);  // the rig follows the firefighter again
    const Framing above = FramingOf(*camera, player()->GetTransform().Position());
    EXPECT_NEAR(above.viewport.x, 0.5f, 0.2f);
    EXPECT_NEAR(above.viewport.y, 0.5f, 0.25f);
}

const ViewState c_ViewStates[] = {
    {"BeforeTheRun", RunState::BeforeTheRun},
    {"DuringTheRun", RunState::DuringTheRun},
    {"AfterADefeat", RunState::AfterADefeat},
    {"AfterAVictory", RunState::AfterAVictory},
};
INSTANTIATE_TEST_SUITE_P(States, ViewSwitchInEveryState, ::testing::ValuesIn(c_ViewStates), testsupport::CaseName());

}  // namespace
}  // namespace contenttest
