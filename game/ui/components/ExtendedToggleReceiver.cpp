#include "game/ui/components/ExtendedToggleReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ExtendedToggleReceiver::Awake() {
    if (!m_Toggle) m_Toggle = GetGameObject().GetComponentInParent<ExtendedToggle>();
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        m_OriginalPosition = rect->AnchoredPosition();
        m_OriginalSize = rect->SizeDelta();
    } else {
        engine::Log::Error("[ExtendedToggleReceiver] '{}' has no RectTransform to move", GetGameObject().Name());
    }
}

void ExtendedToggleReceiver::OnEnable() {
    ExtendedToggle* toggle = m_Toggle.Get();
    if (!toggle) {
        engine::Log::Warning("[ExtendedToggleReceiver] '{}' has no toggle to follow", GetGameObject().Name());
        return;
    }
    toggle->OnStateChangeNormal.Subscribe(this, &ExtendedToggleReceiver::SetNormal);
    toggle->OnStateChangePressed.Subscribe(this, &ExtendedToggleReceiver::SetPressed);
    if (stayDownWhenDisabled) toggle->OnStateChangeDisabled.Subscribe(this, &ExtendedToggleReceiver::SetPressed);
    switch (toggle->CurrentSelectionState()) {
        case ExtendedToggle::SelectionState::Pressed: SetPressed(); break;
        case ExtendedToggle::SelectionState::Normal: SetNormal(); break;
        default: break;
    }
}

void ExtendedToggleReceiver::OnDisable() {
    ExtendedToggle* toggle = m_Toggle.GetEvenIfDestroying();
    if (!toggle) return;
    toggle->OnStateChangeNormal.Unsubscribe(this, &ExtendedToggleReceiver::SetNormal);
    toggle->OnStateChangePressed.Unsubscribe(this, &ExtendedToggleReceiver::SetPressed);
    toggle->OnStateChangeDisabled.Unsubscribe(this, &ExtendedToggleReceiver::SetPressed);
}

void ExtendedToggleReceiver::SetNormal() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(m_OriginalPosition);
        rect->SetSizeDelta(m_OriginalSize);
    }
}

void ExtendedToggleReceiver::SetPressed() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(m_OriginalPosition + engine::vec2(0.0f, m_YMove));
        rect->SetSizeDelta(m_OriginalSize + engine::vec2(0.0f, m_HeightChange));
    }
}

}  // namespace game
