#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Switches between the top-down view that follows the firefighter and an over-the-shoulder view
// (development key C), in every state of the game: before, during and after a run. The view over
// the shoulder shows the unzoomed field of view of the camera's CameraZoom, if it has one.
class CameraModeChanger : public engine::Behaviour {
public:
    enum class CameraMode { NORMAL = 0, OVER_THE_SHOULDER = 1 };

    engine::Ref<engine::GameObject> m_Camera;                   // the object that carries the camera
    engine::Ref<engine::GameObject> m_NormalPosition;           // its place in the normal view
    engine::Ref<engine::GameObject> m_OverTheShoulderPosition;  // its anchor in the other view
    std::vector<engine::Ref<engine::GameObject>> m_ObjectsToToggle;
    std::vector<engine::Ref<engine::Component>> m_ScriptsToToggle;

    CameraMode Mode() const { return mode_; }
    void ToggleVision();

protected:
    void Start() override;
    void Update() override;

private:
    void EnterNormal(engine::GameObject& camera);
    void EnterOverTheShoulder(engine::GameObject& camera);
    void SetFollowEnabled(engine::GameObject& camera, bool enabled);

    CameraMode mode_ = CameraMode::NORMAL;
};

}  // namespace game
