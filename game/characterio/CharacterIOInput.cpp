/*
 * Turns a pointer's press, hold and release into RunTowards and Stop calls on the movement found
 * in Start. The press is handled first, because the hold check measures from the anchor and time
 * it stores.
 */
#include "game/characterio/CharacterIOInput.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/characterio/CharacterIOMovement.h"

namespace game {

void CharacterIOInput::Start() {
    movement_ = GetComponent<CharacterIOMovement>();
    if (!movement_)
        engine::Log::Error("[CharacterIOInput] '{}' has no CharacterIOMovement; touches steer nothing", GetGameObject().Name());
}

void CharacterIOInput::Update() {
    if (!movement_) return;
    const engine::Input& input = engine::Input::Current();
    const engine::vec2 pointer = input.PointerPosition();

    if (input.PointerDown()) {
        lastTouchPosition_ = pointer;
        timeTapDown_ = engine::Time::Now();
    }
    if (input.PointerHeld() && engine::Time::Now() - timeTapDown_ >= m_TapThreshold) {
        const engine::vec2 drag = pointer - lastTouchPosition_;
        // A finger still on its anchor gives no direction, and normalising a zero vector would
        // yield NaN. No call is made then, so a run under way goes on.
        if (glm::dot(drag, drag) >= 1e-10f) {
            const engine::vec2 d = glm::normalize(drag);
            movement_->RunTowards(engine::vec3(d.x, 0.0f, d.y));
        }
    }
    if (input.PointerUp()) movement_->Stop();
}

}  // namespace game
