#pragma once

#include "engine/ui/Toggle.h"
#include "game/ui/components/ControlStateEvents.h"

namespace game {

// The game's toggle: it announces its visual states as plain events for its receivers, as the
// extended button does, but has no cooldown and raises nothing when disabled as a component.
class ExtendedToggle : public engine::Toggle, public ControlStateEvents {
public:
    using SelectionState = engine::Selectable::SelectionState;

    explicit ExtendedToggle(bool isOn = false) : engine::Toggle(isOn) {}

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace game
