#include "content/ui/EndPanels.h"

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/EndScreen.h"
#include "game/ui/EndScreenInfo.h"
#include "game/ui/PanelAnimation.h"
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

engine::TextLabel& StatLine(UiBuilder& ui, RectTransform& list, const char* name, const char* caption) {
    RectTransform& line = ui.Panel(list, name, At(Anchor::Centre, {0, 0}, {760, 90}));
    ui.Label(line, "Caption", At(Anchor::Left, {0, 0}, {560, 90}), {52, Align::Left, vec4(0.85f, 0.92f, 1.0f, 1.0f)}, caption);
    return ui.Label(line, "Number", At(Anchor::Right, {0, 0}, {200, 90}), {64, Align::Right, vec4(1.0f), c_Bold}, "0");
}

game::EndScreenInfo& BuildPanel(UiBuilder& ui, RectTransform& screen, game::EndScreen& end, const PanelLook& look) {
    RectTransform& panel = ui.Panel(screen, look.name, Fill());
    ui.Picture(panel, "Backdrop", Fill(), {"", vec4(0.0f, 0.02f, 0.05f, 0.7f)}).SetRaycastTarget(true);
    RectTransform& card = ui.Panel(panel, "Card", At(Anchor::Centre, {0, 60}, {900, 1240}));
    card.GetGameObject().AddComponent<game::PanelAnimation>();
    ui.Picture(card, "Face", Fill(), {c_Rounded, look.face});
    ui.Label(card, "Heading", At(Anchor::Top, {0, -70}, {860, 160}), {132, Align::Center, look.headingColor, c_Bold},
             look.heading);
    ui.Label(card, "Tagline", At(Anchor::Top, {0, -230}, {860, 70}), {46, Align::Center}, look.tagline);

    LayoutStyle column;
    column.spacing = 16.0f;
    column.alignment = Anchor::Top;
    RectTransform& stats = ui.Column(card, "Stats", At(Anchor::Top, {0, -340}, {760, 320}), column);
    auto& info = panel.GetGameObject().AddComponent<game::EndScreenInfo>();
    info.m_TotalEnemiesKilledNumber = &StatLine(ui, stats, "Kills", "Monsters doused");
    info.m_TotalRescuedCiviliansNumber = &StatLine(ui, stats, "Rescued", "Civilians rescued");
    info.m_CollectedCoinsNumber = &StatLine(ui, stats, "Coins", "Coins gained");

    // the likelier way on is the big button on top
    const vec4 primary(0.95f, 0.45f, 0.12f, 1.0f);
    const vec4 secondary(0.15f, 0.42f, 0.78f, 1.0f);
    const ButtonParts next = ui.Button(card, "NextStage", At(Anchor::Bottom, {0, look.victory ? 250 : 80}, {620, 150}),
                                       Style(look.victory ? primary : secondary, look.victory ? 72 : 56), "NEXT STAGE");
    next.button->OnClick().AddListener(&end, &game::EndScreen::NextLevel, "NextLevel");
    const ButtonParts again = ui.Button(card, "Again", At(Anchor::Bottom, {0, look.victory ? 80 : 250}, {620, 150}),
                                        Style(look.victory ? secondary : primary, look.victory ? 56 : 72),
                                        look.victory ? "PLAY AGAIN" : "TRY AGAIN");
    again.button->OnClick().AddListener(&end, &game::EndScreen::ResetScene, "ResetScene");
    panel.GetGameObject().SetActive(false);
    ui.Label(card, "KeysHint", At(Anchor::Bottom, {0, 24}, {860, 50}), {30, Align::Center, vec4(1.0f, 1.0f, 1.0f, 0.6f)},
             look.victory ? "Enter: next stage" : "Enter: try again");
    return info;
}

}  // namespace

game::EndScreen& EndPanels::Build(engine::Scene& scene) {
    UiBuilder ui(scene);
    RectTransform& screen = ui.Screen("EndScreen", c_SortOrder);
    auto& end = screen.GetGameObject().AddComponent<game::EndScreen>();
    end.m_VictoryScreen = &BuildPanel(ui, screen, end, c_Victory);
    end.m_GameOverScreen = &BuildPanel(ui, screen, end, c_Defeat);
    return end;
}

}  // namespace content
