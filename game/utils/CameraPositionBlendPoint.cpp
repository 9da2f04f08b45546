/*
 * Copies a world pose between this object and a camera, in either direction. Both methods get the
 * camera from CameraOrReport, which logs an error and answers null when m_Camera is unset; nothing
 * is moved then. The camera's field of view is not part of the copy.
 */
#include "game/utils/CameraPositionBlendPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/presentation/Camera.h"

namespace game {

engine::Camera* CameraPositionBlendPoint::CameraOrReport() {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) engine::Log::Error("[CameraPositionBlendPoint] '{}' has no m_Camera", GetGameObject().Name());
    return camera;
}

void CameraPositionBlendPoint::MatchCurrentCameraTransform() {
    if (engine::Camera* camera = CameraOrReport()) {
        const engine::Transform& from = camera->GetTransform();
        GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
    }
}

void CameraPositionBlendPoint::ChangeCameraToMatchTransform() {
    if (engine::Camera* camera = CameraOrReport())
        camera->GetTransform().SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
}

}  // namespace game
