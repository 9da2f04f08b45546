#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// The scene's single-instance bindings. Components ask for what they need in Inject, which the
// engine calls for every component made in or for the scene before its Awake.
class Container {
public:
    template <class T>
    void Bind(T* instance) {
        bindings_[std::type_index(typeid(T))] = Ref<Object>(static_cast<Object*>(instance));
    }

    // The bound instance, or nullptr (with an error line) when nothing is bound to T.
    template <class T>
    T* Resolve() const {
        auto it = bindings_.find(std::type_index(typeid(T)));
        if (it == bindings_.end()) {
            Log::Error("[Container] Nothing is bound to {}", typeid(T).name());
            return nullptr;
        }
        return static_cast<T*>(it->second.Get());
    }

    template <class T>
    T* TryResolve() const {
        auto it = bindings_.find(std::type_index(typeid(T)));
        return it == bindings_.end() ? nullptr : static_cast<T*>(it->second.Get());
    }

    template <class T>
    bool IsBound() const {
        return bindings_.count(std::type_index(typeid(T))) > 0;
    }

    void InjectInto(GameObject& root);
    void Clear() { bindings_.clear(); }

private:
    std::unordered_map<std::type_index, Ref<Object>> bindings_;
};

}  // namespace engine
