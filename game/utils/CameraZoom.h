#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/presentation/AnimationCurve.h"

namespace engine {
class Camera;
}

namespace game {

// Changes the camera's field of view over time, always relative to the field of view the scene
// started with (the zoom at the end of a run). A view that frames other things (the view over
// the shoulder) can ask for the unzoomed field of view meanwhile; the zoom comes back after it.
class CameraZoom : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> m_Camera;
    engine::AnimationCurve m_ZoomTransitionCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float m_DefaultZoom = 60.0f;  // degrees; taken from the camera before the first frame

    // Brings the field of view to multiplier x m_DefaultZoom over transitionDuration seconds.
    // A new zoom does not stop a running one.
    engine::TaskHandle ChangeCameraZoom(float multiplier, float transitionDuration);

    // While set, the camera shows m_DefaultZoom and zooms only move the field of view it gets
    // back when this is cleared.
    void ShowUnzoomed(bool unzoomed);
    bool ShowsUnzoomed() const { return unzoomed_; }
    // The field of view the zooms have reached (what the camera shows unless unzoomed).
    float ZoomedFieldOfView() const { return zoomed_; }

protected:
    void Start() override;

private:
    engine::Camera* CameraOrReport();
    void Apply(float fieldOfView);

    float zoomed_ = 60.0f;
    bool zoomedKnown_ = false;  // before the first zoom, the camera's own field of view
    bool unzoomed_ = false;
};

}  // namespace game
