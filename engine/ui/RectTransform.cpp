/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a matrix to canvas
 * space. Both are worked out on each call by walking up the parent elements, with nothing cached.
 * The position lives twice, here and in the Transform, and writtenLocal_ is how a move made
 * through the Transform is noticed. Setters therefore sync first, change their fields, then write
 * back. A screen-space root canvas skips the sync and the write, since its rectangle comes from
 * the reference size and the root scale.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The reference screen in the space of a screen-space root canvas drawn at `scale`: its pivot at
// the centre.
Rect ScreenRootRect(float scale = 1.0f) {
    // At scale 2 the 1080 x 1920 reference gives half extents of 270 x 480; LocalToCanvas
    // multiplies by the same scale, so the root still covers the whole canvas.
    const vec2 half = Canvas::ReferenceSize() * 0.5f / scale;
    return {-half, half};
}

float RootScaleOf(const RectTransform& root) {
    const Canvas* canvas = root.GetComponent<Canvas>();
    return canvas ? canvas->RootScale() : 1.0f;
}

glm::mat3 Translation(vec2 offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

// The columns are the images of the x and y axes, scaled first and then turned: 90 degrees with
// scale (2, 1) takes (1, 0) to (0, 2).
glm::mat3 RotationScale(float degrees, vec2 scale) {
    const float radians = degrees * math::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

vec2 Apply(const glm::mat3& m, vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

}  // namespace

RectTransform& RectTransform::Create(Scene& scene, std::string name, Transform* parent) {
    return scene.CreateObject(std::move(name), parent).AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // A position already set on the Transform is read into the anchored position first; writing
    // first would overwrite it.
    SyncFromTransform();
    WriteTransform();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

bool RectTransform::IsScreenRoot() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->Mode() == Canvas::RenderMode::ScreenSpace && canvas->IsRootCanvas();
}

Rect RectTransform::ParentLocalRect() const {
    if (const RectTransform* parent = ParentRect()) return parent->LocalRect();
    // an element without a parent element is laid out on the reference screen
    return ScreenRootRect();
}

// Anchors at one point make the pivot irrelevant here; apart, it picks a point between them. With
// parent x from -200 to 200, anchors 0.25 and 0.75 and pivot 0, the reference is -100.
vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentLocalRect();
    const vec2 low = parent.min + anchorMin_ * parent.Size();
    const vec2 high = parent.min + anchorMax_ * parent.Size();
    return low + (high - low) * pivot_;
}

Rect RectTransform::LocalRect() const {
    if (IsScreenRoot()) return ScreenRootRect(RootScaleOf(*this));
    const Rect parent = ParentLocalRect();
    // A parent 400 wide, anchors 0 and 1 and a size delta of -20 give a width of 380, from -190 to
    // 190 with the pivot at 0.5.
    const vec2 span = (anchorMax_ - anchorMin_) * parent.Size();
    const vec2 size = span + sizeDelta_;
    const vec2 min = -pivot_ * size;
    return {min, min + size};
}

void RectTransform::SyncFromTransform() const {
    if (IsScreenRoot()) return;
    const vec3 local = GetTransform().LocalPosition();
    const vec2 xy{local.x, local.y};
    // An untouched Transform leaves anchoredPosition_ as it is, so a parent's resize is not
    // mistaken for a move.
    if (xy == writtenLocal_) return;
    // someone moved the element through its transform: the anchored position follows
    anchoredPosition_ = xy - AnchorReference();
    writtenLocal_ = xy;
}

void RectTransform::WriteTransform() {
    if (IsScreenRoot()) return;
    const vec2 xy = AnchorReference() + anchoredPosition_;
    writtenLocal_ = xy;
    Transform& t = GetTransform();
    const vec3 local = t.LocalPosition();
    // Only x and y belong to the layout; z is passed through.
    if (local.x != xy.x || local.y != xy.y) t.SetLocalPosition({xy.x, xy.y, local.z});
}

vec2 RectTransform::AnchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(vec2 position) {
    SyncFromTransform();
    anchoredPosition_ = position;
    WriteTransform();
}

void RectTransform::SetSizeDelta(vec2 size) {
    SyncFromTransform();
    sizeDelta_ = size;
    WriteTransform();
}

void RectTransform::SetPivot(vec2 pivot) {
    SyncFromTransform();
    pivot_ = pivot;
    WriteTransform();
}

void RectTransform::SetAnchorMin(vec2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(vec2 min, vec2 max) {
    // The sync must come before the anchors change: a pending move made through the Transform is
    // measured from the old reference point.
    SyncFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    WriteTransform();
}

void RectTransform::Place(vec2 anchorAndPivot, vec2 anchoredPosition, vec2 size) {
    SyncFromTransform();
    anchorMin_ = anchorAndPivot;
    anchorMax_ = anchorAndPivot;
    pivot_ = anchorAndPivot;
    sizeDelta_ = size;
    anchoredPosition_ = anchoredPosition;
    WriteTransform();
}

void RectTransform::Stretch() {
    SyncFromTransform();
    anchorMin_ = vec2(0.0f);
    anchorMax_ = vec2(1.0f);
    pivot_ = vec2(0.5f);
    sizeDelta_ = vec2(0.0f);
    anchoredPosition_ = vec2(0.0f);
    WriteTransform();
}

glm::mat3 RectTransform::LocalToCanvas() const {
    const vec2 screenCentre = Canvas::ReferenceSize() * 0.5f;
    if (IsScreenRoot()) {
        const float scale = RootScaleOf(*this);
        return Translation(screenCentre) * RotationScale(0.0f, {scale, scale});
    }
    if (const Canvas* canvas = GetComponent<Canvas>();
        canvas && canvas->Mode() == Canvas::RenderMode::WorldSpace && canvas->IsRootCanvas())
        return glm::mat3(1.0f);

    const RectTransform* parent = ParentRect();
    const glm::mat3 parentToCanvas = parent ? parent->LocalToCanvas() : Translation(screenCentre);
    const Transform& t = GetTransform();
    const vec3 scale = t.LocalScale();
    const float angle = math::EulerAngles(t.LocalRotation()).z;
    // Computed from the anchors rather than read from the Transform, so the element follows its
    // parent's present size even before its own position is written again.
    const vec2 pivotInParent = AnchorReference() + AnchoredPosition();
    return parentToCanvas * Translation(pivotInParent) * RotationScale(angle, {scale.x, scale.y});
}

std::array<vec2, 4> RectTransform::CanvasCorners() const {
    const Rect r = LocalRect();
    const glm::mat3 m = LocalToCanvas();
    return {Apply(m, r.min), Apply(m, {r.min.x, r.max.y}), Apply(m, r.max), Apply(m, {r.max.x, r.min.y})};
}

Rect RectTransform::CanvasRect() const {
    const auto corners = CanvasCorners();
    Rect out{corners[0], corners[0]};
    for (const vec2& c : corners) {
        out.min = glm::min(out.min, c);
        out.max = glm::max(out.max, c);
    }
    return out;
}

bool RectTransform::ContainsCanvasPoint(vec2 point) const {
    const glm::mat3 m = LocalToCanvas();
    // a zero scale leaves nothing to hit
    if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
    // The point is taken into the element's own space, so a rotated element is tested by its true
    // shape and not by its CanvasRect bounds.
    return LocalRect().Contains(Apply(glm::inverse(m), point));
}

}  // namespace engine
