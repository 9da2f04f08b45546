#include "game/ui/components/ExtendedButtonReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ExtendedButtonReceiver::Awake() {
    if (!m_Button) m_Button = GetGameObject().GetComponentInParent<ExtendedButton>();
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        m_OriginalPosition = rect->AnchoredPosition();
        m_OriginalSize = rect->SizeDelta();
    } else {
        engine::Log::Error("[ExtendedButtonReceiver] '{}' has no RectTransform to move", GetGameObject().Name());
    }
}

void ExtendedButtonReceiver::OnEnable() {
    ExtendedButton* button = m_Button.Get();
    if (!button) {
        engine::Log::Warning("[ExtendedButtonReceiver] '{}' has no button to follow", GetGameObject().Name());
        return;
    }
    button->OnStateChangeNormal.Subscribe(this, &ExtendedButtonReceiver::SetNormal);
    button->OnStateChangePressed.Subscribe(this, &ExtendedButtonReceiver::SetPressed);
    if (stayDownWhenDisabled) button->OnStateChangeDisabled.Subscribe(this, &ExtendedButtonReceiver::SetPressed);
    switch (button->CurrentSelectionState()) {
        case ExtendedButton::SelectionState::Pressed: SetPressed(); break;
        case ExtendedButton::SelectionState::Normal: SetNormal(); break;
        default: break;
    }
}

void ExtendedButtonReceiver::OnDisable() {
    ExtendedButton* button = m_Button.GetEvenIfDestroying();
    if (!button) return;
    button->OnStateChangeNormal.Unsubscribe(this, &ExtendedButtonReceiver::SetNormal);
    button->OnStateChangePressed.Unsubscribe(this, &ExtendedButtonReceiver::SetPressed);
    button->OnStateChangeDisabled.Unsubscribe(this, &ExtendedButtonReceiver::SetPressed);
}

void ExtendedButtonReceiver::SetNormal() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(m_OriginalPosition);
        rect->SetSizeDelta(m_OriginalSize);
    }
}

void ExtendedButtonReceiver::SetPressed() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(m_OriginalPosition + engine::vec2(0.0f, m_YMove));
        rect->SetSizeDelta(m_OriginalSize + engine::vec2(0.0f, m_HeightChange));
    }
}

}  // namespace game
