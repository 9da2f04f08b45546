/*
 * Stores click listeners and calls them in order, passing over those whose component is gone.
 */
#include "engine/ui/ButtonClickedEvent.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void ButtonClickedEvent::AddListener(Component* target, std::string methodName, std::function<void()> call) {
    Listener listener;
    listener.targetName = target ? target->GetGameObject().Name() : std::string();
    listener.methodName = std::move(methodName);
    listener.call = std::move(call);
    listener.target = Ref<Object>(static_cast<Object*>(target));
    // Tells a listener that never had a target, which is still called, from one whose target has
    // since gone; the reference is empty in both cases.
    listener.tracksTarget = target != nullptr;
    listeners_.push_back(std::move(listener));
}

void ButtonClickedEvent::AddListener(std::string targetName, std::string methodName, std::function<void()> call) {
    Listener listener;
    listener.targetName = std::move(targetName);
    listener.methodName = std::move(methodName);
    listener.call = std::move(call);
    listeners_.push_back(std::move(listener));
}

void ButtonClickedEvent::Invoke() {
    // Iterating a copy lets a listener add or remove listeners while it runs; such changes count
    // from the next Invoke.
    const auto snapshot = listeners_;
    for (const Listener& listener : snapshot) {
        if (listener.tracksTarget && !listener.target) continue;
        if (listener.call) listener.call();
    }
}

}  // namespace engine
