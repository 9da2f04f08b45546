/*
 * Hands each change of the active flag, the parent or the component list to the scene, which works
 * out what is active and calls the components back.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // components go before the transform, so none of them sees a half-made object
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->RefreshHierarchy(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The back pointer must be set first: the scene may inject and wake the component before
    // OnComponentAttached returns.
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(*this, ref);
}

bool GameObject::IsDormant() const { return scene_->IsDormant(); }

void GameObject::OnParentChanged() { scene_->RefreshHierarchy(*this); }

}  // namespace engine
