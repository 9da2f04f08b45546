#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/MathUtils.h"

namespace engine {

// A perspective camera at its object's transform, looking along the object's forward (+z) with
// y up. Screen points are pixels with the origin at the bottom left; by default the screen is the
// 1080 x 1920 portrait reference the HUD is laid out on, and the front end sets the real size
// when it draws at another. Viewport points run 0..1 across the screen. In both, z is the depth
// of the point in front of the camera in world units (negative behind it).
class Camera : public Component {
public:
    struct Ray {
        vec3 origin{0.0f};
        vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
        vec3 GetPoint(float distance) const { return origin + direction * distance; }
    };

    Camera() = default;

    // The first enabled camera marked main (in the order they were enabled) of the active
    // scene, or nullptr.
    static Camera* Main();

    bool IsMain() const { return isMain_; }
    void SetMain(bool isMain) { isMain_ = isMain; }

    // Vertical field of view in degrees; kept within (0, 179].
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float NearClip() const { return near_; }
    void SetNearClip(float distance) { near_ = distance; }
    float FarClip() const { return far_; }
    void SetFarClip(float distance) { far_ = distance; }
    vec4 BackgroundColor() const { return background_; }
    void SetBackgroundColor(vec4 color) { background_ = color; }

    // Pixel size of the screen the camera fills.
    vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(vec2 pixels);
    float Aspect() const { return screenSize_.x / screenSize_.y; }

    vec3 WorldToViewportPoint(vec3 world) const;
    vec3 WorldToScreenPoint(vec3 world) const;
    vec3 ViewportToWorldPoint(vec3 viewport) const;
    vec3 ScreenToWorldPoint(vec3 screen) const;
    vec3 ScreenToViewportPoint(vec3 screen) const;
    vec3 ViewportToScreenPoint(vec3 viewport) const;
    // The ray from the camera through a screen point (x, y in pixels).
    Ray ScreenPointToRay(vec2 screen) const;
    Ray ViewportPointToRay(vec2 viewport) const;

    // For the front end: world to camera space (x right, y up, z forward: a left-handed view),
    // and camera space to OpenGL clip space.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isMain_ = false;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    vec4 background_{0.19f, 0.3f, 0.47f, 1.0f};
    vec2 screenSize_{1080.0f, 1920.0f};
};

}  // namespace engine
