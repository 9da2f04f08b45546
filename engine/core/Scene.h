#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"

namespace engine {

class Behaviour;
class Scene;

// A facility that lives with a scene and takes part in the frame (the physics world, the UI event
// system). Systems are made on first use through Scene::GetSystem.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void BeforeUpdate() {}
    // Each frame right after the frame tasks resumed: for work that would be a frame task on each
    // of thousands of objects, stepped here together instead.
    virtual void FrameTasks() {}
    virtual void EndOfFrame() {}
};

// Owns the scene objects of one loaded scene and runs their lifecycle.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool dormant = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsDormant() const { return dormant_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred: the object and its children go at the end of the frame. Refs to them answer
    // nullptr from now on.
    void Destroy(GameObject* object);
    void DestroyComponent(Component* component);
    void DestroyImmediate(GameObject* object);

    // While a build runs, made objects stay asleep; EndBuild injects the container into every
    // component made, then wakes the objects that are active. Builds nest.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    Container& GetContainer() { return container_; }

    std::vector<GameObject*> RootObjects() const;
    GameObject* Find(std::string_view name) const;  // first active or inactive object of that name
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* root : RootObjects())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    // Calls visit(T&) for each component of type T on an active object (or any object), in the
    // order the objects were made, without building a list: for a look-up made during play.
    template <class T, class F>
    void ForEachComponent(F&& visit, bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (!object || object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy())) continue;
            for (const auto& component : object->Components())
                if (T* t = dynamic_cast<T*>(component.get())) visit(*t);
        }
    }
    size_t ObjectCount() const;

    template <class T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = systems_.find(key);
        if (it == systems_.end()) {
            auto system = std::make_unique<T>(*this);
            T& ref = *system;
            systems_.emplace(key, std::move(system));
            systemOrder_.push_back(&ref);
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Frame steps, called by the engine in its frame order.
    void RunPendingStarts();
    void RunFixedUpdate(float dt);
    void RunUpdate();
    void RunLateUpdate();
    void RunFrameTaskSystems();
    void RunEndOfFrameSystems();
    void ProcessDestroyed();
    void DeliverApplicationPause(bool paused);
    // Tears everything down (on-disable and on-destroy calls), as a scene unload does.
    void Unload();

    // Lifecycle plumbing used by GameObject and Component.
    void RefreshHierarchy(GameObject& object);
    void RefreshComponent(Component& component);
    void OnComponentAttached(GameObject& object, Component& component);

private:
    friend class Behaviour;  // a resting behaviour refreshes its frame calls

    // Calls `call` on every live behaviour that has started, in the order they were added; `bit`
    // names the call among Behaviour's frame calls.
    void CallStarted(void (Behaviour::*call)(), uint8_t bit);
    // Brings the behaviour's entry in callFlags_ up to date with its state.
    void RefreshCallFlags(Behaviour& behaviour);
    // Marks a component as going and takes it out of the frame passes at once.
    void MarkGoing(Component& component);
    // Takes a behaviour that is going out of the frame lists and the starts still to run.
    void ForgetBehaviour(Behaviour& behaviour);
    void DestroyNow(GameObject& object);
    void Retire(const std::vector<GameObject*>& objects);
    void CollectHierarchy(GameObject& object, std::vector<GameObject*>& out);
    void DeleteObject(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool dormant_;
    bool unloading_ = false;
    int buildDepth_ = 0;
    uint64_t buildSerial_ = 0;  // counts the finished builds, to tell their objects apart
    std::vector<GameObject*> building_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    // Beside each entry of behaviours_, the frame calls it is due: live, started and not known to
    // be empty. A pass reads these bytes in a row and touches only the behaviours it calls.
    std::vector<uint8_t> callFlags_;
    bool behavioursHaveHoles_ = false;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Behaviour*> startBatch_;      // the round of starts running now
    std::vector<Transform*> childStack_;      // children still to refresh, for RefreshHierarchy
    std::vector<GameObject*> destroyScratch_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    Container container_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
};

}  // namespace engine
