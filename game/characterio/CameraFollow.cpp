/*
 * Start puts the rig at its goal at once, and Update then closes a share of the remaining gap each
 * frame. Both skip the move while there is no target.
 */
#include "game/characterio/CameraFollow.h"

#include <algorithm>

#include "engine/core/MissingReference.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/utils/Player.h"

namespace game {

void CameraFollow::Inject(engine::Container& container) {
    if (!m_Target) m_Target = container.TryResolve<Player>();
}

bool CameraFollow::HasTarget() {
    return engine::MissingReference::Check(*this, m_Target, "CameraFollow", "m_Target", "the camera stays where it is");
}

engine::vec3 CameraFollow::TargetPosition() const {
    const Player* target = m_Target.Get();
    return target ? target->GetTransform().Position() + m_Offset : GetTransform().Position();
}

void CameraFollow::Start() {
    if (HasTarget()) GetTransform().SetPosition(TargetPosition());
}

void CameraFollow::Update() {
    if (!HasTarget()) return;
    // At speed 5 a frame of 0.02 s closes a tenth of the gap; the clamp keeps frames longer than
    // 0.2 s from overshooting.
    const float t = std::clamp(m_Speed * engine::Time::FrameDuration(), 0.0f, 1.0f);
    engine::Transform& rig = GetTransform();
    const engine::vec3 position = rig.Position();
    rig.SetPosition(position + (TargetPosition() - position) * t);
}

}  // namespace game
