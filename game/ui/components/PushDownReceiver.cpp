/*
 * Moves and resizes an element as the control it follows changes state. Awake records the resting
 * position and size, OnEnable subscribes to the control's events and catches up with its present
 * state, and both looks are then computed from the recorded values. Awake therefore has to run
 * before either look is applied.
 */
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
    ControlStateEvents* control = FollowedControl();
    if (!control) {
        engine::Log::Warning("[{}] '{}' has no {} to follow", m_LogTag, GetGameObject().Name(), m_ControlKind);
        return;
    }
    m_Normal = control->OnStateChangeNormal.Connect(this, &PushDownReceiver::SetNormal);
    m_Pressed = control->OnStateChangePressed.Connect(this, &PushDownReceiver::SetPressed);
    if (stayDownWhenDisabled) m_Disabled = control->OnStateChangeDisabled.Connect(this, &PushDownReceiver::SetPressed);
    // Events raised while this element wasn't subscribed went unheard, so a recorded Pressed or
    // Normal state is applied now.
    switch (control->CurrentSelectionState()) {
        case ControlStateEvents::SelectionState::Pressed: SetPressed(); break;
        case ControlStateEvents::SelectionState::Normal: SetNormal(); break;
        default: break;
    }
}

void PushDownReceiver::OnDisable() {
    // Ends the subscriptions only; the element keeps its present look until it is enabled again.
    m_Normal.Reset();
    m_Pressed.Reset();
    m_Disabled.Reset();
}

void PushDownReceiver::SetNormal() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(m_OriginalPosition);
        rect->SetSizeDelta(m_OriginalSize);
    }
}

void PushDownReceiver::SetPressed() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // Offsets are taken from the resting values, not the current ones, so repeated presses
        // don't add up: with the default m_YMove a resting y of 100 gives 84 each time.
        rect->SetAnchoredPosition(m_OriginalPosition + engine::vec2(0.0f, m_YMove));
        rect->SetSizeDelta(m_OriginalSize + engine::vec2(0.0f, m_HeightChange));
    }
}

}  // namespace game
