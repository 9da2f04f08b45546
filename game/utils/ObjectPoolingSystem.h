#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "game/utils/PoolQueue.h"

namespace game {

// Makes a new object for a template when its queue is empty.
using WarmFunction = std::function<engine::GameObject*(engine::GameObject& templateObject)>;

// One process-wide pool of inactive objects, keyed by template name. Nothing is made in advance:
// a miss makes exactly one new object. Queues live across scene loads; Clear forgets them.
class ObjectPoolingSystem {
public:
    static PoolQueue& Warm(engine::GameObject& templateObject, int count, const WarmFunction& warm);
    // An active object for the template (a plain copy made in the active scene on a miss).
    static engine::GameObject* Get(engine::GameObject* templateObject);
    static engine::GameObject* Get(engine::GameObject* templateObject, const WarmFunction& warm);
    // A plain copy of the template in the active scene: what a miss makes by default.
    static engine::GameObject* MakeInActiveScene(engine::GameObject& templateObject);
    static void Put(engine::GameObject* object);
    static void Clear();
    static void Clear(engine::GameObject* object);

    static std::unordered_map<std::string, PoolQueue>& Pool();
    static size_t QueuedCount(const std::string& templateName);
};

}  // namespace game
