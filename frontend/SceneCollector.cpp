/*
 * Filters what a scene's draw registry lists down to what shows this frame; the result is raw
 * pointers it does not own, good only while those objects live.
 */
#include "frontend/SceneCollector.h"

#include "engine/core/Scene.h"
#include "engine/presentation/DrawRegistry.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextLabel3D.h"

namespace frontend {

void SceneCollector::Collect(const engine::Scene& scene, SceneDrawList& out) {
    // Emptied before the early return, so a scene without a registry does not keep last frame's
    // list.
    out.Clear();
    const engine::DrawRegistry* registry = scene.FindSystem<engine::DrawRegistry>();
    if (!registry) return;  // nothing in the scene ever drew
    for (engine::Renderer* renderer : registry->Renderers()) {
        engine::MeshHolder* mesh = renderer->Holder();
        // The null test comes first because later tests read the holder.
        if (!mesh || !renderer->Visible() || mesh->Mesh().empty() || renderer->IsDestroyed() || mesh->IsDestroyed())
            continue;
        out.meshes.push_back({renderer, mesh});
    }
    for (engine::ParticleSystem* system : registry->ParticleSystems())
        if (system->ParticleCount() > 0 && !system->IsDestroyed()) out.particles.push_back(system);
    for (engine::TextLabel3D* label : registry->Labels())
        if (!label->Text().empty() && label->Alpha() > 0.0f && !label->IsDestroyed()) out.labels.push_back(label);
}

}  // namespace frontend
