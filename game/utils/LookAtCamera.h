#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

// Turns a world-space panel to face the same way as the camera, so it reads straight on.
class LookAtCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> m_Camera;  // the main camera when not set

protected:
    void Start() override;
    void LateUpdate() override;

private:
};

}  // namespace game
