#include "engine/core/Task.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

namespace {

// Frames are kept in classes of 64 bytes up to 4 kB; a larger one is an ordinary allocation. A
// frame that ends goes on the list of its class and serves the next task of that size. Main
// thread only, as every task is.
constexpr std::size_t c_FrameGranule = 64;
constexpr std::size_t c_FrameClasses = 64;

struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* g_freeFrames[c_FrameClasses] = {};

std::size_t FrameClass(std::size_t size) { return (size + c_FrameGranule - 1) / c_FrameGranule; }

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// the address sanitizer must see every frame come and go, to catch a task used after its end
constexpr bool c_ReuseFrames = false;
#else
constexpr bool c_ReuseFrames = true;
#endif

void* Task::promise_type::operator new(std::size_t size) {
    const std::size_t frameClass = FrameClass(size);
    if (!c_ReuseFrames || frameClass == 0 || frameClass > c_FrameClasses) return ::operator new(size);
    FreeFrame*& head = g_freeFrames[frameClass - 1];
    if (FreeFrame* frame = head) {
        head = frame->next;
        return frame;
    }
    return ::operator new(frameClass * c_FrameGranule);
}

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t frameClass = FrameClass(size);
    if (!c_ReuseFrames || frameClass == 0 || frameClass > c_FrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = g_freeFrames[frameClass - 1];
    g_freeFrames[frameClass - 1] = free;
}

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
