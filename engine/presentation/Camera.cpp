/*
 * Converts points between world, viewport and screen space and builds the matrices for drawing.
 * Viewport space is the hub: the screen versions scale by the pixel size and pass through it.
 * Enabled cameras enter a list shared by all scenes, from which Main picks. The aspect is worked
 * out from the screen size on each use, so a resize takes effect at once.
 */
#include "engine/presentation/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Cameras that are active and enabled, in the order they became so.
std::vector<Ref<Camera>>& LiveCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// A point exactly in the camera's plane would divide by zero; nudge it forward.
float SafeDepth(float z) {
    constexpr float c_MinDepth = 1e-6f;
    if (std::fabs(z) >= c_MinDepth) return z;
    // Keeps the sign, so a point just behind the camera stays behind; exactly zero counts as in
    // front.
    return z < 0.0f ? -c_MinDepth : c_MinDepth;
}

}  // namespace

Camera* Camera::Main() {
    if (!Engine::Exists()) return nullptr;
    Scene* active = Engine::Get().ActiveScene();
    auto& cameras = LiveCameras();
    // Refs whose camera is gone are dropped first, so the loop can use Get() without a null check.
    std::erase_if(cameras, [](const Ref<Camera>& ref) { return !ref; });
    for (const auto& ref : cameras) {
        Camera* camera = ref.Get();
        if (camera->IsMain() && &camera->GetScene() == active) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() { LiveCameras().emplace_back(this); }

void Camera::OnDisable() {
    auto& cameras = LiveCameras();
    std::erase_if(cameras, [this](const Ref<Camera>& ref) { return !ref || ref.Get() == this; });
}

void Camera::SetFieldOfView(float degrees) {
    // NaN would pass through the clamp below, as its comparisons are false for it.
    if (!std::isfinite(degrees)) {
        Log::Warning("[Camera] Field of view of '{}' must be a number; kept at {}", GetGameObject().Name(),
                     fieldOfView_);
        return;
    }
    // Under 180 degrees the half angle stays below 90, and above 0 its tangent, a divisor in the
    // projections, is not zero.
    fieldOfView_ = std::clamp(degrees, 1e-3f, 179.0f);
}

void Camera::SetScreenSize(vec2 pixels) {
    // The negated tests refuse NaN as well as zero and negative sizes, which keeps Aspect() and
    // the screen conversions from dividing by zero.
    if (!(pixels.x > 0.0f) || !(pixels.y > 0.0f)) {
        Log::Warning("[Camera] Screen size {}x{} is not a size; kept at {}x{}", pixels.x, pixels.y, screenSize_.x,
                     screenSize_.y);
        return;
    }
    screenSize_ = pixels;
}

vec3 Camera::WorldToViewportPoint(vec3 world) const {
    const Transform& t = GetTransform();
    const vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    const float tanHalf = std::tan(fieldOfView_ * math::Deg2Rad * 0.5f);
    // At 60 degrees tanHalf is about 0.577, so a point 10 ahead and 5.77 up gives y = 1, the top
    // edge. The nudged depth is only the divisor; the answer carries the true local.z.
    const float z = SafeDepth(local.z);
    return {0.5f + 0.5f * local.x / (z * tanHalf * Aspect()), 0.5f + 0.5f * local.y / (z * tanHalf), local.z};
}

vec3 Camera::WorldToScreenPoint(vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

vec3 Camera::ViewportToWorldPoint(vec3 viewport) const {
    const Transform& t = GetTransform();
    const float tanHalf = std::tan(fieldOfView_ * math::Deg2Rad * 0.5f);
    const float z = viewport.z;
    // Inverts WorldToViewportPoint using viewport.z as the depth. At depth 0 every x and y gives
    // the camera's own position.
    const vec3 local{(viewport.x - 0.5f) * 2.0f * z * tanHalf * Aspect(), (viewport.y - 0.5f) * 2.0f * z * tanHalf, z};
    return t.Position() + t.Rotation() * local;
}

vec3 Camera::ScreenToWorldPoint(vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

vec3 Camera::ScreenToViewportPoint(vec3 screen) const {
    return {screen.x / screenSize_.x, screen.y / screenSize_.y, screen.z};
}

vec3 Camera::ViewportToScreenPoint(vec3 viewport) const {
    return {viewport.x * screenSize_.x, viewport.y * screenSize_.y, viewport.z};
}

Camera::Ray Camera::ViewportPointToRay(vec2 viewport) const {
    const Transform& t = GetTransform();
    const float tanHalf = std::tan(fieldOfView_ * math::Deg2Rad * 0.5f);
    // This is the offset at depth 1, so scaling it by near_ reaches the near plane. It must not be
    // normalised before that, or the origin would fall short of the plane away from the centre.
    const vec3 local{(viewport.x - 0.5f) * 2.0f * tanHalf * Aspect(), (viewport.y - 0.5f) * 2.0f * tanHalf, 1.0f};
    Ray ray;
    ray.origin = t.Position() + t.Rotation() * (local * near_);  // on the near plane
    ray.direction = glm::normalize(t.Rotation() * local);
    return ray;
}

Camera::Ray Camera::ScreenPointToRay(vec2 screen) const {
    return ViewportPointToRay({screen.x / screenSize_.x, screen.y / screenSize_.y});
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Scale is left out so that depths in camera space stay in world units.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView_ * math::Deg2Rad, Aspect(), near_, far_);
}

}  // namespace engine
