#include "game/utils/rotateObjectAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtils.h"

namespace game {

void rotateObjectAnim::Update() {
    const float dt = engine::Time::FrameDuration();
    const engine::quat spin = engine::math::Euler(objVel_RX * dt, objVel_RY * dt, objVel_RZ * dt);
    // about its own axes: the turn comes after its orientation
    GetTransform().SetLocalRotation(GetTransform().LocalRotation() * spin);
}

}  // namespace game
