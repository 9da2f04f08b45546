#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Canvas;

// The modal screens of a scene, in the order they were pushed: the choice screen over the HUD,
// the pause panel over both. While a shown screen is on the stack, the pointer reaches only the
// topmost shown screen and the canvases marked always on; every other canvas keeps drawing but
// takes no pointer until the screens over it are popped. Pushed screens draw over the canvases
// that are not pushed, in push order whatever their sort order, and always-on canvases draw over
// everything (see Canvas::ActiveRootCanvases).
//
// A screen is a root screen-space canvas, pushed once: a second push of a screen on the stack is
// refused. A screen whose object is inactive stays on the stack but neither draws nor holds the
// pointer. ModalScreen pushes its canvas while it is shown, which is the usual way in.
class ScreenStack : public SceneSystem {
public:
    explicit ScreenStack(Scene&) {}

    // Puts `screen` on top; false, with a warning, when it is on the stack already or is not a
    // root screen-space canvas.
    bool Push(Canvas& screen);
    // Takes `screen` off the stack wherever it stands; false, with a warning, when it is not on it.
    bool Pop(Canvas& screen);

    bool Contains(const Canvas& screen) const { return DepthOf(screen) != 0; }
    // Where `screen` stands, 1 for the bottom; 0 when it is not on the stack.
    size_t DepthOf(const Canvas& screen) const;
    size_t Count() const;
    // The topmost screen that is shown (active and enabled), or nullptr.
    Canvas* Top() const;
    // Whether the pointer reaches `canvas` now.
    bool TakesPointer(const Canvas& canvas) const;

private:
    // Forgets screens that are gone.
    void Prune() const;

    mutable std::vector<Ref<Canvas>> screens_;
};

}  // namespace engine
