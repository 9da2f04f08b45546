/*
 * Fits the reference screen into the window with one uniform scale and a centring offset, worked
 * out once in the constructor and shared by the point and matrix conversions.
 */
#include "frontend/ViewLayout.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace frontend {

ViewLayout::ViewLayout(glm::ivec2 drawable, glm::ivec2 points) : drawable_(glm::max(drawable, glm::ivec2(1))) {
    const glm::vec2 pixels(drawable_);
    const glm::vec2 pointSize(glm::max(points, glm::ivec2(1)));
    pointsToPixels_ = pixels / pointSize;
    const glm::vec2 reference = ReferenceSize();
    // The smaller ratio is the one at which both sides fit: a 1920 x 1080 drawable gives min(1.78,
    // 0.5625), a picture 607.5 wide, and origin_ becomes (656.25, 0).
    scale_ = std::min(pixels.x / reference.x, pixels.y / reference.y);
    origin_ = (pixels - reference * scale_) * 0.5f;
}

glm::vec2 ViewLayout::WindowToReference(glm::vec2 windowPoint) const {
    const glm::vec2 pixel = windowPoint * pointsToPixels_;
    const glm::vec2 bottomUp{pixel.x, static_cast<float>(drawable_.y) - pixel.y};
    return DrawableToReference(bottomUp);
}

glm::mat4 ViewLayout::ReferenceToWindowClip() const {
    const glm::vec2 pixels(drawable_);
    const glm::vec2 size = ReferenceSize() * scale_;
    const glm::vec2 a = size / pixels;
    // With a centred origin_ this shift is zero up to rounding; it only matters for an off-centre
    // rectangle.
    const glm::vec2 b = (2.0f * origin_ + size) / pixels - 1.0f;
    glm::mat4 m(1.0f);
    m[0][0] = a.x;
    m[1][1] = a.y;
    m[3][0] = b.x;  // times w: the shift survives the perspective divide
    m[3][1] = b.y;
    return m;
}

glm::mat4 ViewLayout::CanvasToClip() const {
    const glm::vec2 reference = ReferenceSize();
    return ReferenceToWindowClip() * glm::ortho(0.0f, reference.x, 0.0f, reference.y, -1.0f, 1.0f);
}

}  // namespace frontend
