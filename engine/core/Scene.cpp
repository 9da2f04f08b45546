#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int c_MaxStartRounds = 64;  // starts that create objects that start... stop somewhere
}

Scene::Scene(std::string name, int buildIndex, bool dormant)
    : name_(std::move(name)), buildIndex_(buildIndex), dormant_(dormant) {}

Scene::~Scene() { Unload(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (buildDepth_ > 0) {
        ref.building_ = true;
        building_.push_back(&ref);
    }
    if (parent) {
        ref.transform_.SetParent(parent, false);
    } else {
        RefreshHierarchy(ref);
    }
    return ref;
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    // the objects of this build, marked with its serial: a callback below may start and finish a
    // build of its own, which takes a fresh list and a fresh serial
    std::vector<GameObject*> built = std::move(building_);
    building_.clear();
    const uint64_t serial = ++buildSerial_;
    for (GameObject* object : built) {
        object->building_ = false;
        object->buildSerial_ = serial;
    }
    if (!dormant_) {
        for (GameObject* object : built)
            for (size_t i = 0; i < object->components_.size(); ++i) object->components_[i]->Inject(container_);
        for (GameObject* object : built) {
            Transform* parent = object->transform_.Parent();
            // an object under another of this build wakes with it
            if (!parent || parent->GetGameObject().buildSerial_ != serial) RefreshHierarchy(*object);
        }
    }
    // the list's room serves the next build, so instancing a template makes no list of its own
    built.clear();
    if (building_.empty() && building_.capacity() < built.capacity()) building_.swap(built);
}

void Scene::OnComponentAttached(GameObject& object, Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->sceneIndex_ = behaviours_.size();
        behaviours_.push_back(behaviour);
        callFlags_.push_back(0);
    }
    if (object.building_ || dormant_) return;
    component.Inject(container_);
    if (object.activeInHierarchy_) {
        if (!component.awoken_) {
            component.awoken_ = true;
            component.Awake();
        }
        RefreshComponent(component);
    }
}

void Scene::RefreshHierarchy(GameObject& object) {
    Transform* parent = object.transform_.Parent();
    bool desired = object.activeSelf_ && !object.building_ && !dormant_ && !unloading_ && !object.destroyQueued_ &&
                   (parent ? parent->GetGameObject().activeInHierarchy_ : true);
    if (desired == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = desired;
    auto& components = object.components_;
    if (desired) {
        for (size_t i = 0; i < components.size(); ++i) {
            Component& component = *components[i];
            if (!component.awoken_) {
                component.awoken_ = true;
                component.Awake();
                if (!object.activeInHierarchy_) return;
            }
            RefreshComponent(component);
            if (!object.activeInHierarchy_) return;
        }
    } else {
        for (size_t i = 0; i < components.size(); ++i) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(components[i].get())) behaviour->StopAllTasks();
            RefreshComponent(*components[i]);
            if (object.activeInHierarchy_) return;
        }
    }
    // the children as they are now, on a stack shared by the nested calls: a callback may move a
    // child elsewhere (it is skipped then), and a steady frame needs no new room
    const size_t base = childStack_.size();
    const std::vector<Transform*>& children = object.transform_.Children();
    childStack_.insert(childStack_.end(), children.begin(), children.end());
    const size_t end = childStack_.size();
    for (size_t i = base; i < end; ++i) {
        Transform* child = childStack_[i];
        if (child->Parent() != &object.transform_) continue;
        RefreshHierarchy(child->GetGameObject());
        if (object.activeInHierarchy_ != desired) break;
    }
    childStack_.resize(base);
}

void Scene::RefreshComponent(Component& component) {
    if (component.destroyed_) return;
    GameObject& object = *component.gameObject_;
    bool desired = object.activeInHierarchy_ && component.enabled_ && component.awoken_;
    if (desired && !component.live_) {
        component.live_ = true;
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            RefreshCallFlags(*behaviour);
            if (!behaviour->started_ && !behaviour->pendingStart_) {
                behaviour->pendingStart_ = true;
                pendingStarts_.push_back(behaviour);
            }
        }
        component.OnEnable();
    } else if (!desired && component.live_) {
        component.live_ = false;
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) RefreshCallFlags(*behaviour);
        component.OnDisable();
    }
}

void Scene::RunPendingStarts() {
    for (int round = 0; round < c_MaxStartRounds && !pendingStarts_.empty(); ++round) {
        // starts asked for during these starts wait for the next round; both lists keep their room
        startBatch_.swap(pendingStarts_);
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Behaviour* behaviour = startBatch_[i];
            if (!behaviour) continue;
            behaviour->pendingStart_ = false;
            if (behaviour->live_ && !behaviour->started_ && !behaviour->IsDestroyed()) {
                behaviour->started_ = true;
                RefreshCallFlags(*behaviour);
                behaviour->Start();
            }
        }
        startBatch_.clear();
    }
}

void Scene::RefreshCallFlags(Behaviour& behaviour) {
    const size_t i = behaviour.sceneIndex_;
    if (i >= behaviours_.size() || behaviours_[i] != &behaviour) return;
    callFlags_[i] = behaviour.live_ && behaviour.started_ && !behaviour.IsDestroyed()
                        ? (Behaviour::c_AllCalls & ~behaviour.emptyCalls_ & ~behaviour.restingCalls_)
                        : 0;
}

void Scene::MarkGoing(Component& component) {
    component.MarkDestroyRequested();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) RefreshCallFlags(*behaviour);
}

void Scene::CallStarted(void (Behaviour::*call)(), uint8_t bit) {
    // by index: a call may add behaviours, which grows the list; they wait for the next pass
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        // the flags follow every enable, disable, start, rest and destroy as it happens, even one
        // made earlier in this pass: a behaviour not due is passed over without being touched
        if (!(callFlags_[i] & bit)) continue;
        Behaviour* b = behaviours_[i];
        if (b->emptyCalls_ & bit) {
            // its class has nothing to do here: found at the last call, not looked at again
            callFlags_[i] &= static_cast<uint8_t>(~bit);
            continue;
        }
        (b->*call)();
    }
}

void Scene::RunFixedUpdate(float dt) {
    CallStarted(&Behaviour::FixedUpdate, Behaviour::c_FixedUpdateCall);
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(dt);
}

void Scene::RunUpdate() {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->BeforeUpdate();
    CallStarted(&Behaviour::Update, Behaviour::c_UpdateCall);
}

void Scene::RunLateUpdate() { CallStarted(&Behaviour::LateUpdate, Behaviour::c_LateUpdateCall); }

void Scene::RunFrameTaskSystems() {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FrameTasks();
}

void Scene::RunEndOfFrameSystems() {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->EndOfFrame();
}

void Scene::DeliverApplicationPause(bool paused) {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->live_ && !b->IsDestroyed()) b->OnApplicationPause(paused);
    }
}

void Scene::CollectHierarchy(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform_.Children()) CollectHierarchy(child->GetGameObject(), out);
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyQueued_ || object->IsDestroyed()) return;
    std::vector<GameObject*>& hierarchy = destroyScratch_;  // nothing is called back while it is in use
    hierarchy.clear();
    CollectHierarchy(*object, hierarchy);
    for (GameObject* o : hierarchy) {
        o->MarkDestroyRequested();
        for (auto& c : o->components_) MarkGoing(*c);
    }
    hierarchy.clear();
    destroyQueue_.emplace_back(object);
}

void Scene::DestroyComponent(Component* component) {
    if (!component || component->IsDestroyed()) return;
    MarkGoing(*component);
    componentDestroyQueue_.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyQueued_) return;
    DestroyNow(*object);
}

void Scene::Retire(const std::vector<GameObject*>& objects) {
    // every object first stops and says it is disabled, then each says goodbye, so that
    // on-destroy code may still look at the others going with it
    for (GameObject* o : objects) {
        o->destroyQueued_ = true;
        o->MarkDestroyRequested();
        for (auto& c : o->components_) {
            MarkGoing(*c);
            if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) behaviour->StopAllTasks();
        }
    }
    for (GameObject* o : objects) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.live_) {
                c.live_ = false;
                c.OnDisable();
            }
        }
        o->activeInHierarchy_ = false;
    }
    for (GameObject* o : objects) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && !c.destroyed_) {
                c.destroyed_ = true;
                c.OnDestroy();
            }
            c.destroyed_ = true;
        }
    }
}

void Scene::DestroyNow(GameObject& root) {
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(root, hierarchy);
    Retire(hierarchy);
    root.transform_.SetParent(nullptr, true);
    for (auto it = hierarchy.rbegin(); it != hierarchy.rend(); ++it) DeleteObject(*it);
}

void Scene::DeleteObject(GameObject* object) {
    // an object destroyed at once while a build runs must not be woken by EndBuild
    if (object->building_) std::erase(building_, object);
    for (auto& c : object->components_)
        if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) ForgetBehaviour(*behaviour);
    size_t index = object->sceneIndex_;
    if (index < objects_.size() && objects_[index].get() == object) objects_[index].reset();
}

void Scene::ForgetBehaviour(Behaviour& behaviour) {
    // a hole, not an erase: a pass may be walking the list; ProcessDestroyed closes the holes
    if (behaviour.sceneIndex_ < behaviours_.size() && behaviours_[behaviour.sceneIndex_] == &behaviour) {
        behaviours_[behaviour.sceneIndex_] = nullptr;
        callFlags_[behaviour.sceneIndex_] = 0;
        behavioursHaveHoles_ = true;
    }
    if (behaviour.pendingStart_) {
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), &behaviour, static_cast<Behaviour*>(nullptr));
        std::replace(startBatch_.begin(), startBatch_.end(), &behaviour, static_cast<Behaviour*>(nullptr));
    }
}

void Scene::ProcessDestroyed() {
    for (size_t pass = 0; pass < 8 && (!componentDestroyQueue_.empty() || !destroyQueue_.empty()); ++pass) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.GetEvenIfDestroying();
            if (!c || c->destroyed_) continue;
            if (auto* behaviour = dynamic_cast<Behaviour*>(c)) behaviour->StopAllTasks();
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
            if (c->awoken_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            c->destroyed_ = true;
            GameObject& owner = c->GetGameObject();
            if (auto* behaviour = dynamic_cast<Behaviour*>(c)) ForgetBehaviour(*behaviour);
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                       list.end());
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            GameObject* o = ref.GetEvenIfDestroying();
            if (o && !o->destroyQueued_) DestroyNow(*o);
        }
    }
    if (behavioursHaveHoles_) {
        size_t out = 0;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            if (!behaviours_[i]) continue;
            behaviours_[out] = behaviours_[i];
            callFlags_[out] = callFlags_[i];
            behaviours_[out]->sceneIndex_ = out;
            ++out;
        }
        behaviours_.resize(out);
        callFlags_.resize(out);
        behavioursHaveHoles_ = false;
    }
    if (objects_.size() > 64) {
        size_t holes = 0;
        for (auto& o : objects_) holes += o ? 0 : 1;
        if (holes * 2 > objects_.size()) {
            size_t out = 0;
            for (size_t i = 0; i < objects_.size(); ++i) {
                if (!objects_[i]) continue;
                objects_[out] = std::move(objects_[i]);
                objects_[out]->sceneIndex_ = out;
                ++out;
            }
            objects_.resize(out);
        }
    }
}

void Scene::Unload() {
    if (unloading_) return;
    unloading_ = true;
    // every object first says goodbye, then all memory goes, so that on-destroy code may still
    // look at objects that are being unloaded with it
    std::vector<GameObject*> all;
    for (auto& o : objects_)
        if (o) all.push_back(o.get());
    Retire(all);
    behaviours_.clear();
    callFlags_.clear();
    pendingStarts_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    // children before parents, so no transform is left pointing at a deleted one
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        if (*it) (*it)->components_.clear();
    }
    for (auto& o : objects_)
        if (o) o->transform_.SetParent(nullptr, false);
    objects_.clear();
    systemOrder_.clear();
    systems_.clear();
    container_.Clear();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o && !o->transform_.Parent() && !o->destroyQueued_) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && !o->IsDestroyed() && o->Name() == name) return o.get();
    return nullptr;
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    for (const auto& o : objects_) n += (o && !o->IsDestroyed()) ? 1 : 0;
    return n;
}

}  // namespace engine
