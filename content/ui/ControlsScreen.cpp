/*
 * Builds one screen that ignores the pointer and carries two independent components, the floating
 * joystick and the controls hint. Each is given the graphics it has to show or hide as a group,
 * and the joystick also gets the input it steers.
 */
#include "content/ui/ControlsScreen.h"

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characterio/CharacterIOInput.h"
#include "game/ui/ControlsHint.h"
#include "game/ui/FloatingJoystick.h"

namespace content {

using engine::vec4;
using Align = engine::TextLabel::Alignment;

void ControlsScreen::Build(engine::Scene& scene, game::CharacterIOInput* steering) {
    UiBuilder ui(scene);
    engine::RectTransform& screen = ui.Screen("Controls", c_SortOrder, UiBuilder::PointerInput::Ignored);
    // the joystick sits where the pointer went down, on the reference screen
    screen.GetGameObject().GetComponent<engine::Canvas>()->SetFollowsInterfaceScale(false);

    auto& joystick = screen.GetGameObject().AddComponent<game::FloatingJoystick>();
    engine::RectTransform& base = ui.Panel(screen, "Joystick", Placement::At(Anchor::BottomLeft, {0, 0}, {260, 260}));
    // Puts the base's position at the ring's middle, where the knob rests, instead of at a corner
    // of its 260 x 260 square.
    base.SetPivot({0.5f, 0.5f});
    engine::Image& ring = ui.Picture(base, "Ring", Placement::Fill(), {"Ring", vec4(1.0f, 1.0f, 1.0f, 0.35f)});
    engine::Image& knob = ui.Picture(base, "Knob", Placement::At(Anchor::Centre, {0, 0}, {110, 110}), {"Circle", vec4(1.0f, 1.0f, 1.0f, 0.55f)});
    joystick.m_Graphics.Add(ring);
    joystick.m_Graphics.Add(knob);
    // Comes after both graphics are added, so that the ring and the knob are hidden together.
    joystick.m_Graphics.Show(false);  // until a drag steers
    joystick.m_Input = steering;
    joystick.m_Base = &base;
    joystick.m_Knob = knob.GetGameObject().GetComponent<engine::RectTransform>();

    engine::RectTransform& hint = ui.Panel(screen, "ControlsHint", Placement::At(Anchor::Bottom, {0, 300}, {960, 170}));
    auto& controlsHint = screen.GetGameObject().AddComponent<game::ControlsHint>();
    // Hands each piece to the hint as it is made, so the back and both lines can be shown or
    // hidden as one. A new piece needs the same wrapping.
    auto keep = [&](engine::Graphic& graphic) { controlsHint.m_Graphics.Add(graphic); };
    keep(ui.Picture(hint, "Back", Placement::Fill(), {"CardFace", vec4(0.05f, 0.08f, 0.14f, 0.8f)}));
    // The two lines just fit the height of 170: 22 + 64 + 6 + 56 + 22.
    keep(ui.Label(hint, "Steer", Placement::At(Anchor::Top, {0, -22}, {920, 64}), {46, Align::Center, vec4(1.0f), "Bold"},
             "Drag anywhere to run"));
    keep(ui.Label(hint, "More", Placement::At(Anchor::Bottom, {0, 22}, {920, 56}), {34, Align::Center, vec4(0.8f, 0.9f, 1.0f, 1.0f)},
             "Arrow keys, W A S D or a gamepad work too. Your water aims itself."));
}

}  // namespace content
