/*
 * Sums the held keys and the stick into one floor direction each frame, then calls RunTowards, or
 * Stop when the sum is zero.
 */
#include "game/characterio/KeyboardInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/platform/Input.h"
#include "game/characterio/CharacterIOMovement.h"

namespace game {

using engine::Key;

void KeyboardInput::Start() {
    movement_ = GetComponent<CharacterIOMovement>();
    if (!movement_)
        engine::Log::Error("[KeyboardInput] '{}' has no CharacterIOMovement; keys steer nothing", GetGameObject().Name());
}

void KeyboardInput::LateUpdate() {
    if (!movement_) return;
    const engine::Input& input = engine::Input::Current();
    float x = 0.0f;
    float z = 0.0f;
    if (input.KeyHeld(Key::Left) || input.KeyHeld(Key::A)) x -= 1.0f;
    if (input.KeyHeld(Key::Right) || input.KeyHeld(Key::D)) x += 1.0f;
    if (input.KeyHeld(Key::Up) || input.KeyHeld(Key::W)) z += 1.0f;
    if (input.KeyHeld(Key::Down) || input.KeyHeld(Key::S)) z -= 1.0f;
    // a gamepad's stick steers the same way, up the screen being forward
    x += input.Stick().x;
    z += input.Stick().y;

    // Only the direction matters, since the movement applies its own speed: W and D together give
    // (1, 0, 1), which runs no faster than D alone.
    const engine::vec3 direction(x, 0.0f, z);
    if (direction != engine::vec3(0.0f))
        movement_->RunTowards(direction);
    else
        movement_->Stop();
}

}  // namespace game
