/*
 * Sends pointer clicks and direct presses through one interactable check before calling listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace engine
