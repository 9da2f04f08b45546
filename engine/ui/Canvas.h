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
// Canvases with a higher sort order are drawn over, and take the pointer before, lower ones.
// Enabling a canvas makes sure its scene has an EventSystem.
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

    // No other canvas above it in the hierarchy.
    bool IsRootCanvas() const;

    // The active, enabled root canvases of `scene` in draw order: lowest sort order first, and
    // among equal orders the one enabled first.
    static std::vector<Canvas*> ActiveRootCanvases(const Scene& scene);
    // Every active, enabled graphic below this canvas in draw order (a parent before its
    // children, children in their order), nested canvases included.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode mode_;
    int sortOrder_;
    bool raycasts_ = true;
    uint64_t enableStamp_ = 0;
};

}  // namespace engine
