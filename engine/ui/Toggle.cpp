/*
 * Keeps a checkmark graphic in step with an on/off value; clicks flip it through SetIsOn, so
 * listeners hear of them.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    ShowCheckmark();
    // Raised last, so listeners already see the new value and checkmark.
    onValueChanged_.Raise(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

void Toggle::SetCheckmark(Graphic* graphic) {
    checkmark_ = graphic;
    ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* graphic = checkmark_.Get()) graphic->SetEnabled(isOn_);
}

}  // namespace engine
