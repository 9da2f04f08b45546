/*
 * Passes each visual state to the engine's toggle first and then announces it, with the plain
 * event chosen for that state.
 */
#include "game/ui/components/ExtendedToggle.h"

namespace game {

void ExtendedToggle::DoStateTransition(SelectionState state, bool instant) {
    engine::Toggle::DoStateTransition(state, instant);
    engine::Event<>* plainEvent = nullptr;
    switch (state) {
        case SelectionState::Pressed: plainEvent = &OnStateChangePressed; break;
        case SelectionState::Disabled: plainEvent = &OnStateChangeDisabled; break;
        case SelectionState::Selected: plainEvent = &OnStateChangeNormal; break;
        // Neither state has a plain event, so receivers keep the look they had; OnStateTransition
        // still tells of both.
        case SelectionState::Normal:
        case SelectionState::Highlighted: break;
    }
    AnnounceState(state, instant, plainEvent);
}

}  // namespace game
