#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/core/Coroutine.h"

namespace engine {

class TaskScheduler;

// What a suspended frame task waits for.
enum class WaitKind { None, NextFrame, Seconds, GameSeconds, EndOfFrame };

// A frame task: a C++20 coroutine that runs across frames. Write it as a member function
// returning Task and taking its parameters by value (the coroutine keeps copies), then hand it
// to Behaviour::StartTask. It runs at once up to its first co_await.
class Task {
public:
    struct promise_type {
        // Coroutine frames come from a store of used frames by size: tasks that start again and
        // again (a flash per hit, a spawn animation per spawn) reuse the frames of ended ones
        // instead of asking for memory each time.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        uint32_t slot = 0;  // the scheduler slot running this coroutine
        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Suspends until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// What a wait for a number of seconds shares, whatever clock it counts on.
struct SecondsWait {
    float seconds = 0.0f;
    explicit SecondsWait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Suspends for a number of seconds of engine time (not held by any gameplay pause).
struct Seconds : SecondsWait {
    using SecondsWait::SecondsWait;
    void await_suspend(Task::Handle h) const noexcept;
};

// Suspends for a number of seconds of gameplay time (GameClock): the wait stands still while the
// game is paused. Gameplay time advances at the start of each frame, so the frame in which the
// wait begins does not count, as with Seconds.
struct GameSeconds : SecondsWait {
    using SecondsWait::SecondsWait;
    void await_suspend(Task::Handle h) const noexcept;
};

// Suspends until the end of the current frame (after drawing).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// A handle of a started task; stays valid (and answers "not running") after the task ended.
class TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop();
    uint32_t Slot() const { return slot_; }
    uint32_t GenerationValue() const { return generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
