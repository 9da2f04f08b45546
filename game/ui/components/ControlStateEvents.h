#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace game {

// The visual states of a game control, told as plain events for the elements that follow it
// (its receivers). Each control decides which states raise which plain event; every state it
// shows is recorded and raised on OnStateTransition.
class ControlStateEvents {
public:
    using SelectionState = engine::Selectable::SelectionState;

    engine::Event<> OnStateChangeNormal;
    engine::Event<> OnStateChangePressed;
    engine::Event<> OnStateChangeDisabled;
    engine::Event<SelectionState, bool> OnStateTransition;  // state, instant

    // The last state applied.
    SelectionState CurrentSelectionState() const { return m_CurrentSelectionState; }

protected:
    ControlStateEvents() = default;
    ~ControlStateEvents() = default;

    // Raises `plainEvent` (when the state has one), records the state, then raises OnStateTransition.
    void AnnounceState(SelectionState state, bool instant, engine::Event<>* plainEvent) {
        if (plainEvent) plainEvent->Raise();
        m_CurrentSelectionState = state;
        OnStateTransition.Raise(state, instant);
    }

private:
    SelectionState m_CurrentSelectionState = SelectionState::Normal;
};

}  // namespace game
