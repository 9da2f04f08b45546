/*
 * Builds the victory and the defeat panel with one function, BuildPanel, and a PanelLook that
 * holds what differs between them. Build adds the EndScreen first, because the buttons of both
 * panels call it, and then stores each panel's EndScreenInfo in it. Both panels start hidden. The
 * info holds the labels for the numbers, the statistics and the replay's name, so they can be
 * filled in later.
 */
#include "content/ui/EndPanels.h"

#include "content/ui/RunStatisticsPanel.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/EndScreen.h"
#include "game/ui/EndScreenInfo.h"
#include "game/ui/PanelAnimation.h"
#include "game/ui/RunStatisticsView.h"
#include "game/ui/components/ExtendedButton.h"

namespace content {

using engine::RectTransform;
using engine::vec4;
using Align = engine::TextLabel::Alignment;

namespace {

constexpr auto At = &Placement::At;
constexpr auto Fill = &Placement::Fill;
constexpr const char* c_Bold = "Bold";
constexpr const char* c_Rounded = "RoundedRect";

struct PanelLook {
    const char* name;
    const char* heading;
    const char* tagline;
    vec4 headingColor;
    vec4 face;
    // Decides more than colour: it swaps the two buttons' places, colours and text sizes, and
    // picks the wording of the second button and of the key hint.
    bool victory;
};

const PanelLook c_Victory{"Victory", "VICTORY!", "The fires are out", vec4(1.0f, 0.82f, 0.2f, 1.0f),
                          vec4(0.1f, 0.2f, 0.34f, 0.96f), true};
const PanelLook c_Defeat{"GameOver", "DEFEAT", "The fires won this time", vec4(1.0f, 0.4f, 0.32f, 1.0f),
                         vec4(0.26f, 0.1f, 0.1f, 0.96f), false};

ButtonStyle Style(vec4 face, float fontSize) {
    ButtonStyle style;
    style.face = {c_Rounded, face};
    style.text = {fontSize, Align::Center, vec4(1.0f), c_Bold};
    return style;
}

// The card fits the reference screen shrunk by the largest interface scale (831 x 1477 at 130 %).
constexpr float c_CardWidth = EndPanels::c_CardWidth;
constexpr float c_CardHeight = EndPanels::c_CardHeight;
// Measured from the card's top. The row of big numbers ends at 244 + 130 = 374, so 26 units stay
// free above the table.
constexpr float c_StatisticsTop = 400.0f;
constexpr float c_ButtonHeight = 130.0f;
constexpr float c_LowerButton = 104.0f;  // from the card's bottom
// 104 + 130 + 18 = 252, which leaves 18 units between the buttons. The upper one reaches 252 + 130
// = 382 from the bottom, so the table has 1440 - 400 - 382 = 658 units of height.
constexpr float c_UpperButton = c_LowerButton + c_ButtonHeight + 18.0f;
const RunStatisticsPanel::TableStyle c_Table{44.0f, 32.0f, true};

// A big number over its caption, one of the three side by side under the heading.
engine::TextLabel& Headline(UiBuilder& ui, RectTransform& row, const char* name, const char* caption) {
    // Three cells of 250 take 750 of the row's 760, which is why the row has no spacing. The
    // number's 86 and the caption's 44 fill the cell's height of 130 exactly.
    RectTransform& cell = ui.Panel(row, name, At(Anchor::Centre, {0, 0}, {250, 130}));
    ui.Label(cell, "Caption", At(Anchor::Bottom, {0, 0}, {250, 44}), {27, Align::Center, vec4(0.85f, 0.92f, 1.0f, 1.0f)}, caption);
    return ui.Label(cell, "Number", At(Anchor::Top, {0, 0}, {250, 86}), {72, Align::Center, vec4(1.0f), c_Bold}, "0");
}

game::EndScreenInfo& BuildPanel(UiBuilder& ui, RectTransform& screen, game::EndScreen& end, const PanelLook& look) {
    RectTransform& panel = ui.Panel(screen, look.name, Fill());
    // Covers the whole screen and takes the pointer, so a click beside the card stops here.
    ui.Picture(panel, "Backdrop", Fill(), {"", vec4(0.0f, 0.02f, 0.05f, 0.7f)}).SetRaycastTarget(true);
    RectTransform& card = ui.Panel(panel, "Card", At(Anchor::Centre, {0, 0}, {c_CardWidth, c_CardHeight}));
    // Sits on the card, not on the panel, so the animation belongs to the card and not to the
    // backdrop.
    card.GetGameObject().AddComponent<game::PanelAnimation>();
    ui.Picture(card, "Face", Fill(), {c_Rounded, look.face});
    ui.Label(card, "Heading", At(Anchor::Top, {0, -40}, {760, 130}), {112, Align::Center, look.headingColor, c_Bold},
             look.heading);
    ui.Label(card, "Tagline", At(Anchor::Top, {0, -172}, {760, 56}), {40, Align::Center}, look.tagline);

    LayoutStyle row;
    row.spacing = 0.0f;
    row.alignment = Anchor::Centre;
    RectTransform& headline = ui.Row(card, "Stats", At(Anchor::Top, {0, -244}, {760, 130}), row);
    auto& info = panel.GetGameObject().AddComponent<game::EndScreenInfo>();
    info.m_TotalEnemiesKilledNumber = &Headline(ui, headline, "Kills", "Monsters doused");
    info.m_TotalRescuedCiviliansNumber = &Headline(ui, headline, "Rescued", "Civilians rescued");
    info.m_CollectedCoinsNumber = &Headline(ui, headline, "Coins", "Coins gained");
    info.m_RunStatistics = &RunStatisticsPanel::Build(card, c_StatisticsTop, c_Table);

    // the likelier way on is the big button on top
    const vec4 primary(0.95f, 0.45f, 0.12f, 1.0f);
    const vec4 secondary(0.15f, 0.42f, 0.78f, 1.0f);
    // After a victory this is the upper button, at 252, orange with text of 64; after a defeat it
    // is the lower one, at 104, blue with text of 50. The button below it in the code takes the
    // opposite choice each time, so change both conditions together.
    const ButtonParts next =
        ui.Button(card, "NextStage", At(Anchor::Bottom, {0, look.victory ? c_UpperButton : c_LowerButton}, {600, c_ButtonHeight}),
                  Style(look.victory ? primary : secondary, look.victory ? 64 : 50), "NEXT STAGE");
    next.button->OnClick().AddListener(&end, &game::EndScreen::NextLevel, "NextLevel");
    const ButtonParts again =
        ui.Button(card, "Again", At(Anchor::Bottom, {0, look.victory ? c_LowerButton : c_UpperButton}, {600, c_ButtonHeight}),
                  Style(look.victory ? secondary : primary, look.victory ? 50 : 64), look.victory ? "PLAY AGAIN" : "TRY AGAIN");
    again.button->OnClick().AddListener(&end, &game::EndScreen::ResetScene, "ResetScene");
    // Hides the whole panel with everything under it, including the labels added below.
    panel.GetGameObject().SetActive(false);
    ui.Label(card, "KeysHint", At(Anchor::Bottom, {0, 54}, {760, 40}), {28, Align::Center, vec4(1.0f, 1.0f, 1.0f, 0.6f)},
             look.victory ? "Enter: next stage" : "Enter: try again");
    engine::TextLabel& replay = ui.Label(card, "Replay", At(Anchor::Bottom, {0, 14}, {760, 36}),
                                         {24, Align::Center, vec4(1.0f, 1.0f, 1.0f, 0.5f)}, "");
    // Hidden on its own as well, so showing the panel doesn't bring up an empty line; it has to be
    // switched on when there is a name to show.
    replay.GetGameObject().SetActive(false);
    info.m_ReplayFileName = &replay;
    return info;
}

}  // namespace

game::EndScreen& EndPanels::Build(engine::Scene& scene) {
    UiBuilder ui(scene);
    RectTransform& screen = ui.Screen("EndScreen", c_SortOrder);
    // Has to exist before the panels, since BuildPanel passes its address to the buttons'
    // listeners.
    auto& end = screen.GetGameObject().AddComponent<game::EndScreen>();
    end.m_VictoryScreen = &BuildPanel(ui, screen, end, c_Victory);
    end.m_GameOverScreen = &BuildPanel(ui, screen, end, c_Defeat);
    return end;
}

}  // namespace content
