/*
 * Filters clicks through the shared cooldown and turns visual state changes into plain events. A
 * click has to pass the cooldown check before it reaches the engine's button, while a state change
 * goes through the engine's button first and is announced to the receivers afterwards.
 */
#include "game/ui/components/ExtendedButton.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/utils/TransferData.h"

namespace game {

void ExtendedButton::ShowEvents() const {
    for (const auto& listener : OnClick().Listeners()) {
        engine::Log::Info("{}", listener.targetName);
        engine::Log::Info("{}", listener.methodName);
    }
}

void ExtendedButton::OnPointerClick(const engine::PointerEvent& event) {
    // a click the button cannot act on must not start the shared cooldown for the others
    if (m_UseSharedCooldown && IsInteractable()) {
        const float now = engine::Time::Now();
        const float last = TransferData::GetFloat(SHARED_COOLDOWN_TIME_KEY, c_SharedCooldownTime);
        // After a click that acted at 10.0, one at 10.3 is dropped and one at 10.5 acts. A dropped
        // click doesn't write the time, so fast tapping can't prolong the wait.
        if (now < last + c_SharedCooldownTime) return;
        TransferData::SetFloat(SHARED_COOLDOWN_TIME_KEY, now);
    }
    engine::Button::OnPointerClick(event);
}

void ExtendedButton::DoStateTransition(SelectionState state, bool instant) {
    engine::Button::DoStateTransition(state, instant);
    engine::Event<>* plainEvent = nullptr;
    switch (state) {
        case SelectionState::Normal:
        case SelectionState::Selected: plainEvent = &OnStateChangeNormal; break;
        case SelectionState::Pressed: plainEvent = &OnStateChangePressed; break;
        case SelectionState::Disabled: plainEvent = &OnStateChangeDisabled; break;
        case SelectionState::Highlighted: break;
    }
    AnnounceState(state, instant, plainEvent);
}

void ExtendedButton::OnDisable() {
    engine::Button::OnDisable();
    // Raised directly and not through AnnounceState, so this puts receivers back up without
    // recording a state or raising OnStateTransition.
    OnStateChangeNormal.Raise();
}

}  // namespace game
