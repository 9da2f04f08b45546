/*
 * Looks up a button only when none is set, then lets the base class record the element's resting
 * place.
 */
#include "game/ui/components/ExtendedButtonReceiver.h"

#include "engine/core/GameObject.h"

namespace game {

void ExtendedButtonReceiver::Awake() {
    if (!m_Button) m_Button = GetGameObject().GetComponentInParent<ExtendedButton>();
    PushDownReceiver::Awake();
}

}  // namespace game
