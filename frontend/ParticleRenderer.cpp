/*
 * Draws particle systems as quads through the shared sprite batch. Draw first sorts the systems by
 * the view-space z of their positions, then sets picture and blend mode once per system and adds a
 * quad for each visible particle. Particles within a system are not sorted; they go out in their
 * stored order.
 */
#include "frontend/ParticleRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/presentation/ParticleSystem.h"
#include "frontend/SpriteImages.h"

namespace frontend {

void ParticleRenderer::Draw(const std::vector<engine::ParticleSystem*>& systems, const CameraMatrices& camera) {
    if (systems.empty()) return;
    ordered_.clear();
    for (const engine::ParticleSystem* system : systems)
        ordered_.push_back({system, (camera.view * glm::vec4(system->GetTransform().Position(), 1.0f)).z, ordered_.size()});
    // std::sort is not stable, so equal depths are settled by list position; otherwise overlapping
    // systems could swap places between frames.
    std::sort(ordered_.begin(), ordered_.end(), [](const Placed& a, const Placed& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });

    state_.SetDepthTest(true);
    // With depth writing on, the see-through corners of one quad would hide the particles behind
    // it. Draw does not switch it back on itself.
    state_.SetDepthWrite(false);
    batch_.Begin(camera.viewProjection);
    const std::string defaultPicture(SpriteImages::c_ParticleDefault);
    for (const Placed& placed : ordered_) {
        const engine::ParticleSystem* system = placed.system;
        const std::string& name = system->Texture().empty() ? defaultPicture : system->Texture();
        batch_.SetTexture(textures_.Get(name, defaultPicture).Id());
        batch_.SetBlend(system->Blend() == engine::ParticleSystem::BlendMode::Additive ? BlendMode::Additive
                                                                                       : BlendMode::Alpha);
        const auto& particles = system->Particles();
        for (size_t i = 0; i < particles.size(); ++i) {
            const engine::ParticleSystem::Look look = system->LookOf(i);
            if (look.size <= 0.0f || look.color.w <= 0.0f) continue;
            const glm::vec3 center = system->WorldPosition(particles[i]);
            // Half the size goes to each side of the centre: a particle of size 2 reaches 1 unit
            // left, right, up and down.
            const glm::vec3 r = camera.right * (look.size * 0.5f);
            const glm::vec3 u = camera.up * (look.size * 0.5f);
            const glm::vec4 c = look.color;
            batch_.Quad({center - r - u, {0, 0}, c}, {center - r + u, {0, 1}, c}, {center + r + u, {1, 1}, c},
                        {center + r - u, {1, 0}, c});
        }
    }
    batch_.End();
}

}  // namespace frontend
