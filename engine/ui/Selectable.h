#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Base of the UI controls (buttons, toggles). Its selection state follows the pointer:
// Highlighted while the pointer is over it, Pressed while the pointer that went down on it is
// held, Selected while it is the event system's selected control, Normal otherwise, and Disabled
// while it is not interactable. A press selects the control (unless SelectOnPress is cleared), so
// after a click it shows Selected until the pointer goes down somewhere else. Each time the state is worked out anew, DoStateTransition is
// called with it; derived controls extend that to show their state. The built-in transition
// tints the target graphic, fading over ColorBlock::fadeDuration unless told to be instant.
//
// Disabling the component clears its pointer state and tint at once without a transition;
// enabling it applies the current state instantly.
class Selectable : public Behaviour, public PointerHandler {
public:
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        vec4 normal{1.0f};
        vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        vec4 selected{0.96f, 0.96f, 0.96f, 1.0f};
        vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;
    };

    bool Interactable() const { return interactable_; }
    // A change re-evaluates the state (to or from Disabled).
    void SetInteractable(bool interactable);
    // Interactable, and active and enabled in the scene.
    bool IsInteractable() const;

    // The graphic the tint goes to: the Graphic on this object unless one is set (a set nullptr
    // means no tint).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) {
        targetGraphic_ = graphic;
        targetGraphicSet_ = true;
    }
    Transition TransitionKind() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }

    // The state the pointer and selection flags give now.
    SelectionState EvaluateSelectionState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }
    bool HasSelection() const { return hasSelection_; }

    bool SelectsOnPress() const { return selectOnPress_; }
    void SetSelectOnPress(bool select) { selectOnPress_ = select; }

    // Makes this the selected control of its scene's event system (the previous one loses it).
    void Select();
    // Called by the event system when the selection moves.
    virtual void OnSelect();
    virtual void OnDeselect();

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    Selectable() = default;

    // Shows `state`; `instant` applies the look at once instead of fading to it.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Works out the state and transitions to it (nothing while inactive or not interactable).
    void EvaluateAndTransition();
    // Forgets pointer and selection and puts the tint back to white at once.
    virtual void InstantClearState();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartTint(vec4 target, bool instant);

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool selectOnPress_ = true;
    Ref<Graphic> targetGraphic_;
    bool targetGraphicSet_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    // running tint fade
    vec4 tintFrom_{1.0f};
    vec4 tintTo_{1.0f};
    float tintElapsed_ = 0.0f;
    float tintDuration_ = 0.0f;
    bool tinting_ = false;
};

}  // namespace engine
