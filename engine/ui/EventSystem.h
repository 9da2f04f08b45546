#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtils.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class Selectable;

// Turns the primary pointer into UI events, once per frame before the frame's updates. It finds
// the topmost raycast-target graphic under the pointer (the canvas drawn last first, then the
// element drawn last: later in the hierarchy) among the canvases the ScreenStack lets the pointer
// reach (all of them while no modal screen is shown), and sends pointer enter and exit,
// down, up and click to the handler that graphic belongs to (see PointerHandler). A click is an
// up over the handler that took the down. A down deselects the selected control unless it is the
// one pressed (a control selects itself when pressed, see Selectable).
//
// With a mouse the pointer hovers: enter and exit follow it all the time. With touch there is
// no pointer between touches: enter comes with the down, and exit after the up and the click.
//
// Screen pixels map to the reference canvas through a scale factor and an offset that the front
// end sets for the window (the default fits a 1080 x 1920 screen): canvas = (screen - offset) /
// scale. These settings, like the pointer kind, belong to the whole process.
class EventSystem : public SceneSystem {
public:
    enum class PointerKind { Mouse, Touch };

    explicit EventSystem(Scene& scene) : scene_(scene) {}

    static void SetScreenMapping(float scaleFactor, vec2 offsetPixels = vec2(0.0f));
    // Fits the reference canvas inside a screen of this pixel size, centred (bars at the sides or
    // at the top and bottom when the shape differs).
    static void FitScreen(vec2 screenPixels);
    static float ScaleFactor();
    static vec2 ScreenOffset();
    static vec2 ScreenToCanvas(vec2 screen);
    static vec2 CanvasToScreen(vec2 canvas);
    static void SetPointerKind(PointerKind kind);
    static PointerKind GetPointerKind();

    // The topmost raycast-target graphic at a canvas point, or nullptr.
    Graphic* RaycastTop(vec2 canvasPoint) const;
    // The component that takes the events of a hit graphic, or nullptr.
    static Component* HandlerFor(Graphic* graphic);

    // Whether the pointer was over a UI element when this frame's events were sent; gameplay
    // input can ignore touches that land on the HUD's buttons.
    bool IsPointerOverElement() const { return pointerOverElement_; }
    Component* Hovered() const { return hovered_.Get(); }
    Component* PressedHandler() const { return pressed_.Get(); }

    Selectable* Selected() const;
    // Moves the selection (nullptr: none), telling the old and the new control.
    void SetSelected(Selectable* selectable);

    bool Enabled() const { return enabled_; }
    // A disabled event system sends nothing (and forgets hover and press).
    void SetEnabled(bool enabled);

    void BeforeUpdate() override;

private:
    void SetHovered(Component* handler, const PointerEvent& event);

    Scene& scene_;
    Ref<Component> hovered_;
    Ref<Component> pressed_;
    Ref<Component> selected_;
    bool pointerOverElement_ = false;
    bool enabled_ = true;
    // kept from one raycast to the next, so a frame's raycast allocates nothing
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<Graphic*> graphics_;
};

}  // namespace engine
