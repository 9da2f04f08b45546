#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace frontend {

// Where the game's 1080 x 1920 reference screen sits in the window: as large as fits, centred,
// keeping its shape (bars at the sides or at the top and bottom). The engine's screen is the
// reference, so the camera's world-to-screen and the UI canvas both work in reference pixels;
// this maps them to the window. The world is drawn over the whole window, extending the
// reference view into the bars; the UI keeps to the reference rectangle.
class ViewLayout {
public:
    ViewLayout() : ViewLayout(glm::ivec2(1080, 1920), glm::ivec2(1080, 1920)) {}
    // drawable: pixels drawn; points: the window's size in points (what mouse events use).
    ViewLayout(glm::ivec2 drawable, glm::ivec2 points);

    static glm::vec2 ReferenceSize() { return {1080.0f, 1920.0f}; }

    glm::ivec2 Drawable() const { return drawable_; }
    // The window's size in points.
    glm::vec2 Points() const { return glm::vec2(drawable_) / pointsToPixels_; }
    // Drawable pixels per reference pixel.
    float Scale() const { return scale_; }
    // The reference screen's bottom-left corner in drawable pixels (origin bottom left).
    glm::vec2 Origin() const { return origin_; }

    // A window point (origin top left, in points) to the reference screen (origin bottom left).
    glm::vec2 WindowToReference(glm::vec2 windowPoint) const;
    // A reference point to drawable pixels (origin bottom left).
    glm::vec2 ReferenceToDrawable(glm::vec2 reference) const { return origin_ + reference * scale_; }
    glm::vec2 DrawableToReference(glm::vec2 drawable) const { return (drawable - origin_) / scale_; }

    // Takes clip coordinates meant for the reference screen to clip coordinates of the whole
    // drawable, so a projection made for the reference lands on the reference rectangle.
    glm::mat4 ReferenceToWindowClip() const;
    // Reference pixels (the canvas) to clip coordinates of the drawable.
    glm::mat4 CanvasToClip() const;

private:
    glm::ivec2 drawable_;
    glm::vec2 pointsToPixels_{1.0f};
    float scale_ = 1.0f;
    glm::vec2 origin_{0.0f};
};

}  // namespace frontend
