/*
 * Lends out game objects and takes them back, so that repeated spawns can reuse copies. Get takes
 * the front of the queue for the template's name, warming one copy if there is none, and activates
 * it. Put deactivates and resets an object, then appends it to the queue for its own name. An
 * object therefore comes back to its template only while it bears the template's name.
 */
#include "game/utils/ObjectPoolingSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "game/utils/Disposable.h"

namespace game {

using engine::GameObject;
using engine::Ref;

std::unordered_map<std::string, PoolQueue>& ObjectPoolingSystem::Pool() {
    static std::unordered_map<std::string, PoolQueue> pool;
    // A static initialiser runs once, so Clear is registered on the first use of the pool; the
    // comma expression only supplies a value.
    static const bool registered = (engine::ProcessState::Register([] { ObjectPoolingSystem::Clear(); }), true);
    (void)registered;
    return pool;
}

PoolQueue& ObjectPoolingSystem::Warm(GameObject& templateObject, int count, const WarmFunction& warm) {
    PoolQueue& queue = Pool()[templateObject.Name()];
    for (int i = 0; i < count; ++i) {
        GameObject* object = warm(templateObject);
        if (!object) continue;
        object->SetActive(false);
        queue.emplace_back(object);
    }
    return queue;
}

GameObject* ObjectPoolingSystem::Get(GameObject* templateObject) {
    return Get(templateObject, MakeInActiveScene);
}

GameObject* ObjectPoolingSystem::MakeInActiveScene(GameObject& templateObject) {
    engine::Scene* scene = engine::Engine::Get().ActiveScene();
    if (!scene) return nullptr;
    return engine::Engine::Get().GetResources().Instantiate(templateObject, *scene);
}

GameObject* ObjectPoolingSystem::Get(GameObject* templateObject, const WarmFunction& warm) {
    if (!templateObject || templateObject->IsDestroyed()) {
        engine::Log::Error("Prefab is null, can't instantiate");
        return nullptr;
    }
    auto& pool = Pool();
    auto it = pool.find(templateObject->Name());
    // objects of an earlier scene may still sit in the queue if nobody cleared it: skip them
    auto dropDead = [](PoolQueue& queue) {
        while (!queue.empty() && !queue.front()) queue.pop_front();
    };
    if (it != pool.end()) dropDead(it->second);
    if (it == pool.end() || it->second.empty()) {
        PoolQueue& queue = Warm(*templateObject, 1, warm);
        dropDead(queue);
        if (queue.empty()) return nullptr;
        // Warm may have added a key and rehashed the map, which invalidates iterators, so the
        // entry is looked up again.
        it = pool.find(templateObject->Name());
    }
    GameObject* object = it->second.front().Get();
    // Leaves the queue before activation, so code that runs on SetActive can use the pool without
    // being handed this same object.
    it->second.pop_front();
    object->SetActive(true);
    return object;
}

void ObjectPoolingSystem::Put(GameObject* object) {
    if (!object || object->IsDestroyed()) {
        engine::Log::Error("No Game Object passed as parameter.");
        return;
    }
    object->SetActive(false);
    object->GetTransform().SetParent(nullptr, true);
    // With the parent gone, local zero is the world origin; before the detach it would have been
    // the parent's position.
    object->GetTransform().SetLocalPosition(engine::vec3(0.0f));
    for (size_t i = 0; i < object->Components().size(); ++i) {
        if (auto* disposable = dynamic_cast<Disposable*>(object->Components()[i].get())) disposable->Dispose();
    }
    Pool()[object->Name()].emplace_back(object);
}

void ObjectPoolingSystem::Clear() {
    // Destroys queued objects only; those handed out are in no queue and stay in play.
    for (auto& [name, queue] : Pool()) {
        for (auto& ref : queue) Clear(ref.Get());
        queue.clear();
    }
    Pool().clear();
}

void ObjectPoolingSystem::Clear(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    object->GetScene().Destroy(object);
}

size_t ObjectPoolingSystem::QueuedCount(const std::string& templateName) {
    auto it = Pool().find(templateName);
    return it == Pool().end() ? 0 : it->second.size();
}

}  // namespace game
