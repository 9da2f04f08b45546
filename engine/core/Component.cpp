/*
 * Forwards a component's transform and scene lookups to its game object, and has the scene refresh
 * it when its enabled flag really changes.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

Scene& Component::GetScene() const { return gameObject_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) gameObject_->GetScene().RefreshComponent(*this);
}

}  // namespace engine
