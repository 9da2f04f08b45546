#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

// A gamepad on the screens: while a modal screen is on top (the level-up cards, the pause panel,
// the settings), the d-pad moves a focus frame over its buttons in reading order (top to bottom,
// then left to right), A presses the focused one as a tap would, and B steps back as Escape does.
// A new screen on top starts at its first button. The frame shows once a gamepad button was
// pressed and goes when the pointer is used. Nothing happens during play, where the stick steers
// and Start pauses.
class GamepadFocus : public engine::Behaviour {
public:
    // The frame drawn around the focused button, on a canvas over every screen.
    engine::Ref<engine::RectTransform> m_Frame;
    float m_FrameMargin = 14.0f;
    float m_FrameAlpha = 1.0f;

    // The focused button, or nullptr.
    engine::Button* Focused() const;

protected:
    void Update() override;

private:
    std::vector<engine::Button*> ButtonsOn(const engine::Canvas& screen) const;
    void PlaceFrame(engine::Button* button);

    engine::Ref<engine::Canvas> screen_;
    engine::Ref<engine::Button> focused_;
    bool padInUse_ = false;
};

}  // namespace game
