/*
 * Builds the main menu and the permanent upgrade shop as two panels on one screen and wires their
 * buttons to a MenuController. Build makes the controller first, because the listeners need it,
 * then the menu, then the shop, and hands the controller both panels last. Screens registered in
 * MenuScreens are built during that pass, so one registered later has no button until the next
 * Build. The shop's rows come from a template: RegisterTemplates has to run before Build, which
 * loads it by the same key.
 */
#include "content/ui/MenuScreen.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/MeshNames.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MenuController.h"
#include "game/ui/PanelAnimation.h"
#include "game/ui/UICoin.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/ui/UIPermanentUpgradesMenu.h"
#include "game/ui/components/ExtendedButton.h"

namespace content {

using engine::RectTransform;
using engine::vec2;
using engine::vec4;
using Align = engine::TextLabel::Alignment;

namespace {

// A function pointer carries no default arguments, so calls through this name spell out anchor,
// offset and size in full. Offsets run from the anchor with y upwards, hence the negative y below
// a top edge.
constexpr auto At = &Placement::At;
constexpr auto Fill = &Placement::Fill;

constexpr const char* c_Bold = "Bold";
constexpr const char* c_Rounded = "RoundedRect";
// The menu and the shop fit the reference screen shrunk by the largest interface scale (831 x 1477
// at 130 %): nothing is wider than c_Width, and the shop's rows all stand between its heading and
// Back.
constexpr float c_Width = 800.0f;
// A row and its gap take 84 + 8 = 92 units. At the largest interface scale the list has from 300
// below the top down to Back's upper edge at 1477 - 146 = 1331, so eleven rows fit (1004 units)
// and a twelfth (1096) would run into Back.
constexpr vec2 c_RowSize{790.0f, 84.0f};
constexpr float c_RowSpacing = 8.0f;
constexpr vec2 c_MenuButtonSize{385.0f, 140.0f};

const vec4 c_Title{0.55f, 0.85f, 1.0f, 1.0f};
const vec4 c_Heading{1.0f, 0.82f, 0.2f, 1.0f};
// At 0.55 the game still shows behind the menu's buttons; the shop's 0.88 covers most of it.
const vec4 c_PanelBack{0.02f, 0.05f, 0.1f, 0.55f};
const vec4 c_ShopBack{0.02f, 0.04f, 0.08f, 0.88f};
const vec4 c_RowFace{0.12f, 0.18f, 0.28f, 0.96f};
const vec4 c_Disc{0.05f, 0.09f, 0.16f, 1.0f};
const vec4 c_Soft{0.8f, 0.9f, 1.0f, 1.0f};

ButtonStyle PlayStyle() {
    ButtonStyle style;
    style.face = {c_Rounded, vec4(0.95f, 0.45f, 0.12f, 1.0f)};
    style.text = {96, Align::Center, vec4(1.0f), c_Bold};
    return style;
}

ButtonStyle SecondaryStyle() {
    ButtonStyle style;
    style.face = {c_Rounded, vec4(0.15f, 0.42f, 0.78f, 1.0f)};
    style.text = {52, Align::Center, vec4(1.0f), c_Bold};
    return style;
}

ButtonStyle BuyStyle() {
    ButtonStyle style;
    style.face = {c_Rounded, vec4(0.1f, 0.3f, 0.2f, 1.0f)};
    style.text = {34, Align::Right, game::UIPermanentUpgradeItem::c_AffordableColor, c_Bold};
    // buying three levels in a row is three quick taps on the same kind of button
    style.sharedCooldown = false;
    style.pushDown = -8.0f;
    return style;
}

// The wallet's coins, as the HUD shows them.
void CoinCounter(UiBuilder& ui, RectTransform& parent) {
    // Called for the menu and again for the shop, so each panel has its own UICoin and label. The
    // text "0000" is only what the label starts with.
    RectTransform& coins = ui.Panel(parent, "Coins", At(Anchor::TopRight, {-40, -40}, {300, 80}));
    ui.Picture(coins, "Icon", At(Anchor::Left, {0, 0}, {72, 72}), {MeshNames::c_CoinIcon});
    coins.GetGameObject().AddComponent<game::UICoin>().m_Label =
        &ui.Label(coins, "Amount", At(Anchor::Right, {0, 0}, {210, 80}), {56, Align::Right}, "0000");
}

// Makes one shop row on `root` and gives the item pointers to the widgets that change with the
// upgrade. The icon and the texts start empty because the template belongs to no upgrade yet.
void BuildRow(engine::GameObject& root) {
    UiBuilder ui(root.GetScene());
    RectTransform& row = ui.TemplateRoot(root, At(Anchor::Centre, {0, 0}, c_RowSize));
    auto& item = root.AddComponent<game::UIPermanentUpgradeItem>();
    ui.Picture(row, "Face", Fill(), {c_Rounded, c_RowFace});

    RectTransform& disc = ui.Panel(row, "IconDisc", At(Anchor::Left, {8, 0}, {70, 70}));
    ui.Picture(disc, "Disc", Fill(), {"Circle", c_Disc});
    item.m_UpgradeIcon = &ui.Picture(disc, "Icon", At(Anchor::Centre, {0, 0}, {60, 60}), {});

    // The name ends where the buy button starts: 92 + 390 = 482, and 790 - 8 - 300 = 482. Widening
    // one means narrowing the other. Below it the level ends at 92 + 120 = 212, just before the
    // value at 214.
    item.m_UpgradeDescription =
        &ui.Label(row, "Name", At(Anchor::TopLeft, {92, -6}, {390, 40}), {32, Align::Left, vec4(1.0f), c_Bold}, "");
    item.m_LevelLabel = &ui.Label(row, "Level", At(Anchor::BottomLeft, {92, 6}, {120, 34}), {26, Align::Left, c_Soft}, "");
    item.m_UpgradeValueLabel =
        &ui.Label(row, "Value", At(Anchor::BottomLeft, {214, 4}, {250, 36}), {30, Align::Left, c_Heading, c_Bold}, "");

    const ButtonParts buy = ui.Button(row, "Buy", At(Anchor::Right, {-8, 0}, {300, 68}), BuyStyle(), "");
    ui.Picture(*buy.face->GetGameObject().GetComponent<RectTransform>(), "Coin", At(Anchor::Left, {12, 0}, {44, 44}),
               {MeshNames::c_CoinIcon});
    // The price keeps clear of the coin: the coin ends at 12 + 44 = 56, and the label starts at
    // 300 - 14 - 230 = 56.
    buy.label->GetGameObject().GetComponent<RectTransform>()->Place(Anchor::Right, {-14, 0}, {230, 68});
    buy.button->OnClick().AddListener(&item, &game::UIPermanentUpgradeItem::BuyUpgrade, "BuyUpgrade");
    item.m_CostValueLabel = buy.label;
    item.m_BuyButton = buy.button;
}

// A local static is made on the first call, so a Register from another file's static initialiser
// finds the list ready, whatever order the files are initialised in.
std::vector<MenuScreenEntry>& Entries() {
    static std::vector<MenuScreenEntry> entries;
    return entries;
}

}  // namespace

// Dropping the old entry first keeps names unique. A replaced entry moves to the end of the list,
// and its button to the end of the row at the next Build.
void MenuScreens::Register(MenuScreenEntry entry) {
    Unregister(entry.name);
    Entries().push_back(std::move(entry));
}

// An unknown name changes nothing. A button that was already built stays, since the menu reads the
// list only in Build.
void MenuScreens::Unregister(const std::string& name) {
    auto& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const MenuScreenEntry& e) { return e.name == name; }),
                  entries.end());
}

// The live list, not a copy: Register and Unregister can invalidate references and iterators into
// it.
const std::vector<MenuScreenEntry>& MenuScreens::All() { return Entries(); }

void MenuScreen::RegisterTemplates(engine::Resources& resources) { resources.RegisterTemplate(c_ShopRow, BuildRow); }

MenuParts MenuScreen::Build(engine::Scene& scene, const std::vector<game::UpgradeDataPermanentPassive*>& upgrades,
                            int stageShown) {
    UiBuilder ui(scene);
    MenuParts parts;
    RectTransform& screen = ui.Screen("Menu", c_SortOrder);
    auto& controller = screen.GetGameObject().AddComponent<game::MenuController>();
    parts.controller = &controller;

    // the menu: the name over the stage, the buttons low, where a thumb reaches
    RectTransform& menu = ui.Panel(screen, "MainMenu", Fill());
    menu.GetGameObject().AddComponent<game::PanelAnimation>();
    // The shade is 900 high so that it reaches behind the stage label, whose top is at 760 + 90 =
    // 850.
    ui.Picture(menu, "Shade", At(Anchor::Bottom, {0, 0}, {1080, 900}), {"", c_PanelBack});
    CoinCounter(ui, menu);
    ui.Label(menu, "Title", At(Anchor::Top, {0, -240}, {c_Width, 240}), {200, Align::Center, c_Title, c_Bold}, "DOUSE");
    ui.Label(menu, "Tagline", At(Anchor::Top, {0, -450}, {c_Width, 70}), {48, Align::Center, c_Soft}, "Put the fires out");
    ui.Label(menu, "Stage", At(Anchor::Bottom, {0, 760}, {c_Width, 90}), {72, Align::Center, c_Heading, c_Bold},
             fmt::format("STAGE {}", stageShown));
    const ButtonParts play = ui.Button(menu, "Play", At(Anchor::Bottom, {0, 500}, {640, 200}), PlayStyle(), "PLAY");
    play.button->OnClick().AddListener(&controller, &game::MenuController::StartGame, "StartGame");

    LayoutStyle buttons;
    // Two buttons and one gap fill the row exactly: 800 - 2 * 385 leaves 30.
    buttons.spacing = c_Width - 2 * c_MenuButtonSize.x;
    buttons.alignment = Anchor::Centre;
    RectTransform& row = ui.Row(menu, "MoreButtons", At(Anchor::Bottom, {0, 300}, {c_Width, 150}), buttons);
    const ButtonParts shopButton =
        ui.Button(row, "Upgrades", At(Anchor::Centre, {0, 0}, c_MenuButtonSize), SecondaryStyle(), "UPGRADES");
    shopButton.button->OnClick().AddListener(&controller, &game::MenuController::OpenUpgradeMenu, "OpenUpgradeMenu");
    // the screens others add (the settings): one button each, beside the shop's
    for (const MenuScreenEntry& entry : MenuScreens::All()) {
        // An entry with no `build`, or one whose `build` answers null, gets no button. A `build`
        // must not call Register or Unregister, because this loop is still walking their list.
        engine::ModalScreen* opened = entry.build ? entry.build(scene) : nullptr;
        if (!opened) continue;
        const ButtonParts button = ui.Button(row, entry.name.c_str(), At(Anchor::Centre, {0, 0}, c_MenuButtonSize), SecondaryStyle(),
                                             entry.label);
        // The listener holds a Ref and looks the screen up at each tap, so a screen that is gone
        // by then makes the tap do nothing. It captures nothing of the entry, which may be
        // replaced later.
        button.button->OnClick().AddListener(entry.name, "Show", [screen = engine::Ref<engine::ModalScreen>(opened)] {
            if (engine::ModalScreen* shown = screen.Get()) shown->Show();
        });
    }
    ui.Label(menu, "KeysHint", At(Anchor::Bottom, {0, 178}, {c_Width, 56}), {34, Align::Center, vec4(1.0f, 1.0f, 1.0f, 0.6f)},
             "Enter plays");
    parts.menu = &menu.GetGameObject();

    // the shop over a darker backdrop that takes the taps beside its rows
    RectTransform& shop = ui.Panel(screen, "UpgradeMenu", Fill());
    shop.GetGameObject().AddComponent<game::PanelAnimation>();
    ui.Picture(shop, "Backdrop", Fill(), {"", c_ShopBack}).SetRaycastTarget(true);
    CoinCounter(ui, shop);
    ui.Label(shop, "Heading", At(Anchor::Top, {0, -128}, {c_Width, 104}), {84, Align::Center, c_Heading, c_Bold}, "UPGRADES");
    ui.Label(shop, "Hint", At(Anchor::Top, {0, -236}, {c_Width, 50}), {34, Align::Center, c_Soft},
             "Coins buy levels that last for every run");
    LayoutStyle column;
    column.spacing = c_RowSpacing;
    column.alignment = Anchor::Top;
    // Counts a gap after the last row too: ten upgrades give 10 * 92 = 920 units. With no upgrades
    // the height is 0.
    const float listHeight = static_cast<float>(upgrades.size()) * (c_RowSize.y + c_RowSpacing);
    RectTransform& list = ui.Column(shop, "Rows", At(Anchor::Top, {0, -300}, {c_RowSize.x, listHeight}), column);
    // Back reaches 200 units right of the middle, and the key hint beside it starts at 300 - 90 =
    // 210.
    const ButtonParts back = ui.Button(shop, "Back", At(Anchor::Bottom, {0, 36}, {400, 110}), SecondaryStyle(), "BACK");
    back.button->OnClick().AddListener(&controller, &game::MenuController::OpenMainMenu, "OpenMainMenu");
    ui.Label(shop, "KeysHint", At(Anchor::Bottom, {300, 66}, {180, 50}), {30, Align::Center, vec4(1.0f, 1.0f, 1.0f, 0.6f)},
             "Esc: back");

    // on the screen, which is active from the start: the rows are made one frame after the scene
    // starts, not when the shop first opens
    auto& shopList = screen.GetGameObject().AddComponent<game::UIPermanentUpgradesMenu>();
    shopList.m_PermanentUpgradeItemTemplate =
        engine::Engine::Get().GetResources().Load<game::UIPermanentUpgradeItem>(c_ShopRow);
    shopList.m_UpgradeItemContainer = &list;
    shopList.m_PermanentUpgrades = upgrades;
    // The menu panel is left active and the shop is not, so the screen opens on the menu.
    shop.GetGameObject().SetActive(false);
    parts.shop = &shop.GetGameObject();
    parts.shopList = &shopList;

    // The button listeners hold only the controller, so the panels can be set this late, but they
    // must be set before the first tap.
    controller.m_MainMenuContainer = parts.menu;
    controller.m_UpgradeMenuContainer = parts.shop;
    return parts;
}

}  // namespace content
