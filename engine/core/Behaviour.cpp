#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

Behaviour::~Behaviour() { StopAllTasks(); }

TaskHandle Behaviour::StartTask(Task task) {
    if (!GetGameObject().ActiveInHierarchy() || IsDestroyed()) {
        Log::Error("Task couldn't be started because the game object '{}' is inactive", GetGameObject().Name());
        return {};
    }
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (!scheduler) {
        Log::Error("Task couldn't be started: no engine is running");
        return {};
    }
    std::erase_if(tasks_, [](const TaskHandle& h) { return !h.IsRunning(); });
    TaskHandle handle = scheduler->Start(std::move(task), this);
    if (handle.IsRunning()) tasks_.push_back(handle);
    return handle;
}

void Behaviour::StopTask(TaskHandle& handle) {
    handle.Stop();
    handle = {};
}

void Behaviour::StopAllTasks() {
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& handle : tasks) handle.Stop();
}

}  // namespace engine
