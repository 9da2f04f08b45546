#pragma once

#include <array>
#include <string>

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;

// The layout of a UI element inside its parent element, in canvas units (the 1080 x 1920
// reference). The anchors are fractions of the parent's rectangle (min and max; equal anchors pin
// a point, different ones stretch); the pivot is the fraction of this element's own rectangle that
// sits at the anchored position (measured from the anchors' reference point). SizeDelta is the
// element's size when its anchors meet, and what is added to the anchors' span when they stretch.
//
// Local scale and the rotation about z come from the object's Transform, which also holds the
// hierarchy. The Transform's local position x, y is kept equal to the pivot's offset from the
// parent's pivot, so code that writes the local position moves the element too, and its
// anchored position follows.
class RectTransform : public Component {
public:
    RectTransform() = default;

    // A new object with a RectTransform under `parent` (nullptr: a root of the scene).
    static RectTransform& Create(Scene& scene, std::string name, Transform* parent = nullptr);

    vec2 AnchoredPosition() const;
    void SetAnchoredPosition(vec2 position);
    vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(vec2 size);
    vec2 Pivot() const { return pivot_; }
    void SetPivot(vec2 pivot);
    vec2 AnchorMin() const { return anchorMin_; }
    vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(vec2 anchor);
    void SetAnchorMax(vec2 anchor);
    void SetAnchors(vec2 min, vec2 max);
    // The usual fixed element: anchors and pivot at one point, a size and an anchored position.
    void Place(vec2 anchorAndPivot, vec2 anchoredPosition, vec2 size);
    // Stretch over the whole parent.
    void Stretch();

    // The element's rectangle in its own space: the pivot at the origin, before scale and rotation.
    Rect LocalRect() const;
    vec2 Size() const { return LocalRect().Size(); }

    // Maps a point of the element's own space to the reference canvas (origin bottom left). Under
    // a world-space canvas it maps into the root canvas's own space, which the root's Transform
    // places in the world.
    glm::mat3 LocalToCanvas() const;
    // The corners on the canvas, in order: bottom left, top left, top right, bottom right.
    std::array<vec2, 4> CanvasCorners() const;
    // The bounds of the corners on the canvas.
    Rect CanvasRect() const;
    bool ContainsCanvasPoint(vec2 point) const;

    // The parent element, or nullptr when the parent has no RectTransform (or there is none).
    RectTransform* ParentRect() const;
    // The nearest canvas at or above this element.
    Canvas* GetCanvas() const;

protected:
    void Awake() override;

private:
    // The parent's rectangle in the parent's own space (pivot at its origin).
    Rect ParentLocalRect() const;
    // Where the anchored position is measured from, in the parent's own space.
    vec2 AnchorReference() const;
    bool IsScreenRoot() const;
    void SyncFromTransform() const;
    void WriteTransform();

    vec2 anchorMin_{0.5f};
    vec2 anchorMax_{0.5f};
    vec2 pivot_{0.5f};
    vec2 sizeDelta_{100.0f};
    mutable vec2 anchoredPosition_{0.0f};
    mutable vec2 writtenLocal_{0.0f};  // the local x, y this component last wrote
};

}  // namespace engine
