/*
 * Builds the level-up choice in two steps that meet by name in the engine's resources.
 * RegisterTemplates files one builder per card look; Build then makes the modal screen, loads both
 * templates by those names and hands them to the UpgradeUI together with an empty column, so
 * registration has to come first. BuildCard fills a template's root and wires its widgets into an
 * UpgradeItemUI, through which a click on the card travels.
 */
#include "content/ui/ChoiceScreen.h"

#include "content/ui/UiBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/ui/components/ExtendedButton.h"

namespace content {

using engine::RectTransform;
using engine::vec2;
using engine::vec4;
using Align = engine::TextLabel::Alignment;

namespace {

// A call through a function pointer gets no default arguments, so calls through these short names
// spell out each one.
constexpr auto At = &Placement::At;
constexpr auto Fill = &Placement::Fill;

// pictures the front end draws
constexpr const char* c_CardFace = "CardFace";
constexpr const char* c_Badge = "Badge";
constexpr const char* c_CardFrame = "CardFrame";
constexpr const char* c_CardGlow = "CardGlow";
constexpr const char* c_Disc = "Circle";
constexpr const char* c_Bold = "Bold";

// The choice fits the reference screen shrunk by the largest interface scale (831 x 1477 at
// 130 %): the cards' width, and the heading, the hint and three cards stacked from the middle.
constexpr vec2 c_CardSize{780.0f, 264.0f};
constexpr float c_CardSpacing = 32.0f;
constexpr int c_CardsShown = 3;
constexpr float c_TextLeft = 244.0f;  // right of the icon
// 780 - 244 - 24 = 512, which keeps a margin of 24 at the card's right edge.
constexpr float c_TextWidth = c_CardSize.x - c_TextLeft - 24.0f;
constexpr float c_HeadingHeight = 120.0f;
constexpr float c_HintHeight = 60.0f;
// Three cards and the two gaps between them: 3 * 264 + 2 * 32 = 856.
constexpr float c_CardsHeight = c_CardsShown * c_CardSize.y + (c_CardsShown - 1) * c_CardSpacing;
// Half the height of the whole stack: (120 + 6 + 60 + 36 + 856) / 2 = 539. The gaps of 6 and 36
// are repeated in the two lines below, so change them together or the stack is no longer centred.
constexpr float c_ChoiceTop = (c_HeadingHeight + 6.0f + c_HintHeight + 36.0f + c_CardsHeight) * 0.5f;  // from the middle
constexpr float c_HintTop = c_ChoiceTop - c_HeadingHeight - 6.0f;
// The hint starts at 539 - 120 - 6 = 413 and the cards at 413 - 60 - 36 = 317. They end at 317 -
// 856 = -539, as far below the middle as the heading starts above it.
constexpr float c_CardsTop = c_HintTop - c_HintHeight - 36.0f;

// What tells a rare card from a common one.
struct CardLook {
    vec4 face;
    // Also colours the key's number and, on a rare card, the word "RARE".
    vec4 frame;
    vec4 disc;
    vec4 title;
    // Also colours the level line.
    vec4 bonus;
    bool rare;
};

const CardLook c_Common{vec4(0.13f, 0.2f, 0.32f, 0.97f), vec4(0.55f, 0.78f, 1.0f, 1.0f), vec4(0.06f, 0.1f, 0.18f, 1.0f),
                        vec4(1.0f), vec4(0.8f, 0.92f, 1.0f, 1.0f), false};
const CardLook c_Rare{vec4(0.3f, 0.13f, 0.42f, 0.97f), vec4(1.0f, 0.8f, 0.22f, 1.0f), vec4(0.16f, 0.05f, 0.24f, 1.0f),
                      vec4(1.0f, 0.9f, 0.55f, 1.0f), vec4(1.0f, 0.93f, 0.75f, 1.0f), true};

const vec4 c_Backdrop{0.0f, 0.02f, 0.06f, 0.72f};
const vec4 c_Heading{1.0f, 0.82f, 0.2f, 1.0f};
const vec4 c_NewBadge{0.95f, 0.25f, 0.2f, 1.0f};
const vec4 c_Highlight{1.0f, 1.0f, 1.0f, 0.95f};
const vec4 c_KeyDisc{0.0f, 0.0f, 0.0f, 0.45f};

void BuildCard(engine::GameObject& root, const CardLook& look) {
    UiBuilder ui(root.GetScene());
    RectTransform& card = ui.TemplateRoot(root, At(Anchor::Centre, {0, 0}, c_CardSize));
    auto& item = root.AddComponent<game::UpgradeItemUI>();

    // the glow behind the card while the pointer is over it
    engine::Image& glow = ui.Picture(card, "Highlight", At(Anchor::Centre, {0, 0}, c_CardSize + vec2(44.0f)), {c_CardGlow, c_Highlight});
    // Made before the face, so it lies behind it. Being 44 larger each way, it shows as a border
    // of 22 units around the card.
    glow.GetGameObject().SetActive(false);
    item.m_Highlight = &glow.GetGameObject();

    engine::Image& face = ui.Picture(card, "Face", Fill(), {c_CardFace, look.face});
    face.SetRaycastTarget(true);
    auto& button = root.AddComponent<game::ExtendedButton>();
    button.SetTargetGraphic(&face);
    // The item and the button sit on the same root, so the listener's target belongs to the card
    // itself.
    button.OnClick().AddListener(&item, &game::UpgradeItemUI::Select, "Select");
    item.m_Button = &button;
    ui.Picture(card, "Frame", Fill(), {c_CardFrame, look.frame});

    RectTransform& disc = ui.Panel(card, "IconDisc", At(Anchor::Left, {22, 0}, {196, 196}));
    ui.Picture(disc, "Disc", Fill(), {c_Disc, look.disc});
    // Has no picture yet, just as the title and the bonus have no text: a template can't know
    // which upgrade it will show.
    item.m_Icon = &ui.Picture(disc, "Icon", At(Anchor::Centre, {0, 0}, {164, 164}), {});

    // the title over what the next level brings (two lines), the level and the rarity under them
    item.m_Title =
        &ui.Label(card, "Title", At(Anchor::TopLeft, {c_TextLeft, -22}, {c_TextWidth, 56}), {46, Align::Left, look.title, c_Bold}, "");
    item.m_Bonus =
        &ui.Label(card, "Bonus", At(Anchor::TopLeft, {c_TextLeft, -84}, {c_TextWidth, 96}), {40, Align::TopLeft, look.bonus}, "");
    // At 170 wide it ends where the rarity starts, at 244 + 170 = 414. The rarity ends at 614,
    // clear of the key disc, whose left edge is at 780 - 20 - 60 = 700.
    item.m_Level = &ui.Label(card, "Level", At(Anchor::BottomLeft, {c_TextLeft, 16}, {170, 44}), {32, Align::Left, look.bonus}, "LVL 0");
    if (look.rare)
        ui.Label(card, "Rarity", At(Anchor::BottomLeft, {c_TextLeft + 170, 16}, {200, 44}), {32, Align::Left, look.frame, c_Bold},
                 "RARE");

    RectTransform& badge = ui.Panel(card, "NewTag", At(Anchor::TopLeft, {10, -10}, {116, 50}));
    ui.Picture(badge, "Back", Fill(), {c_Badge, c_NewBadge});
    ui.Label(badge, "Text", Fill(), {30, Align::Center, vec4(1.0f), c_Bold}, "NEW");
    // The item gets the panel, not the label, so the badge's back and text are switched together.
    item.m_NewTag = &badge.GetGameObject();

    RectTransform& key = ui.Panel(card, "Key", At(Anchor::BottomRight, {-20, 14}, {60, 60}));
    ui.Picture(key, "Disc", Fill(), {c_Disc, c_KeyDisc});
    item.m_KeyHint = &ui.Label(key, "Number", Fill(), {34, Align::Center, look.frame, c_Bold}, "");

    // the card swells a little as it opens
    auto& open = root.AddComponent<engine::FeedbackPlayer>(ScalePunch(0.25f, 0.07f));
    item.m_OpenFeedback = &open;
}

}  // namespace

void ChoiceScreen::RegisterTemplates(engine::Resources& resources) {
    resources.RegisterTemplate(c_CommonCard, [](engine::GameObject& root) { BuildCard(root, c_Common); });
    resources.RegisterTemplate(c_RareCard, [](engine::GameObject& root) { BuildCard(root, c_Rare); });
}

game::UpgradeUI& ChoiceScreen::Build(engine::Scene& scene) {
    UiBuilder ui(scene);
    RectTransform& screen = ui.ModalScreen("UpgradeChoice", c_SortOrder, {"", c_Backdrop});
    // placed from the middle, so a larger interface scale keeps the whole choice on the screen
    ui.Label(screen, "Heading", At(Anchor::Centre, {0, c_ChoiceTop - c_HeadingHeight * 0.5f}, {c_CardSize.x, c_HeadingHeight}),
             {100, Align::Center, c_Heading, c_Bold}, "LEVEL UP!");
    ui.Label(screen, "Hint", At(Anchor::Centre, {0, c_HintTop - c_HintHeight * 0.5f}, {c_CardSize.x, c_HintHeight}),
             {44, Align::Center}, "Choose an upgrade");

    LayoutStyle column;
    column.spacing = c_CardSpacing;
    // With fewer than three cards, the first still sits right under the hint.
    column.alignment = Anchor::Top;
    RectTransform& cards =
        ui.Column(screen, "Cards", At(Anchor::Centre, {0, c_CardsTop - c_CardsHeight * 0.5f}, {c_CardSize.x, c_CardsHeight}), column);

    auto& choice = screen.GetGameObject().AddComponent<game::UpgradeUI>();
    engine::Resources& resources = engine::Engine::Get().GetResources();
    choice.m_UpgradeTemplateCommon = resources.Load<game::UpgradeItemUI>(c_CommonCard);
    choice.m_UpgradeTemplateRare = resources.Load<game::UpgradeItemUI>(c_RareCard);
    choice.m_UpgradeParent = &cards;
    return choice;
}

}  // namespace content
