/*
 * Toggles a camera between a free-standing normal view and one parented to an over-the-shoulder
 * anchor. Update listens for the key and calls ToggleVision, which flips mode_, passes the camera
 * to the matching Enter method and then inverts the listed objects and components. Both Enter
 * methods place the camera, switch its CameraFollow and tell its CameraZoom which field of view to
 * show.
 */
#include "game/utils/CameraModeChanger.h"

#include "engine/core/MissingReference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "game/characterio/CameraFollow.h"
#include "game/utils/CameraZoom.h"

namespace game {

// Sets the mode without moving the camera, so the scene has to begin in the normal view.
void CameraModeChanger::Start() { mode_ = CameraMode::NORMAL; }

void CameraModeChanger::Update() {
    if (engine::Input::Current().KeyDown(engine::Key::C)) ToggleVision();
}

void CameraModeChanger::ToggleVision() {
    engine::GameObject* camera = m_Camera.Get();
    if (!camera) {
        engine::Log::Error("[CameraModeChanger] '{}' has no m_Camera; the view stays as it is", GetGameObject().Name());
        return;
    }
    // Flipped after the camera check, so a failed toggle leaves the mode and both lists as they
    // were.
    mode_ = mode_ == CameraMode::NORMAL ? CameraMode::OVER_THE_SHOULDER : CameraMode::NORMAL;
    if (mode_ == CameraMode::NORMAL)
        EnterNormal(*camera);
    else
        EnterOverTheShoulder(*camera);

    // States are inverted, not derived from the mode: an object that starts active is off over the
    // shoulder and on again in the normal view.
    for (const auto& ref : m_ObjectsToToggle)
        if (engine::GameObject* object = ref.Get()) object->SetActive(!object->ActiveSelf());
    for (const auto& ref : m_ScriptsToToggle)
        if (engine::Component* component = ref.Get()) component->SetEnabled(!component->Enabled());
}

void CameraModeChanger::EnterNormal(engine::GameObject& camera) {
    engine::Transform& transform = camera.GetTransform();
    // Detached even when m_NormalPosition is unset, or the camera would go on moving with the
    // anchor.
    transform.SetParent(nullptr, true);
    if (engine::GameObject* normal = m_NormalPosition.Get()) {
        const engine::Transform& place = normal->GetTransform();
        transform.SetPositionAndRotation(place.Position(), place.Rotation());
    } else {
        engine::Log::Error("[CameraModeChanger] '{}' has no m_NormalPosition; the camera stays where it is",
                           GetGameObject().Name());
    }
    SetFollowEnabled(camera, true);
    if (CameraZoom* zoom = camera.GetComponent<CameraZoom>()) zoom->ShowUnzoomed(false);
}

void CameraModeChanger::EnterOverTheShoulder(engine::GameObject& camera) {
    engine::Transform& transform = camera.GetTransform();
    if (engine::GameObject* anchor = m_OverTheShoulderPosition.Get()) {
        // With no offset or turn of its own, the camera sits exactly on the anchor and is carried
        // along by it.
        transform.SetParent(&anchor->GetTransform(), false);
        transform.SetLocalPosition(engine::vec3(0.0f));
        transform.SetLocalRotation(engine::math::Identity());
    } else {
        engine::Log::Error("[CameraModeChanger] '{}' has no m_OverTheShoulderPosition; the camera stays where it is",
                           GetGameObject().Name());
    }
    SetFollowEnabled(camera, false);
    // close behind the firefighter a zoomed-in lens would show only what is straight ahead (the
    // end of a run zooms in): this view keeps the field of view the scene started with
    if (CameraZoom* zoom = camera.GetComponent<CameraZoom>()) zoom->ShowUnzoomed(true);
}

void CameraModeChanger::SetFollowEnabled(engine::GameObject& camera, bool enabled) {
    if (CameraFollow* follow = camera.GetComponent<CameraFollow>()) {
        follow->SetEnabled(enabled);
    } else {
        engine::MissingReference::Report(*this, "CameraModeChanger", "CameraFollow on " + camera.Name(),
                                         "the view switch cannot turn the follow off");
    }
}

}  // namespace game
