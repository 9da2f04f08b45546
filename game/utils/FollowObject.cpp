/*
 * A task does the optional detaching, so that it can wait a frame; FixedUpdate copies the target's
 * position plus the offset, and holds still without a target.
 */
#include "game/utils/FollowObject.h"

#include "engine/core/GameObject.h"

namespace game {

void FollowObject::Start() {
    if (m_SetParentToRoot) StartTask(Detach());
}

engine::Task FollowObject::Detach() {
    if (m_SetParentDelayed) co_await engine::NextFrame{};
    GetTransform().SetParent(nullptr, true);
}

void FollowObject::FixedUpdate() {
    if (const engine::GameObject* target = m_FollowTarget.Get())
        GetTransform().SetPosition(target->GetTransform().Position() + m_Offset);
}

}  // namespace game
