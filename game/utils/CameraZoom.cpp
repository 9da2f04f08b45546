#include "game/utils/CameraZoom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/presentation/Camera.h"

namespace game {

engine::Camera* CameraZoom::CameraOrReport() {
    engine::Camera* camera = m_Camera.Get();
    if (!camera && !reportedMissingCamera_) {
        engine::Log::Error("[CameraZoom] '{}' has no m_Camera; zooms do nothing", GetGameObject().Name());
        reportedMissingCamera_ = true;
    }
    return camera;
}

void CameraZoom::Start() {
    if (engine::Camera* camera = CameraOrReport()) m_DefaultZoom = camera->FieldOfView();
}

engine::TaskHandle CameraZoom::ChangeCameraZoom(float multiplier, float transitionDuration) {
    if (!CameraOrReport()) return {};
    if (!GetGameObject().ActiveInHierarchy()) {
        // no frame tasks on an inactive object: the zoom lands at once
        m_Camera->SetFieldOfView(multiplier * m_DefaultZoom);
        return {};
    }
    return StartTask(Zoom(multiplier, transitionDuration));
}

engine::Task CameraZoom::Zoom(float multiplier, float transitionDuration) {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) co_return;
    const float from = camera->FieldOfView();
    const float to = multiplier * m_DefaultZoom;
    if (transitionDuration <= 0.0f) {
        // a zoom without a duration lands at once instead of never happening
        camera->SetFieldOfView(to);
        co_return;
    }
    float counter = 0.0f;
    while (counter < transitionDuration) {
        counter += engine::Time::FrameDuration();
        const float t = std::clamp(m_ZoomTransitionCurve.Evaluate(counter / transitionDuration), 0.0f, 1.0f);
        if (!(camera = m_Camera.Get())) co_return;
        camera->SetFieldOfView(from + (to - from) * t);
        co_await engine::NextFrame{};
    }
}

}  // namespace game
