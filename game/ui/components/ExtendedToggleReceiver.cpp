/*
 * Looks up a toggle only when none is set, then lets the base class record the element's resting
 * place.
 */
#include "game/ui/components/ExtendedToggleReceiver.h"

#include "engine/core/GameObject.h"

namespace game {

void ExtendedToggleReceiver::Awake() {
    if (!m_Toggle) m_Toggle = GetGameObject().GetComponentInParent<ExtendedToggle>();
    PushDownReceiver::Awake();
}

}  // namespace game
