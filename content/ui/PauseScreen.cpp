/*
 * Builds the pause button, the pause panel, the settings screen and the gamepad's focus frame, and
 * wires their buttons to PauseMenu and SettingsMenu. PauseScreen::Build makes the PauseMenu first,
 * because the listeners bind to it, and then fills in its button and panels. It takes the settings
 * screen from FindOrBuild, so it shares the one the main menu may already have made. SettingsMenu
 * gets pointers to the labels of its rows, which start empty. Call PauseScreen::Build once per
 * scene: apart from the settings screen, it makes everything anew.
 */
#include "content/ui/PauseScreen.h"

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GamepadFocus.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/components/ExtendedButton.h"

namespace content {

using engine::RectTransform;
using engine::vec2;
using engine::vec4;
using Align = engine::TextLabel::Alignment;
using Toggle = game::GameSettings::Toggle;

namespace {

constexpr auto At = &Placement::At;
constexpr auto Fill = &Placement::Fill;

constexpr const char* c_Face = "CardFace";
constexpr const char* c_Bold = "Bold";
// darker than the choice's: the panel can sit over the cards, the settings over the panel
const vec4 c_Backdrop{0.0f, 0.02f, 0.06f, 0.9f};
const vec4 c_SettingsBackdrop{0.01f, 0.03f, 0.07f, 0.97f};
const vec4 c_Heading{1.0f, 0.82f, 0.2f, 1.0f};
const vec4 c_ButtonFace{0.16f, 0.36f, 0.62f, 0.97f};
const vec4 c_RowFace{0.13f, 0.2f, 0.32f, 0.97f};
const vec4 c_GiveUpFace{0.62f, 0.18f, 0.14f, 0.97f};
const vec4 c_PauseFace{0.05f, 0.08f, 0.14f, 0.7f};

// Three of these with two gaps of 48 take 3 * 150 + 96 = 546 of the button column's 700 units.
constexpr vec2 c_PanelButton{640.0f, 150.0f};
// small enough that every row and Back fit on the screen at the largest interface scale
constexpr vec2 c_RowSize{800.0f, 100.0f};
// As high as c_RowSize, so the minus and plus fill the row from top to bottom.
constexpr vec2 c_StepSize{150.0f, 100.0f};
constexpr vec2 c_BackSize{640.0f, 120.0f};

ButtonStyle Style(const vec4& face, float fontSize, bool sharedCooldown) {
    ButtonStyle style;
    style.face = {c_Face, face};
    style.text = {fontSize, Align::Center, vec4(1.0f), c_Bold};
    style.sharedCooldown = sharedCooldown;
    style.pushDown = -8.0f;
    return style;
}

// T is deduced from both `target` and `method`, so the two must name exactly the same class; a
// method inherited from a base does not match. The font follows the button's height: 150 high
// gives 150 * 0.36 = 54.
template <class T>
game::ExtendedButton& Button(UiBuilder& ui, RectTransform& parent, const char* name, vec2 size, const vec4& face,
                             const char* text, T* target, void (T::*method)(), const char* methodName,
                             bool sharedCooldown = false) {
    const ButtonParts parts =
        ui.Button(parent, name, At(Anchor::Centre, {0, 0}, size), Style(face, size.y * 0.36f, sharedCooldown), text);
    parts.button->OnClick().AddListener(target, method, methodName);
    return *parts.button;
}

// A row with a value between a minus and a plus.
engine::TextLabel& StepRow(UiBuilder& ui, RectTransform& column, const char* name, game::SettingsMenu& menu,
                           void (game::SettingsMenu::*down)(), const char* downName, void (game::SettingsMenu::*up)(),
                           const char* upName) {
    // The row is a plain panel and only its two ends are buttons, unlike a toggle's row, which is
    // one button as a whole.
    RectTransform& row = ui.Panel(column, name, At(Anchor::Centre, {0, 0}, c_RowSize));
    const ButtonParts minus = ui.Button(row, "Down", At(Anchor::Left, {0, 0}, c_StepSize), Style(c_ButtonFace, 64, false), "-");
    minus.button->OnClick().AddListener(&menu, down, downName);
    const ButtonParts plus = ui.Button(row, "Up", At(Anchor::Right, {0, 0}, c_StepSize), Style(c_ButtonFace, 64, false), "+");
    plus.button->OnClick().AddListener(&menu, up, upName);
    // The face fills what the buttons leave, 800 - 2 * 150 - 24 = 476 units, with a gap of 12 on
    // either side.
    ui.Picture(row, "Back", At(Anchor::Centre, {0, 0}, {c_RowSize.x - 2 * c_StepSize.x - 24, c_RowSize.y}), {c_Face, c_RowFace});
    return ui.Label(row, "Value", Fill(), {44, Align::Center, vec4(1.0f), c_Bold}, "");
}

// Answers the button's own label, so the text the menu writes there is also the button's caption.
engine::TextLabel& ToggleRow(UiBuilder& ui, RectTransform& column, const char* name, game::SettingsMenu& menu,
                             void (game::SettingsMenu::*flip)(), const char* flipName) {
    const ButtonParts parts =
        ui.Button(column, name, At(Anchor::Centre, {0, 0}, c_RowSize), Style(c_RowFace, 44, false), "");
    parts.button->OnClick().AddListener(&menu, flip, flipName);
    return *parts.label;
}

}  // namespace

// Makes a new screen on every call. Use FindOrBuild or Open where the scene may already have one.
game::SettingsMenu& SettingsScreen::Build(engine::Scene& scene) {
    UiBuilder ui(scene);
    RectTransform& screen = ui.ModalScreen(c_Name, c_SortOrder, {"", c_SettingsBackdrop});
    auto& menu = screen.GetGameObject().AddComponent<game::SettingsMenu>();
    ui.Label(screen, "Heading", At(Anchor::Top, {0, -150}, {1000, 110}), {84, Align::Center, c_Heading, c_Bold}, "SETTINGS");

    LayoutStyle style;
    style.spacing = 16.0f;
    style.alignment = Anchor::Top;
    // Eight rows take 8 * 100 + 7 * 16 = 912 of the 940 units. The column ends 290 + 940 = 1230
    // below the top; on a screen 1477 high, Back starts at 1477 - 220 = 1257. A ninth row would
    // need 1028 units and run into Back.
    RectTransform& column = ui.Column(screen, "Rows", At(Anchor::Top, {0, -290}, {c_RowSize.x, 940}), style);
    menu.m_VolumeLabel = &StepRow(ui, column, "Volume", menu, &game::SettingsMenu::VolumeDown, "VolumeDown",
                                  &game::SettingsMenu::VolumeUp, "VolumeUp");
    // The label's slot comes from `which` and not from the order of the calls, so rows can change
    // places without mixing up their labels. The label is answered for the full screen row, which
    // needs it below.
    auto toggle = [&](Toggle which, const char* name, void (game::SettingsMenu::*flip)(), const char* flipName) {
        engine::TextLabel& label = ToggleRow(ui, column, name, menu, flip, flipName);
        menu.m_ToggleLabels[static_cast<size_t>(which)] = &label;
        return &label;
    };
    toggle(Toggle::Muted, "Mute", &game::SettingsMenu::FlipMute, "FlipMute");
    toggle(Toggle::ScreenShake, "ScreenShake", &game::SettingsMenu::FlipScreenShake, "FlipScreenShake");
    toggle(Toggle::DamageNumbers, "DamageNumbers", &game::SettingsMenu::FlipDamageNumbers, "FlipDamageNumbers");
    toggle(Toggle::ReducedFlashing, "ReducedFlashing", &game::SettingsMenu::FlipReducedFlashing, "FlipReducedFlashing");
    toggle(Toggle::Vibration, "Vibration", &game::SettingsMenu::FlipVibration, "FlipVibration");
    menu.m_ScaleLabel = &StepRow(ui, column, "InterfaceScale", menu, &game::SettingsMenu::ScaleDown, "ScaleDown",
                                 &game::SettingsMenu::ScaleUp, "ScaleUp");
    engine::TextLabel* fullScreen =
        toggle(Toggle::FullScreen, "FullScreen", &game::SettingsMenu::FlipFullScreen, "FlipFullScreen");
    // Climbs from the label to the button that is the whole row, which relies on the label being
    // the button's direct child. The row is built in the browser too; there the flag below tells
    // the menu that it has no full screen.
    menu.m_FullScreenRow = &fullScreen->GetGameObject().GetTransform().Parent()->GetGameObject();
#ifdef __EMSCRIPTEN__
    menu.m_HasFullScreen = false;  // the page owns the browser's full screen
#endif

    const ButtonParts back = ui.Button(screen, "Back", At(Anchor::Bottom, {0, 100}, c_BackSize),
                                       Style(c_ButtonFace, c_BackSize.y * 0.4f, false), "Back");
    back.button->OnClick().AddListener(&menu, &game::SettingsMenu::Back, "Back");
    return menu;
}

// Looks in the scene itself and keeps no pointer of its own, so nothing goes stale when another
// scene loads. If there are several, the first one found is used.
game::SettingsMenu& SettingsScreen::FindOrBuild(engine::Scene& scene) {
    const std::vector<game::SettingsMenu*> found = scene.FindComponents<game::SettingsMenu>(true);
    return found.empty() ? Build(scene) : *found.front();
}

game::SettingsMenu& SettingsScreen::Open(engine::Scene& scene) {
    game::SettingsMenu& menu = FindOrBuild(scene);
    // Build puts the SettingsMenu on the modal screen's own object, which is why the screen is
    // found from the menu. Without that component the menu is still answered, but nothing is
    // shown.
    if (auto* screen = menu.GetComponent<engine::ModalScreen>()) screen->Show();
    return menu;
}

void GamepadFocusFrame::Build(engine::Scene& scene) {
    UiBuilder ui(scene);
    // Order 100 puts the frame over the settings (30) and the pause panel (20). The canvas ignores
    // the pointer, so that a tap on a framed button still reaches the button.
    RectTransform& screen = ui.Screen("GamepadFocus", c_SortOrder, UiBuilder::PointerInput::Ignored);
    auto& canvas = *screen.GetGameObject().GetComponent<engine::Canvas>();
    canvas.SetAlwaysOn(true);
    // the frame is placed at the focused button's place on the reference screen
    canvas.SetFollowsInterfaceScale(false);
    engine::Image& frame = ui.Picture(screen, "Frame", At(Anchor::BottomLeft, {0, 0}, {100, 100}), {"CardFrame", c_Heading});
    // Invisible to begin with, so no frame shows before a button has the focus. The size of 100 x
    // 100 is only a start.
    frame.SetAlpha(0.0f);
    auto& focus = screen.GetGameObject().AddComponent<game::GamepadFocus>();
    focus.m_Frame = frame.GetGameObject().GetComponent<RectTransform>();
}

PauseScreen::Parts PauseScreen::Build(engine::Scene& scene) {
    UiBuilder ui(scene);
    Parts parts;
    // The PauseMenu has an object of its own, so switching off the button or the panel does not
    // switch off the menu that runs them.
    auto& menu = scene.CreateObject("PauseMenu").AddComponent<game::PauseMenu>();
    parts.menu = &menu;

    // the button on the HUD: two bars on a dark disc
    RectTransform& buttonScreen = ui.Screen("PauseButton", c_ButtonSortOrder);
    const ButtonParts pause =
        ui.Button(buttonScreen, "Pause", At(Anchor::TopLeft, {40, -215}, {110, 110}), Style(c_PauseFace, 40, false), "");
    // Replaces the card face that Style gave the button and keeps its colour.
    pause.face->SetSprite("Circle");
    pause.button->OnClick().AddListener(&menu, &game::PauseMenu::Open, "Open");
    // The bars hang on the button's empty label. They cover -26 to -6 and 6 to 26, which leaves a
    // gap of 12 in the middle.
    ui.Picture(*pause.label->GetGameObject().GetComponent<RectTransform>(), "LeftBar", At(Anchor::Centre, {-16, 0}, {20, 56}), {});
    ui.Picture(*pause.label->GetGameObject().GetComponent<RectTransform>(), "RightBar", At(Anchor::Centre, {16, 0}, {20, 56}), {});
    menu.m_PauseButton = &pause.button->GetGameObject();
    // The button starts switched off; the menu has its object from the line above.
    pause.button->GetGameObject().SetActive(false);

    RectTransform& panel = ui.ModalScreen("PausePanel", c_PanelSortOrder, {"", c_Backdrop});
    // placed from the middle, as the buttons are, so a larger interface scale keeps it above them
    ui.Label(panel, "Heading", At(Anchor::Centre, {0, 400}, {1000, 140}), {110, Align::Center, c_Heading, c_Bold}, "PAUSED");
    LayoutStyle style;
    style.spacing = 48.0f;
    style.alignment = Anchor::Top;
    // The column's top is at -60 + 350 = 290 and the heading's lower edge at 400 - 70 = 330, so 40
    // units stay between them.
    RectTransform& column = ui.Column(panel, "Buttons", At(Anchor::Centre, {0, -60}, {c_PanelButton.x, 700}), style);
    Button(ui, column, "Resume", c_PanelButton, c_ButtonFace, "Resume", &menu, &game::PauseMenu::Resume, "Resume");
    Button(ui, column, "Settings", c_PanelButton, c_ButtonFace, "Settings", &menu, &game::PauseMenu::OpenSettings,
           "OpenSettings");
    // The one button here with the shared cooldown. The others opt out, so quick taps in a row, as
    // on the volume's plus, all count.
    Button(ui, column, "GiveUp", c_PanelButton, c_GiveUpFace, "Give up", &menu, &game::PauseMenu::GiveUp, "GiveUp", true);
    menu.m_Panel = panel.GetGameObject().GetComponent<engine::ModalScreen>();

    // Order 30 against the panel's 20 puts the settings over the pause panel, so the panel can
    // stay open beneath them.
    game::SettingsMenu& settings = SettingsScreen::FindOrBuild(scene);
    menu.m_SettingsPanel = settings.GetComponent<engine::ModalScreen>();
    parts.settings = &settings;
    GamepadFocusFrame::Build(scene);
    return parts;
}

}  // namespace content
