#pragma once

#include "engine/core/Behaviour.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace game {

// Base of every pooled component. GetFromPool is asked of the template's component and answers an
// active instance named exactly as the template, so that ReturnToPool files it under the
// template's queue again.
class PoolableComponent : public engine::Behaviour {
public:
    engine::GameObject* GetFromPool();
    engine::GameObject* GetFromPool(const WarmFunction& warm);
    // The instance's component of type T, taken from the pool for this template.
    template <class T>
    T* GetFromPoolAs() {
        engine::GameObject* object = GetFromPool();
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Puts `count` new inactive copies of the template into its queue now, so that taking them
    // later, in play, makes nothing.
    void WarmPool(int count);
    // Back into the pool if the object is active in the scene now; otherwise nothing.
    void ReturnToPool();
};

}  // namespace game
