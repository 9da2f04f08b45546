#pragma once

#include <vector>

#include "frontend/SceneRenderer.h"
#include "frontend/SpriteBatch.h"
#include "frontend/TextureLibrary.h"

namespace engine {
class ParticleSystem;
}

namespace frontend {

// Particles as camera-facing quads of their size and colour, with the system's picture (a soft
// dot by default) and blend mode. Systems are drawn from far to near; they test the depth of
// the scene but do not write it.
class ParticleRenderer {
public:
    ParticleRenderer(SpriteBatch& batch, TextureLibrary& textures) : batch_(batch), textures_(textures) {}

    void Draw(std::vector<engine::ParticleSystem*> systems, const CameraMatrices& camera);

private:
    SpriteBatch& batch_;
    TextureLibrary& textures_;
};

}  // namespace frontend
