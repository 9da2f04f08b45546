/*
 * Presents one upgrade on a card and applies it when the card is picked. SetData fills the card
 * and remembers the upgrade; Select raises that upgrade's level and then tells the listeners. The
 * highlight is worked out afresh from the button whenever the button changes state or the card is
 * enabled, and disabling the card puts it out.
 */
#include "game/ui/UpgradeItemUI.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/presentation/FeedbackPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace game {

namespace {

// Capitals of the ASCII letters; other bytes (the rest of UTF-8) stay as they are.
std::string UpperCase(std::string text) {
    // The cast keeps bytes above 127 from reaching toupper as negative numbers, for which it is
    // undefined.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Passes over a label that is not set. The text is taken by value so that it can be moved on to
// the label.
template <class T>
void SetText(const engine::Ref<T>& label, std::string text) {
    if (T* shown = label.Get()) shown->SetText(std::move(text));
}

}  // namespace

void UpgradeItemUI::Awake() {
    // Connected in Awake rather than OnEnable, so showing the card again adds no second
    // connection. The event's arguments are ignored because FollowButtonState asks the button
    // itself.
    if (ExtendedButton* button = m_Button.Get())
        m_ButtonState = button->OnStateTransition.Connect([this](ExtendedButton::SelectionState, bool) { FollowButtonState(); });
}

void UpgradeItemUI::SetData(UpgradeDataBase* upgradeData) {
    // Stored even when null, so that Select refuses instead of raising the upgrade shown before.
    m_Data = upgradeData;
    if (!upgradeData) {
        engine::Log::Error("[UpgradeItemUI] {} was given no upgrade to show", GetGameObject().Name());
        return;
    }
    SetText(m_Title, UpperCase(upgradeData->Title()));
    if (engine::Image* icon = m_Icon.Get()) {
        const std::optional<engine::Picture> picture = upgradeData->Icon();
        // without its picture the card shows no icon rather than a blank square
        icon->SetEnabled(picture.has_value());
        if (picture) icon->SetSprite(picture->sprite);
    }
    SetText(m_Level, fmt::format("LVL {}", upgradeData->Level()));
    // Set both ways, as a card can be filled again with an upgrade the player already has.
    if (engine::GameObject* badge = m_NewTag.Get()) badge->SetActive(upgradeData->IsNew());
    SetText(m_Bonus, upgradeData->GetNextLevelBonusDescription());
}

void UpgradeItemUI::Select() {
    UpgradeDataBase* upgrade = m_Data;
    if (!upgrade) {
        engine::Log::Error("[UpgradeItemUI] {} was picked with no upgrade on it; nothing happens", GetGameObject().Name());
        return;
    }
    // The level rises before the event, so listeners see the upgrade as it is after the pick.
    upgrade->Upgrade();
    OnSelected.Raise(upgrade);
}

void UpgradeItemUI::ShowKey(int number) {
    engine::TextLabel* hint = m_KeyHint.Get();
    if (!hint) return;
    hint->SetText(number > 0 ? std::to_string(number) : std::string());
    hint->GetGameObject().SetActive(number > 0);
}

bool UpgradeItemUI::IsHighlighted() const {
    const engine::GameObject* highlight = m_Highlight.Get();
    return highlight && highlight->ActiveSelf();
}

void UpgradeItemUI::FollowButtonState() {
    engine::GameObject* highlight = m_Highlight.Get();
    if (!highlight) return;
    const ExtendedButton* button = m_Button.Get();
    // IsPointerDown keeps the card lit when a held pointer slides off it; a button that can't be
    // used, or none at all, leaves it dark.
    const bool over = button && button->IsActiveAndEnabled() &&
                      (button->IsPointerInside() || button->IsPointerDown()) && button->IsInteractable();
    // Repeated transitions with the same outcome leave the highlight object untouched.
    if (highlight->ActiveSelf() != over) highlight->SetActive(over);
}

void UpgradeItemUI::OnEnable() {
    GetTransform().SetLocalScale(engine::vec3(1.0f));
    FollowButtonState();
    OpenTask = StartTask(PlayOpenFeedback());
}

void UpgradeItemUI::OnDisable() {
    // a card put away under the pointer must not come back lit
    if (engine::GameObject* highlight = m_Highlight.Get(); highlight && highlight->ActiveSelf()) highlight->SetActive(false);
}

engine::Task UpgradeItemUI::PlayOpenFeedback() {
    co_await engine::NextFrame{};
    if (engine::FeedbackPlayer* feedback = m_OpenFeedback.Get()) feedback->Play();
}

}  // namespace game
