/*
 * Starts the run without a menu. When the component starts, it puts the camera rig in its play
 * view and launches a task that waits and then calls StartGame. Missing references are logged, and
 * only a missing controller keeps the run from starting.
 */
#include "content/RunStarter.h"

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characterio/CameraFollow.h"
#include "game/core/GameController.h"

namespace content {

void RunStarter::Inject(engine::Container& container) {
    if (!m_GameController) m_GameController = container.TryResolve<game::GameController>();
}

void RunStarter::Start() {
    PlaceCamera();
    StartTask(StartAfterDelay());
}

void RunStarter::PlaceCamera() {
    game::CameraFollow* follow = m_CameraFollow.Get();
    if (!follow) {
        engine::Log::Error("[RunStarter] {}: m_CameraFollow is not set; the camera stays where it is", GetGameObject().Name());
        return;
    }
    engine::Transform& rig = follow->GetTransform();
    if (engine::GameObject* viewpoint = m_PlayViewpoint.Get())
        rig.SetRotation(viewpoint->GetTransform().Rotation());
    else
        engine::Log::Error("[RunStarter] {}: m_PlayViewpoint is not set; the camera keeps its rotation", GetGameObject().Name());
    // Set in one step, so the rig is already at its follow position while the delay runs. A
    // missing viewpoint costs only the rotation.
    rig.SetPosition(follow->TargetPosition());
}

engine::Task RunStarter::StartAfterDelay() {
    // engine time: the glide of the menu's camera is not held by the pause flag either
    co_await engine::Seconds(m_Delay);
    // Fetched after the wait, so a controller that went away in the meantime is noticed here.
    game::GameController* controller = m_GameController.Get();
    if (!controller) {
        engine::Log::Error("[RunStarter] {}: m_GameController is not set; the run never starts", GetGameObject().Name());
        co_return;
    }
    // Set before the call, so anything StartGame triggers already sees HasStartedRun as true.
    m_StartedRun = true;
    controller->StartGame();
}

}  // namespace content
