#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/math/MathUtils.h"

namespace game {

// Keeps the object at m_Offset from its target, every physics step. With m_SetParentToRoot it
// leaves its parent when it starts (keeping its place in the world), one frame later with
// m_SetParentDelayed, so it follows without turning with the parent.
class FollowObject : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_FollowTarget;
    engine::vec3 m_Offset{0.0f};
    bool m_SetParentToRoot = false;
    bool m_SetParentDelayed = false;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Task Detach();
};

}  // namespace game
