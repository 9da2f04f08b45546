/*
 * Keeps two fields of view, the default and the one the zooms have reached, and decides which the
 * camera shows. Zooms go through Apply, which records the value even while ShowUnzoomed holds the
 * camera at the default, so clearing that flag shows the zoom as far as it has come.
 */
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

void CameraZoom::Apply(float fieldOfView) {
    zoomed_ = fieldOfView;
    zoomedKnown_ = true;
    if (unzoomed_) return;
    if (engine::Camera* camera = m_Camera.Get()) camera->SetFieldOfView(fieldOfView);
}

void CameraZoom::ShowUnzoomed(bool unzoomed) {
    if (unzoomed == unzoomed_) return;
    engine::Camera* camera = CameraOrReport();
    if (!camera) return;
    // No zoom has run yet, so the camera's present value is saved as the one to return to.
    if (unzoomed && !zoomedKnown_) {
        zoomed_ = camera->FieldOfView();
        zoomedKnown_ = true;
    }
    unzoomed_ = unzoomed;
    camera->SetFieldOfView(unzoomed ? m_DefaultZoom : zoomed_);
}

engine::TaskHandle CameraZoom::ChangeCameraZoom(float multiplier, float transitionDuration) {
    engine::Camera* camera = CameraOrReport();
    if (!camera) return {};
    // Zooms do not add up: with a default of 60, a multiplier of 0.5 gives 30 however often it is
    // asked for.
    const float to = multiplier * m_DefaultZoom;
    // no frame tasks on an inactive object, and a zoom without a duration would never happen:
    // both land at once
    if (!GetGameObject().ActiveInHierarchy() || transitionDuration <= 0.0f) {
        Apply(to);
        return {};
    }
    // While unzoomed the camera shows the default, so the recorded value is the right start.
    const float from = zoomedKnown_ ? zoomed_ : camera->FieldOfView();
    return StartTask(CurveBlend(transitionDuration, m_ZoomTransitionCurve, [this, from, to](float t) {
        if (!m_Camera.Get()) return false;
        Apply(from + (to - from) * t);
        return true;
    }));
}

}  // namespace game
