#include "frontend/SceneCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/presentation/MeshHolder.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextLabel3D.h"

namespace frontend {

namespace {

void Walk(const engine::GameObject& object, SceneDrawList& out) {
    if (!object.ActiveInHierarchy()) return;
    engine::Renderer* renderer = nullptr;
    engine::MeshHolder* mesh = nullptr;
    for (const auto& component : object.Components()) {
        engine::Component* c = component.get();
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<engine::Renderer*>(c)) {
            if (!renderer) renderer = r;
        } else if (auto* m = dynamic_cast<engine::MeshHolder*>(c)) {
            if (!mesh) mesh = m;
        } else if (auto* p = dynamic_cast<engine::ParticleSystem*>(c)) {
            if (p->ParticleCount() > 0) out.particles.push_back(p);
        } else if (auto* l = dynamic_cast<engine::TextLabel3D*>(c)) {
            if (!l->Text().empty() && l->Alpha() > 0.0f) out.labels.push_back(l);
        }
    }
    if (renderer && mesh && renderer->Visible() && !mesh->Mesh().empty()) out.meshes.push_back({renderer, mesh});
    for (const engine::Transform* child : object.GetTransform().Children()) Walk(child->GetGameObject(), out);
}

}  // namespace

void SceneCollector::Collect(const engine::Scene& scene, SceneDrawList& out) {
    out.Clear();
    for (const engine::GameObject* root : scene.RootObjects()) Walk(*root, out);
}

}  // namespace frontend
