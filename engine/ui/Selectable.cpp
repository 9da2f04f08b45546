/*
 * Keeps flags for pointer inside, pointer down and selection, and derives one state from them to
 * drive a tint fade. Pointer and selection callbacks set a flag and call EvaluateAndTransition,
 * which leads through DoStateTransition to StartTint; Update then carries the fade forward frame
 * by frame. Selecting goes through the event system, which reports back by OnSelect and
 * OnDeselect. Enabling and disabling apply their look instantly.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // interactable_ is already false here, so an OnDeselect caused by clearing the selection
    // starts no transition; the Disabled look comes from the last line alone.
    if (!interactable_ && hasSelection_) {
        if (auto* events = GetScene().FindSystem<EventSystem>(); events && events->Selected() == this)
            events->SetSelected(nullptr);
        hasSelection_ = false;
    }
    if (IsActiveAndEnabled()) DoStateTransition(EvaluateSelectionState(), false);
}

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

Selectable::SelectionState Selectable::EvaluateSelectionState() const {
    // The order decides when several flags are set: a selected control shows Pressed while the
    // pointer is held on it, but Selected under a mere hover.
    if (!interactable_) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (!IsActiveAndEnabled()) return;
    GetScene().GetSystem<EventSystem>().SetSelected(this);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pointerDown_ = true;
    if (selectOnPress_ && IsInteractable()) {
        EventSystem& events = GetScene().GetSystem<EventSystem>();
        if (events.Selected() != this) {
            events.SetSelected(this);  // OnSelect shows the pressed state
            return;
        }
    }
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition() {
    // Callers update the flags even while not interactable; only the look waits, so
    // SetInteractable(true) shows the state they give by then.
    if (!IsActiveAndEnabled() || !interactable_) return;
    DoStateTransition(EvaluateSelectionState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!GetGameObject().ActiveInHierarchy() || transition_ != Transition::ColorTint) return;
    vec4 color = colors_.normal;
    switch (state) {
        case SelectionState::Normal: color = colors_.normal; break;
        case SelectionState::Highlighted: color = colors_.highlighted; break;
        case SelectionState::Pressed: color = colors_.pressed; break;
        case SelectionState::Selected: color = colors_.selected; break;
        case SelectionState::Disabled: color = colors_.disabled; break;
    }
    // The multiplier scales alpha too: alpha 0.5 with a multiplier of 2 becomes 1.
    StartTint(color * colors_.colorMultiplier, instant);
}

void Selectable::InstantClearState() {
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    if (transition_ == Transition::ColorTint) StartTint(vec4(1.0f), true);
}

void Selectable::StartTint(vec4 target, bool instant) {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    // A zero duration must not reach Update, which divides by it.
    if (instant || colors_.fadeDuration <= 0.0f) {
        graphic->SetTint(target);
        tinting_ = false;
        return;
    }
    // Starting from the tint shown now lets a new state interrupt a fade without a jump.
    tintFrom_ = graphic->Tint();
    tintTo_ = target;
    tintElapsed_ = 0.0f;
    tintDuration_ = colors_.fadeDuration;
    tinting_ = true;
}

Graphic* Selectable::TargetGraphic() const {
    if (targetGraphicSet_) return targetGraphic_.Get();
    return GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    pointerDown_ = false;
    auto* events = GetScene().FindSystem<EventSystem>();
    // InstantClearState drops this flag on disabling without telling the event system, so it is
    // read back here.
    hasSelection_ = events && events->Selected() == this;
    DoStateTransition(EvaluateSelectionState(), true);
}

void Selectable::OnDisable() { InstantClearState(); }

void Selectable::Update() {
    if (!tinting_) return;
    Graphic* graphic = TargetGraphic();
    if (!graphic) {
        tinting_ = false;
        return;
    }
    tintElapsed_ += Time::FrameDuration();
    // With a duration of 0.1 and 0.025 elapsed, k is 0.25 and a fade from 1.0 to 0.78 stands at
    // 0.945; the cap keeps a long frame from overshooting.
    const float k = std::min(tintElapsed_ / tintDuration_, 1.0f);
    graphic->SetTint(tintFrom_ + (tintTo_ - tintFrom_) * k);
    if (k >= 1.0f) tinting_ = false;
}

}  // namespace engine
