#include "frontend/ParticleRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/presentation/ParticleSystem.h"
#include "frontend/SpriteImages.h"

namespace frontend {

void ParticleRenderer::Draw(std::vector<engine::ParticleSystem*> systems, const CameraMatrices& camera) {
    if (systems.empty()) return;
    auto depth = [&](const engine::ParticleSystem* system) {
        return (camera.view * glm::vec4(system->GetTransform().Position(), 1.0f)).z;
    };
    std::sort(systems.begin(), systems.end(), [&](auto* a, auto* b) { return depth(a) > depth(b); });

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    batch_.Begin(camera.viewProjection);
    for (const engine::ParticleSystem* system : systems) {
        const std::string& name = system->Texture().empty() ? std::string(SpriteImages::c_ParticleDefault) : system->Texture();
        batch_.SetTexture(textures_.Get(name, SpriteImages::c_ParticleDefault).Id());
        batch_.SetBlend(system->Blend() == engine::ParticleSystem::BlendMode::Additive ? BlendMode::Additive
                                                                                       : BlendMode::Alpha);
        for (const auto& particle : system->Particles()) {
            if (particle.size <= 0.0f || particle.color.w <= 0.0f) continue;
            const glm::vec3 center = system->WorldPosition(particle);
            const glm::vec3 r = camera.right * (particle.size * 0.5f);
            const glm::vec3 u = camera.up * (particle.size * 0.5f);
            const glm::vec4 c = particle.color;
            batch_.Quad({center - r - u, {0, 0}, c}, {center - r + u, {0, 1}, c}, {center + r + u, {1, 1}, c},
                        {center + r - u, {1, 0}, c});
        }
    }
    batch_.End();
    gl::DepthMask(GL_TRUE);
}

}  // namespace frontend
