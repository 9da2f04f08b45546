#pragma once

#include "engine/core/Component.h"

namespace engine {

// Makes its object's canvas a modal screen: the canvas is pushed on the scene's ScreenStack while
// the object is active (and this component enabled) and popped when it stops being so. So a screen
// is shown and hidden as any object is, by activating it, and what lies under it stops taking the
// pointer while it is shown.
class ModalScreen : public Component {
public:
    bool IsShowing() const { return IsActiveAndEnabled(); }
    void Show();
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
