#pragma once

#include "engine/ui/ButtonClickedEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that calls its click listeners when clicked (pointer down and up over it) while
// active and interactable.
class Button : public Selectable {
public:
    Button() = default;

    ButtonClickedEvent& OnClick() { return onClick_; }
    const ButtonClickedEvent& OnClick() const { return onClick_; }

    // Acts as a click does: calls the listeners if the button is active and interactable.
    void Press();

    void OnPointerClick(const PointerEvent& event) override;

private:
    ButtonClickedEvent onClick_;
};

}  // namespace engine
