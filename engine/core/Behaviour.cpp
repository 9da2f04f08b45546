#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

Behaviour::~Behaviour() { StopAllTasks(); }

void Behaviour::RestUpdate(bool resting) {
    const uint8_t calls = resting ? static_cast<uint8_t>(restingCalls_ | c_UpdateCall)
                                  : static_cast<uint8_t>(restingCalls_ & ~c_UpdateCall);
    if (calls == restingCalls_) return;
    restingCalls_ = calls;
    GetScene().RefreshCallFlags(*this);
}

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
    if (tasks_.empty()) return;
    // walk a list of our own: a stopped task's locals may let go of things that start tasks here
    std::vector<TaskHandle> tasks;
    tasks.swap(tasks_);
    for (auto& handle : tasks) handle.Stop();
    tasks.clear();
    // a pooled object stops and starts its tasks on every use: keep the room for the next ones
    if (tasks_.empty()) tasks_.swap(tasks);
}

void Behaviour::SetContactLayers(uint32_t layers) {
    if (layers == contactLayers_) return;
    contactLayers_ = layers;
    ++hearingVersion_;
}

void Behaviour::NoteEmptyContact(uint8_t call) {
    if (emptyContacts_ & call) return;
    emptyContacts_ |= call;
    ++hearingVersion_;
}

}  // namespace engine
