#include "game/ui/components/PushDownReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PushDownReceiver::Awake() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        m_OriginalPosition = rect->AnchoredPosition();
        m_OriginalSize = rect->SizeDelta();
    } else {
        engine::Log::Error("[{}] '{}' has no RectTransform to move", m_LogTag, GetGameObject().Name());
    }
}

void PushDownReceiver::OnEnable() {
    ControlStateEvents* control = FollowedControl(false);
    if (!control) {
        engine::Log::Warning("[{}] '{}' has no {} to follow", m_LogTag, GetGameObject().Name(), m_ControlKind);
        return;
    }
    control->OnStateChangeNormal.Subscribe(this, &PushDownReceiver::SetNormal);
    control->OnStateChangePressed.Subscribe(this, &PushDownReceiver::SetPressed);
    if (stayDownWhenDisabled) control->OnStateChangeDisabled.Subscribe(this, &PushDownReceiver::SetPressed);
    switch (control->CurrentSelectionState()) {
        case ControlStateEvents::SelectionState::Pressed: SetPressed(); break;
        case ControlStateEvents::SelectionState::Normal: SetNormal(); break;
        default: break;
    }
}

void PushDownReceiver::OnDisable() {
    ControlStateEvents* control = FollowedControl(true);
    if (!control) return;
    control->OnStateChangeNormal.Unsubscribe(this, &PushDownReceiver::SetNormal);
    control->OnStateChangePressed.Unsubscribe(this, &PushDownReceiver::SetPressed);
    control->OnStateChangeDisabled.Unsubscribe(this, &PushDownReceiver::SetPressed);
}

void PushDownReceiver::SetNormal() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(m_OriginalPosition);
        rect->SetSizeDelta(m_OriginalSize);
    }
}

void PushDownReceiver::SetPressed() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(m_OriginalPosition + engine::vec2(0.0f, m_YMove));
        rect->SetSizeDelta(m_OriginalSize + engine::vec2(0.0f, m_HeightChange));
    }
}

}  // namespace game
