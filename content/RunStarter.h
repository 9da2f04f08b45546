#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace game {
class CameraFollow;
class GameController;
}  // namespace game

namespace content {

// Starts the run until the main menu does: puts the camera rig at its play viewpoint, waits the
// second the menu's camera glide would take, then calls GameController::StartGame once.
class RunStarter : public engine::Behaviour {
public:
    float m_Delay = 1.0f;  // seconds of engine time
    engine::Ref<game::GameController> m_GameController;  // from the scene bindings when left empty
    engine::Ref<game::CameraFollow> m_CameraFollow;
    engine::Ref<engine::GameObject> m_PlayViewpoint;  // its rotation is the play view's

    bool HasStartedRun() const { return m_StartedRun; }

    void Inject(engine::Container& container) override;

protected:
    void Start() override;

private:
    engine::Task StartAfterDelay();
    void PlaceCamera();

    bool m_StartedRun = false;
};

}  // namespace content
