#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

struct TaskRecord {
    Task::Handle coroutine;
    Ref<Object> owner;
    uint32_t generation = 1;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;          // engine time for Seconds, gameplay time for GameSeconds
    uint64_t suspendedFrame = 0;    // frame in which it last suspended
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
};

// Runs every frame task of the engine. Tasks are kept in slots with generations so a TaskHandle
// can ask about a task that has ended long ago.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();

    TaskHandle Start(Task task, Object* owner);
    void Stop(TaskHandle handle);
    bool IsRunning(TaskHandle handle) const;
    void StopAll();
    // Makes the free slots be taken lowest first, as a new scheduler would grow: the tasks of a
    // scene loaded after another then take the same slots, and resume in the same order, as in a
    // fresh engine (a replay of a later run plays in one).
    void ReuseSlotsInOrder();

    // Resume the tasks whose next-frame or seconds wait is over (once per frame).
    void ResumeFrameWaits(uint64_t frame, double time, double gameTime);
    // Resume the tasks waiting for the end of this frame.
    void ResumeEndOfFrameWaits(uint64_t frame);

    size_t RunningCount() const;
    void OnSuspend(uint32_t slot, WaitKind kind, double resumeAt);

    uint64_t CurrentFrame() const { return frame_; }
    double CurrentTime() const { return time_; }
    double CurrentGameTime() const { return gameTime_; }
    void SetClock(uint64_t frame, double time, double gameTime) {
        frame_ = frame;
        time_ = time;
        gameTime_ = gameTime;
    }

    static TaskScheduler* Current();

private:
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    uint32_t AcquireSlot();
    // Every change of a record's wait goes through here, to keep endOfFrameWaits_ in step.
    void SetWait(TaskRecord& record, WaitKind kind) {
        endOfFrameWaits_ += (kind == WaitKind::EndOfFrame) - (record.wait == WaitKind::EndOfFrame);
        record.wait = kind;
    }

    std::vector<TaskRecord> records_;
    std::vector<uint32_t> free_;
    std::vector<TaskHandle> endOfFrameReady_;  // kept between frames so the pass needs no new room
    // Records waiting for the end of the frame: with none, the end of the frame does not go
    // through every record (which a crowd's tasks have pushed out of the cache by then).
    uint32_t endOfFrameWaits_ = 0;
    uint64_t frame_ = 0;
    double time_ = 0.0;
    double gameTime_ = 0.0;
};

}  // namespace engine
