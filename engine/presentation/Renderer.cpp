#include "engine/presentation/Renderer.h"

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

}  // namespace engine
