#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {
TaskScheduler* g_current = nullptr;
constexpr double c_TimeEpsilon = 1e-6;  // so that six frames of 1/60 s make a 0.1 s wait
}  // namespace

TaskScheduler::TaskScheduler() {
    records_.resize(1);  // slot 0 marks an empty handle
    g_current = this;
}

TaskScheduler::~TaskScheduler() {
    StopAll();
    if (g_current == this) g_current = nullptr;
}

TaskScheduler* TaskScheduler::Current() { return g_current; }

uint32_t TaskScheduler::AcquireSlot() {
    if (!free_.empty()) {
        uint32_t slot = free_.back();
        free_.pop_back();
        return slot;
    }
    records_.emplace_back();
    return static_cast<uint32_t>(records_.size() - 1);
}

TaskHandle TaskScheduler::Start(Task task, Object* owner) {
    Task::Handle coroutine = task.Release();
    if (!coroutine) return {};
    uint32_t slot = AcquireSlot();
    TaskRecord& record = records_[slot];
    record.coroutine = coroutine;
    record.owner = Ref<Object>(owner);
    record.inUse = true;
    record.running = false;
    record.stopRequested = false;
    SetWait(record, WaitKind::None);
    coroutine.promise().slot = slot;
    TaskHandle handle(slot, record.generation);
    Resume(slot);  // a task runs at once up to its first wait
    return handle;
}

void TaskScheduler::Resume(uint32_t slot) {
    records_[slot].running = true;
    SetWait(records_[slot], WaitKind::None);
    Task::Handle coroutine = records_[slot].coroutine;
    coroutine.resume();
    // records_ may have grown while the task ran (it may have started other tasks)
    TaskRecord& record = records_[slot];
    record.running = false;
    if (record.stopRequested || coroutine.done()) Finish(slot);
}

void TaskScheduler::Finish(uint32_t slot) {
    TaskRecord& record = records_[slot];
    if (!record.inUse) return;
    Task::Handle coroutine = record.coroutine;
    record.coroutine = {};
    record.inUse = false;
    record.stopRequested = false;
    SetWait(record, WaitKind::None);
    record.owner = Ref<Object>();
    ++record.generation;
    if (record.generation == 0) record.generation = 1;
    free_.push_back(slot);
    if (coroutine) coroutine.destroy();
}

void TaskScheduler::Stop(TaskHandle handle) {
    if (!IsRunning(handle)) return;
    TaskRecord& record = records_[handle.Slot()];
    if (record.running) {
        // the task is on the stack right now; it is destroyed as soon as it suspends
        record.stopRequested = true;
        return;
    }
    Finish(handle.Slot());
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    if (handle.Slot() == 0 || handle.Slot() >= records_.size()) return false;
    const TaskRecord& record = records_[handle.Slot()];
    return record.inUse && !record.stopRequested && record.generation == handle.GenerationValue();
}

void TaskScheduler::ReuseSlotsInOrder() { std::sort(free_.begin(), free_.end(), std::greater<>()); }

void TaskScheduler::StopAll() {
    for (uint32_t slot = 1; slot < records_.size(); ++slot) {
        if (records_[slot].inUse) Stop(TaskHandle(slot, records_[slot].generation));
    }
}

void TaskScheduler::ResumeFrameWaits(uint64_t frame, double time, double gameTime) {
    SetClock(frame, time, gameTime);
    const uint32_t count = static_cast<uint32_t>(records_.size());
    for (uint32_t slot = 1; slot < count; ++slot) {
        TaskRecord& record = records_[slot];
        if (!record.inUse || record.running || record.stopRequested) continue;
        if (record.suspendedFrame >= frame) continue;  // suspended during this frame
        bool ready = (record.wait == WaitKind::NextFrame) ||
                     (record.wait == WaitKind::Seconds && time + c_TimeEpsilon >= record.resumeAt) ||
                     (record.wait == WaitKind::GameSeconds && gameTime + c_TimeEpsilon >= record.resumeAt);
        if (ready) Resume(slot);
    }
}

void TaskScheduler::ResumeEndOfFrameWaits(uint64_t frame) {
    if (endOfFrameWaits_ == 0) return;
    const uint32_t count = static_cast<uint32_t>(records_.size());
    std::vector<TaskHandle>& ready = endOfFrameReady_;
    ready.clear();
    for (uint32_t slot = 1; slot < count; ++slot) {
        const TaskRecord& record = records_[slot];
        if (record.inUse && !record.running && !record.stopRequested && record.wait == WaitKind::EndOfFrame &&
            record.suspendedFrame <= frame)
            ready.emplace_back(slot, record.generation);
    }
    // tasks that wait for the end of the frame again while this pass runs wait for the next one;
    // so does a new task that took the slot of one stopped during the pass
    for (TaskHandle handle : ready) {
        if (!IsRunning(handle)) continue;
        TaskRecord& record = records_[handle.Slot()];
        if (record.wait == WaitKind::EndOfFrame) Resume(handle.Slot());
    }
    ready.clear();
}

void TaskScheduler::OnSuspend(uint32_t slot, WaitKind kind, double resumeAt) {
    if (slot == 0 || slot >= records_.size()) return;
    TaskRecord& record = records_[slot];
    SetWait(record, kind);
    record.resumeAt = resumeAt;
    record.suspendedFrame = frame_;
}

size_t TaskScheduler::RunningCount() const {
    size_t n = 0;
    for (size_t slot = 1; slot < records_.size(); ++slot)
        if (records_[slot].inUse && !records_[slot].stopRequested) ++n;
    return n;
}

}  // namespace engine
