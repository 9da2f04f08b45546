#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Toggle.h"

namespace game {

// The game's toggle: it announces its visual states as plain events for its receivers, as the
// extended button does, but has no cooldown and raises nothing when disabled as a component.
class ExtendedToggle : public engine::Toggle {
public:
    using SelectionState = engine::Selectable::SelectionState;

    explicit ExtendedToggle(bool isOn = false) : engine::Toggle(isOn) {}

    engine::Event<> OnStateChangeNormal;
    engine::Event<> OnStateChangePressed;
    engine::Event<> OnStateChangeDisabled;
    engine::Event<SelectionState, bool> OnStateTransition;  // state, instant

    // The last state applied.
    SelectionState CurrentSelectionState() const { return m_CurrentSelectionState; }

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    SelectionState m_CurrentSelectionState = SelectionState::Normal;
};

}  // namespace game
