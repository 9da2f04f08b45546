#include "game/ui/components/ExtendedToggle.h"

namespace game {

void ExtendedToggle::DoStateTransition(SelectionState state, bool instant) {
    engine::Toggle::DoStateTransition(state, instant);
    switch (state) {
        case SelectionState::Pressed:
            OnStateChangePressed.Raise();
            break;
        case SelectionState::Disabled:
            OnStateChangeDisabled.Raise();
            break;
        case SelectionState::Selected:
            OnStateChangeNormal.Raise();
            break;
        case SelectionState::Normal:
        case SelectionState::Highlighted:
            break;
    }
    m_CurrentSelectionState = state;
    OnStateTransition.Raise(state, instant);
}

}  // namespace game
