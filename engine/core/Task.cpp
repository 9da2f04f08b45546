#include "engine/core/Task.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
    // Nothing may throw across the frame loop: report and let the task end here.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Frame task failed: {}", e.what());
    } catch (...) {
        Log::Error("Frame task failed with an unknown exception");
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

static void Suspend(Task::Handle h, WaitKind kind, double resumeAt) {
    if (TaskScheduler* scheduler = TaskScheduler::Current()) scheduler->OnSuspend(h.promise().slot, kind, resumeAt);
}

void NextFrame::await_suspend(Task::Handle h) const noexcept { Suspend(h, WaitKind::NextFrame, 0.0); }

void Seconds::await_suspend(Task::Handle h) const noexcept {
    TaskScheduler* scheduler = TaskScheduler::Current();
    double now = scheduler ? scheduler->CurrentTime() : 0.0;
    Suspend(h, WaitKind::Seconds, now + static_cast<double>(seconds));
}

void GameSeconds::await_suspend(Task::Handle h) const noexcept {
    TaskScheduler* scheduler = TaskScheduler::Current();
    double now = scheduler ? scheduler->CurrentGameTime() : 0.0;
    Suspend(h, WaitKind::GameSeconds, now + static_cast<double>(seconds));
}

void EndOfFrame::await_suspend(Task::Handle h) const noexcept { Suspend(h, WaitKind::EndOfFrame, 0.0); }

bool TaskHandle::IsRunning() const {
    TaskScheduler* scheduler = TaskScheduler::Current();
    return scheduler && scheduler->IsRunning(*this);
}

void TaskHandle::Stop() {
    if (TaskScheduler* scheduler = TaskScheduler::Current()) scheduler->Stop(*this);
}

}  // namespace engine
