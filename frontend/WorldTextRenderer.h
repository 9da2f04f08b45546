#pragma once

#include <vector>

#include "frontend/SceneRenderer.h"
#include "frontend/SpriteBatch.h"
#include "frontend/TextRenderer.h"

namespace engine {
class TextLabel3D;
}

namespace frontend {

// 3D text labels (damage numbers, countdowns): centred on their object, facing the camera, the
// font size in world units times the object's scale. Drawn over the scene.
class WorldTextRenderer {
public:
    static constexpr int c_PixelSize = 64;

    WorldTextRenderer(SpriteBatch& batch, TextRenderer& text) : batch_(batch), text_(text) {}

    void Draw(const std::vector<engine::TextLabel3D*>& labels, const CameraMatrices& camera);

private:
    SpriteBatch& batch_;
    TextRenderer& text_;
};

}  // namespace frontend
