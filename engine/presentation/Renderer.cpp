/*
 * Switches a renderer between shared and private material, and keeps one renderer per object
 * paired with one mesh holder. Enabling and disabling both update the draw registry and then redo
 * the pairing from scratch.
 */
#include "engine/presentation/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/presentation/MeshHolder.h"

namespace engine {

void Renderer::SetSharedMaterial(MaterialPtr material) {
    shared_ = std::move(material);
    own_.reset();
}

MaterialPtr Renderer::GetMaterial() {
    if (!own_) own_ = shared_ ? shared_->Clone() : std::make_shared<Material>();
    return own_;
}

void Renderer::SetMaterial(MaterialPtr material) { own_ = std::move(material); }

void Renderer::OnEnable() {
    DrawRegistry::Join(*this);
    LinkHolder(GetGameObject());
}

void Renderer::OnDisable() {
    DrawRegistry::Leave(*this);
    LinkHolder(GetGameObject());
}

void Renderer::LinkHolder(GameObject& object) {
    Renderer* renderer = nullptr;
    MeshHolder* holder = nullptr;
    for (const auto& component : object.Components()) {
        if (auto* r = dynamic_cast<Renderer*>(component.get())) {
            // Clearing every renderer here takes the holder from one that just lost its place. The
            // pairing waits until after the loop because the holder may come later in the list
            // than the renderer.
            r->holder_ = nullptr;
            if (!renderer && r->IsActiveAndEnabled()) renderer = r;
        } else if (auto* h = dynamic_cast<MeshHolder*>(component.get())) {
            if (!holder && h->IsActiveAndEnabled()) holder = h;
        }
    }
    if (renderer) renderer->holder_ = holder;
}

}  // namespace engine
