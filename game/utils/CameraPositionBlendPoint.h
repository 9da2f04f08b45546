#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

// A marker used while authoring camera viewpoints: copies the camera's pose onto itself, or its
// own pose onto the camera. Nothing in the running game calls these.
class CameraPositionBlendPoint : public engine::Component {
public:
    engine::Ref<engine::Camera> m_Camera;

    void MatchCurrentCameraTransform();
    void ChangeCameraToMatchTransform();

private:
    engine::Camera* CameraOrReport();
};

}  // namespace game
