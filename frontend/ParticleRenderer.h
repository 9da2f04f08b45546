#pragma once

#include <vector>

#include "frontend/GLState.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SpriteBatch.h"
#include "frontend/TextureLibrary.h"

namespace engine {
class ParticleSystem;
}

namespace frontend {

// Particles as camera-facing quads of their size and colour, with the system's picture (a soft
// dot by default) and blend mode. Systems are drawn from far to near, in as few calls as their
// pictures allow; they test the depth of the scene but do not write it.
class ParticleRenderer {
public:
    ParticleRenderer(GLState& state, SpriteBatch& batch, TextureLibrary& textures)
        : state_(state), batch_(batch), textures_(textures) {}

    void Draw(const std::vector<engine::ParticleSystem*>& systems, const CameraMatrices& camera);

private:
    struct Placed {
        const engine::ParticleSystem* system;
        float depth;
        size_t order;  // ties keep the registry's order
    };

    GLState& state_;
    SpriteBatch& batch_;
    TextureLibrary& textures_;
    std::vector<Placed> ordered_;
};

}  // namespace frontend
