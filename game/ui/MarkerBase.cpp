/*
 * Projects a tracked object to the screen each frame, turns the arrow toward it and clamps the
 * marker inside the edges. Subclasses choose the target through StartTracking and StopTracking,
 * and their Update runs before this one so a new choice is drawn in the same frame. The object
 * m_Marker is switched on and off, while Marker is its RectTransform, looked up in Start and used
 * for placing.
 */
#include "game/ui/MarkerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/utils/Player.h"

namespace game {

void MarkerBase::Inject(engine::Container& container) {
    if (!m_Player) m_Player = container.TryResolve<Player>();
}

void MarkerBase::Awake() {
    if (m_Marker) m_Marker->SetActive(false);
}

void MarkerBase::Start() { Marker = m_Marker ? m_Marker->GetComponent<engine::RectTransform>() : nullptr; }

engine::Camera* MarkerBase::MainCamera() const { return engine::Camera::Main(); }

// Hides the marker itself because Update returns early without a target and would leave it as it
// was.
void MarkerBase::StopTracking() {
    TrackedObject = nullptr;
    if (m_Marker) m_Marker->SetActive(false);
}

bool MarkerBase::IsMarkerShown() const { return m_Marker && m_Marker->ActiveSelf(); }

bool MarkerBase::IsOnScreen(engine::vec2 viewport) {
    return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
}

bool MarkerBase::IsOnScreen(engine::vec3 worldPosition) const {
    const engine::Camera* camera = MainCamera();
    if (!camera) return false;
    const engine::vec3 viewport = camera->WorldToViewportPoint(worldPosition);
    // behind the camera nothing is seen, whatever the projection says
    return viewport.z > 0.0f && IsOnScreen(engine::vec2(viewport));
}

engine::vec2 MarkerBase::PlaceOnScreen(engine::vec2 target, engine::vec2 half, float topInset) {
    // The max keeps the upper limit from falling below the lower one when the inset is large,
    // which std::clamp requires. With half 50 and inset 200 the limit is 960 - 50 - 200 = 710, so
    // a target at y 1900 (940 from the centre) lands at 710.
    const float top = std::max(ScreenHeightHalf - half.y - topInset, half.y - ScreenHeightHalf);
    return {std::clamp(target.x - ScreenWidthHalf, half.x - ScreenWidthHalf, ScreenWidthHalf - half.x),
            std::clamp(target.y - ScreenHeightHalf, half.y - ScreenHeightHalf, top)};
}

float MarkerBase::ArrowAngle(engine::vec2 from, engine::vec2 to) {
    // atan2 measures from the right, so 90 is taken off to make up zero: straight up gives 0,
    // straight right gives -90.
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0f / engine::math::Pi - 90.0f;
}

engine::vec3 MarkerBase::RepresentedPoint(engine::vec3 target, engine::vec3 player) {
    engine::vec3 point = target;
    if (glm::length(target - player) > c_FarDistance) {
        // With the player at x 0, a target at x 100 is represented at x 30. Only x and z are
        // pulled in, and the target's height is kept.
        point.x += (player.x - target.x) * c_FarPull;
        point.z += (player.z - target.z) * c_FarPull;
    }
    return point;
}

void MarkerBase::Update() {
    engine::Component* target = TrackedObject.Get();
    const Player* player = m_Player.Get();
    const engine::Camera* camera = MainCamera();
    if (!target || !player || !camera) return;
    const engine::vec3 playerPosition = player->GetTransform().Position();
    const engine::vec3 p = RepresentedPoint(target->GetTransform().Position(), playerPosition);
    engine::vec3 s = camera->WorldToScreenPoint(p);
    const engine::vec3 q = camera->WorldToScreenPoint(playerPosition);
    // a point behind the camera projects mirrored: turn it round so the arrow points away
    if (s.z < 0.0f) s = q + (q - s);
    const bool onScreen = IsOnScreen(p);
    if (m_MarketPivot)
        m_MarketPivot->GetTransform().SetLocalRotation(
            engine::math::Euler(0.0f, 0.0f, ArrowAngle(engine::vec2(q), engine::vec2(s))));
    if (Marker) Marker->SetAnchoredPosition(PlaceOnScreen(engine::vec2(s), Marker->Size() * 0.5f, m_TopInset));
    // Acts only when the state is wrong: shown while the point is on screen, or hidden while it is
    // off. The point tested is p, which for a far target is the pulled-in one.
    if (m_Marker && m_Marker->ActiveSelf() == onScreen) m_Marker->SetActive(!onScreen);
}

}  // namespace game
