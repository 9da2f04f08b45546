/*
 * Offers a set of upgrades as cards and reports the one picked. Show takes a free card for each
 * upgrade from lists kept by rarity, making one when none is free, then lays the cards out and
 * numbers them by their place on screen. A tap or a key leads to the card's Select, whose event
 * makes this screen announce the upgrade and hide. Disabling the screen switches the cards off and
 * empties the active list, which frees them for the next Show.
 */
#include "game/ui/UpgradeUI.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Resources.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStack.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace game {

namespace {

constexpr const char* c_Tag = "UpgradeUI";
// The length of this list sets both how many keys are read and how many cards get a key hint.
constexpr std::array<engine::Key, 3> c_PickKeys = {engine::Key::Digit1, engine::Key::Digit2, engine::Key::Digit3};
// Cards whose centres are this close in height stand in one row.
constexpr float c_RowTolerance = 1.0f;

}  // namespace

bool UpgradeUI::IsShowing() const { return GetGameObject().ActiveInHierarchy(); }

UpgradeItemUI* UpgradeUI::GetTemplate(RarityLevel rarity) const {
    // Any rarity other than RARE uses the common template.
    return rarity == RarityLevel::RARE ? m_UpgradeTemplateRare : m_UpgradeTemplateCommon;
}

void UpgradeUI::Show(const std::vector<UpgradeDataBase*>& upgrades) {
    for (UpgradeDataBase* upgrade : upgrades) {
        // Null upgrades, and those for which no card can be made, are left out, so fewer cards
        // than upgrades may appear.
        if (!upgrade) continue;
        UpgradeItemUI* card = FreeCard(upgrade->Rarity());
        if (!card) continue;
        card->SetData(upgrade);
        // The card has to be listed before the next turn of the loop, or FreeCard would hand it
        // out again for another upgrade of the same rarity.
        ActiveUpgrades.emplace_back(card);
        card->GetGameObject().SetActive(true);
    }
    // Has to come before NumberCards, which counts only cards active in the hierarchy; under a
    // screen that is off there are none.
    GetGameObject().SetActive(true);
    // the cards take their places now, so their keys follow where they are shown
    if (engine::RectTransform* parent = m_UpgradeParent.Get())
        if (auto* layout = parent->GetGameObject().GetComponent<engine::LayoutGroup>(); layout && layout->IsActiveAndEnabled())
            layout->RebuildIfChanged();
    NumberCards();
}

void UpgradeUI::Hide() { GetGameObject().SetActive(false); }

// A card is free when no entry of ActiveUpgrades points to it. Entries whose card is gone are
// skipped, and a new card is made only after the whole list has been searched.
UpgradeItemUI* UpgradeUI::FreeCard(RarityLevel rarity) {
    for (const engine::Ref<UpgradeItemUI>& ref : UpgradeUIs[rarity]) {
        UpgradeItemUI* card = ref.Get();
        if (!card) continue;
        const bool inUse = std::any_of(ActiveUpgrades.begin(), ActiveUpgrades.end(),
                                       [card](const engine::Ref<UpgradeItemUI>& active) { return active.Get() == card; });
        if (!inUse) return card;
    }
    return MakeCard(rarity);
}

// Returns null when the template, the parent or the copy's component is missing; Show then leaves
// that upgrade out. A card that is made joins its rarity's list, where FreeCard finds it next
// time.
UpgradeItemUI* UpgradeUI::MakeCard(RarityLevel rarity) {
    UpgradeItemUI* cardTemplate = GetTemplate(rarity);
    if (!cardTemplate) {
        engine::MissingReference::Report(*this, c_Tag,
                                         rarity == RarityLevel::RARE ? "m_UpgradeTemplateRare" : "m_UpgradeTemplateCommon",
                                         "its upgrades are not shown");
        return nullptr;
    }
    engine::RectTransform* parent = m_UpgradeParent.Get();
    if (!engine::MissingReference::Check(*this, parent, c_Tag, "m_UpgradeParent", "no card is shown")) return nullptr;
    engine::GameObject* made =
        engine::Engine::Get().GetResources().Instantiate(cardTemplate->GetGameObject(), GetScene(), &parent->GetTransform());
    UpgradeItemUI* card = made ? made->GetComponent<UpgradeItemUI>() : nullptr;
    if (!card) {
        engine::Log::Error("[{}] The {} card template made no card", c_Tag, RarityLevelName(rarity));
        return nullptr;
    }
    // The card stays off until Show has filled it, so it is enabled with its data in place.
    made->SetActive(false);
    UpgradeUIs[rarity].emplace_back(card);
    // each card tells this screen of its picks once, however often it is shown
    m_CardPicks.push_back(card->OnSelected.Connect(this, &UpgradeUI::CardSelected));
    return card;
}

void UpgradeUI::CardSelected(UpgradeDataBase* upgrade) {
    // Once the first pick has hidden the screen, another one is no longer announced.
    if (!IsShowing()) return;
    // Raised before Hide, so listeners still find the screen showing.
    OnUpgradedSelected.Raise(upgrade);
    Hide();
}

// Runs however the screen is switched off, not only through Hide. Clearing each card's own active
// flag keeps old cards from coming back when the screen is next enabled.
void UpgradeUI::OnDisable() {
    for (const engine::Ref<UpgradeItemUI>& ref : ActiveUpgrades)
        if (UpgradeItemUI* card = ref.Get()) card->GetGameObject().SetActive(false);
    ActiveUpgrades.clear();
}

std::vector<UpgradeItemUI*> UpgradeUI::CardsInScreenOrder() const {
    std::vector<UpgradeItemUI*> cards;
    for (const engine::Ref<UpgradeItemUI>& ref : ActiveUpgrades)
        if (UpgradeItemUI* card = ref.Get(); card && card->GetGameObject().ActiveInHierarchy()) cards.push_back(card);
    auto centre = [](const UpgradeItemUI* card) {
        const engine::RectTransform* rect = card->GetGameObject().GetComponent<engine::RectTransform>();
        // A card without a RectTransform is sorted as if it stood at the canvas origin.
        return rect ? rect->CanvasRect().Center() : engine::vec2(0.0f);
    };
    // Reading order, top row first and left to right within a row: centres at (300, 200), (100,
    // 200.5) and (100, 50) come out as second, first, third. Cards at the same place keep their
    // order in ActiveUpgrades.
    std::stable_sort(cards.begin(), cards.end(), [&](const UpgradeItemUI* a, const UpgradeItemUI* b) {
        const engine::vec2 ca = centre(a), cb = centre(b);
        if (std::fabs(ca.y - cb.y) > c_RowTolerance) return ca.y > cb.y;  // the canvas's y runs up
        return ca.x < cb.x;
    });
    return cards;
}

// Takes an index from 0 and returns whether a card was picked; false lets Update go on to the next
// key.
bool UpgradeUI::PickInScreenOrder(size_t index) {
    if (!IsShowing()) return false;
    const std::vector<UpgradeItemUI*> cards = CardsInScreenOrder();
    if (index >= cards.size()) return false;
    UpgradeItemUI* card = cards[index];
    // through the card's button, so a key acts exactly as a tap does
    if (ExtendedButton* button = card->m_Button.Get()) {
        if (!button->IsInteractable()) return false;
        button->Press();
    } else {
        card->Select();
    }
    return true;
}

void UpgradeUI::NumberCards() {
    const std::vector<UpgradeItemUI*> cards = CardsInScreenOrder();
    // Four cards get 1, 2, 3 and 0, the last of which hides the hint.
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->ShowKey(i < c_PickKeys.size() ? static_cast<int>(i) + 1 : 0);
}

void UpgradeUI::Update() {
    // a screen over the choice (the pause panel) takes the keys too
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    const engine::ScreenStack* stack = GetScene().FindSystem<engine::ScreenStack>();
    // Without a canvas or a screen stack there is nothing to ask, and the keys are read.
    if (canvas && stack && !stack->TakesPointer(*canvas)) return;
    const engine::Input& input = engine::Input::Current();
    for (size_t i = 0; i < c_PickKeys.size(); ++i) {
        // A key without a card, such as 3 when two are shown, picks nothing and the loop goes on.
        if (!input.KeyDown(c_PickKeys[i])) continue;
        // one pick per frame: the screen is gone after it
        if (PickInScreenOrder(i)) return;
    }
}

}  // namespace game
