#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

// The click listeners of a button. Each listener keeps, beside the call, the name of the object
// it acts on and the name of its method, so the bindings can be listed for a diagnostic. A
// listener bound to a component is skipped once that component is gone.
class ButtonClickedEvent {
public:
    struct Listener {
        std::string targetName;
        std::string methodName;
        std::function<void()> call;
        Ref<Object> target;  // set when bound to a component
        bool tracksTarget = false;
    };

    // A listener acting on a component: the target name is the component's object's name.
    void AddListener(Component* target, std::string methodName, std::function<void()> call);
    template <class T>
    void AddListener(T* target, void (T::*method)(), std::string methodName) {
        AddListener(static_cast<Component*>(target), std::move(methodName), [target, method] { (target->*method)(); });
    }
    void AddListener(std::string targetName, std::string methodName, std::function<void()> call);
    // An anonymous listener.
    void AddListener(std::function<void()> call) { AddListener(std::string(), std::string(), std::move(call)); }
    void RemoveAllListeners() { listeners_.clear(); }

    const std::vector<Listener>& Listeners() const { return listeners_; }
    size_t ListenerCount() const { return listeners_.size(); }

    // Calls every listener in the order added, over a snapshot of the list.
    void Invoke();

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
