#pragma once

#include "engine/math/MathUtils.h"

namespace engine {

// Where the primary pointer is, for a pointer event.
struct PointerEvent {
    vec2 screenPosition{0.0f};  // pixels, origin bottom left
    vec2 canvasPosition{0.0f};  // on the 1080 x 1920 reference canvas
};

// Implemented by UI components that take pointer events from the EventSystem. The element the
// pointer hits is the topmost raycast-target graphic; its events go to the nearest active,
// enabled handler at or above that graphic in the hierarchy.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Sent after OnPointerUp when the pointer went up over the handler it went down on.
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace engine
