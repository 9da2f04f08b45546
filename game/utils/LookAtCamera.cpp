#include "game/utils/LookAtCamera.h"

#include "engine/core/MissingReference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/presentation/Camera.h"

namespace game {

void LookAtCamera::Start() {
    if (!m_Camera) m_Camera = engine::Camera::Main();
}

void LookAtCamera::LateUpdate() {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) {
        camera = engine::Camera::Main();  // the main camera may have come after this panel
        m_Camera = camera;
    }
    if (!engine::MissingReference::Check(*this, camera, "LookAtCamera", "camera to face", "it keeps its turn")) return;
    // Facing the camera's forward with the camera's up keeps the panel upright on screen even when
    // the camera looks straight down.
    const engine::Transform& view = camera->GetTransform();
    GetTransform().SetRotation(engine::math::LookRotation(view.Forward(), view.Up()));
}

}  // namespace game
