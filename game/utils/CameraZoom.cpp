#include "game/utils/CameraZoom.h"

#include "engine/core/MissingReference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/presentation/Camera.h"
#include "game/utils/CurveBlend.h"

namespace game {

engine::Camera* CameraZoom::CameraOrReport() {
    engine::Camera* camera = m_Camera.Get();
    engine::MissingReference::Check(*this, camera, "CameraZoom", "m_Camera", "zooms do nothing");
    return camera;
}

void CameraZoom::Start() {
    if (engine::Camera* camera = CameraOrReport()) m_DefaultZoom = camera->FieldOfView();
}

engine::TaskHandle CameraZoom::ChangeCameraZoom(float multiplier, float transitionDuration) {
    engine::Camera* camera = CameraOrReport();
    if (!camera) return {};
    const float to = multiplier * m_DefaultZoom;
    // no frame tasks on an inactive object, and a zoom without a duration would never happen:
    // both land at once
    if (!GetGameObject().ActiveInHierarchy() || transitionDuration <= 0.0f) {
        camera->SetFieldOfView(to);
        return {};
    }
    const float from = camera->FieldOfView();
    return StartTask(CurveBlend(transitionDuration, m_ZoomTransitionCurve, [this, from, to](float t) {
        engine::Camera* camera = m_Camera.Get();
        if (!camera) return false;
        camera->SetFieldOfView(from + (to - from) * t);
        return true;
    }));
}

}  // namespace game
