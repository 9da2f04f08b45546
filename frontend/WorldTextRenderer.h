#pragma once

#include <vector>

#include "frontend/GLState.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SpriteBatch.h"
#include "frontend/TextRenderer.h"

namespace engine {
class TextLabel3D;
}

namespace frontend {

// 3D text labels (damage numbers, countdowns): centred on their object, facing the camera, the
// font size in world units times the object's scale. Drawn over the scene, far to near.
class WorldTextRenderer {
public:
    static constexpr int c_PixelSize = 64;

    WorldTextRenderer(GLState& state, SpriteBatch& batch, TextRenderer& text)
        : state_(state), batch_(batch), text_(text) {}

    void Draw(const std::vector<engine::TextLabel3D*>& labels, const CameraMatrices& camera);

private:
    struct Placed {
        const engine::TextLabel3D* label;
        float depth;
        size_t order;  // ties keep the registry's order
    };

    GLState& state_;
    SpriteBatch& batch_;
    TextRenderer& text_;
    std::vector<Placed> ordered_;
};

}  // namespace frontend
