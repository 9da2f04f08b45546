/*
 * Redraws the joystick each frame from the touch input's last touch position and the current
 * pointer, after the frame's updates. Both points are converted to canvas units before they are
 * subtracted, so the radius limit is the same at any window size.
 */
#include "game/ui/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenStack.h"
#include "game/characterio/CharacterIOInput.h"

namespace game {

void FloatingJoystick::LateUpdate() {
    const CharacterIOInput* steering = m_Input.Get();
    engine::RectTransform* base = m_Base.Get();
    const engine::Input& input = engine::Input::Current();
    const engine::ScreenStack* stack = GetScene().FindSystem<engine::ScreenStack>();
    const bool steers = steering && base && steering->IsActiveAndEnabled() && input.PointerHeld() &&
                        engine::Time::Now() - steering->TimeTapDown() >= steering->m_TapThreshold &&
                        !(stack && stack->Top());
    m_Graphics.Show(steers);
    if (!steers) return;
    const engine::vec2 origin = engine::EventSystem::ScreenToCanvas(steering->LastTouchPosition());
    const engine::vec2 pointer = engine::EventSystem::ScreenToCanvas(input.PointerPosition());
    base->SetAnchoredPosition(origin);
    engine::vec2 drag = pointer - origin;
    const float length = glm::length(drag);
    // Shortens the drag but keeps its direction: with a radius of 110, a drag of 220 is halved. A
    // zero drag does not get here, so nothing is divided by zero.
    if (length > m_Radius) drag *= m_Radius / length;
    if (engine::RectTransform* knob = m_Knob.Get()) knob->SetAnchoredPosition(drag);
}

}  // namespace game
