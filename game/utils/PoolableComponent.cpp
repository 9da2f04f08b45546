/*
 * Connects a component to the object pool: its own game object is the template when taking or
 * warming, and the instance when giving back.
 */
#include "game/utils/PoolableComponent.h"

namespace game {

engine::GameObject* PoolableComponent::GetFromPool() {
    engine::GameObject* instance = ObjectPoolingSystem::Get(&GetGameObject());
    // Put picks the queue by name, so a copy under another name would not return to this
    // template's queue.
    if (instance) instance->SetName(GetGameObject().Name());
    return instance;
}

engine::GameObject* PoolableComponent::GetFromPool(const WarmFunction& warm) {
    engine::GameObject* instance = ObjectPoolingSystem::Get(&GetGameObject(), warm);
    if (instance) instance->SetName(GetGameObject().Name());
    return instance;
}

void PoolableComponent::WarmPool(int count) {
    ObjectPoolingSystem::Warm(GetGameObject(), count, ObjectPoolingSystem::MakeInActiveScene);
}

// An inactive object is skipped, so a second return does not queue it twice.
void PoolableComponent::ReturnToPool() {
    if (GetGameObject().ActiveInHierarchy() && !GetGameObject().IsDestroyed())
        ObjectPoolingSystem::Put(&GetGameObject());
}

}  // namespace game
