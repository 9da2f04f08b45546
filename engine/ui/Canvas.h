#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathUtils.h"

namespace engine {

class Graphic;
class Scene;

// The root of a UI tree. A screen-space canvas covers the 1080 x 1920 portrait reference screen
// (origin bottom left) whatever the real screen is; the front end scales it to the window. A
// world-space canvas is a panel in the world placed by its transform (health bars over a
// character); it is drawn by the front end but takes no pointer input.
// Canvases with a higher sort order are drawn over, and take the pointer before, lower ones;
// modal screens pushed on the scene's ScreenStack go over those, in push order, and canvases
// marked always on over everything. Enabling a canvas makes sure its scene has an EventSystem.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    static constexpr float c_ReferenceWidth = 1080.0f;
    static constexpr float c_ReferenceHeight = 1920.0f;
    static vec2 ReferenceSize() { return {c_ReferenceWidth, c_ReferenceHeight}; }

    explicit Canvas(RenderMode mode = RenderMode::ScreenSpace, int sortOrder = 0)
        : mode_(mode), sortOrder_(sortOrder) {}

    RenderMode Mode() const { return mode_; }
    void SetMode(RenderMode mode) { mode_ = mode; }
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }
    // Whether the pointer can hit this canvas's elements (screen space only).
    bool RaycastsEnabled() const { return raycasts_; }
    void SetRaycastsEnabled(bool enabled) { raycasts_ = enabled; }
    // An always-on canvas stays over the modal screens and keeps taking the pointer while they
    // are shown (a mute button, a notice); see ScreenStack.
    bool IsAlwaysOn() const { return alwaysOn_; }
    void SetAlwaysOn(bool alwaysOn) { alwaysOn_ = alwaysOn; }

    // No other canvas above it in the hierarchy.
    bool IsRootCanvas() const;

    // The player's interface scale: a screen-space root canvas that follows it lays its elements
    // out on the reference screen shrunk by the scale and draws them grown by it, so everything
    // anchored to an edge stays at that edge, only larger or smaller. A canvas that places elements
    // at points of the camera's picture (markers over the world) opts out.
    static void SetInterfaceScale(float scale);
    static float InterfaceScale();
    bool FollowsInterfaceScale() const { return followsInterfaceScale_; }
    void SetFollowsInterfaceScale(bool follows) { followsInterfaceScale_ = follows; }
    // The scale this canvas's root is drawn at: the interface scale, or 1.
    float RootScale() const;

    // The active, enabled root canvases of `scene` in draw order: first those neither pushed nor
    // always on, lowest sort order first and among equal orders the one enabled first; then the
    // pushed screens from the bottom of the stack; then the always-on canvases by sort order.
    static std::vector<Canvas*> ActiveRootCanvases(const Scene& scene);
    // The same into `out` (emptied first), which keeps its storage from one frame to the next.
    static void ActiveRootCanvases(const Scene& scene, std::vector<Canvas*>& out);
    // Every active, enabled graphic below this canvas in draw order (a parent before its
    // children, children in their order), nested canvases included.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    void GraphicsInDrawOrder(std::vector<Graphic*>& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode mode_;
    int sortOrder_;
    bool raycasts_ = true;
    bool alwaysOn_ = false;
    bool followsInterfaceScale_ = true;
    uint64_t enableStamp_ = 0;
};

}  // namespace engine
