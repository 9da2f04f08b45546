#pragma once

#include "engine/core/Event.h"

namespace engine {

class GameClock;

// A flag that holds gameplay time still while it is set (the game's pause flag). It announces
// each write of the flag through PauseWritten.
class PauseSource {
public:
    virtual bool IsPaused() const = 0;
    virtual Event<>& PauseWritten() = 0;

protected:
    PauseSource() = default;
    PauseSource(const PauseSource&) = delete;
    PauseSource& operator=(const PauseSource&) = delete;
    // A clock that still follows this flag forgets it.
    ~PauseSource();

private:
    friend class GameClock;
    GameClock* followedBy_ = nullptr;
};

// Gameplay time: engine time that stands still while the pause flag is set. Gameplay timers
// (movement, cooldowns, the schedule clock, contact damage, decay) read this clock; visual
// delays, animations and the end-of-run delays read engine time, which keeps running.
//
// The engine owns one clock. The game hands it its pause flag (SetPauseSource); with none it is
// never paused. DeltaTime reads the flag as it is at the moment of the call, so a pause set in the
// middle of a frame holds everything that runs after it. Gameplay time (Now) advances once per
// frame, with engine time at the start of the frame, by the frame's duration unless the flag is
// set then; frame tasks wait on it with GameSeconds.
class GameClock {
public:
    GameClock() = default;
    GameClock(const GameClock&) = delete;
    GameClock& operator=(const GameClock&) = delete;
    ~GameClock();

    void SetPauseSource(PauseSource* source);
    PauseSource* GetPauseSource() const { return source_; }

    bool Paused() const { return held_ || (source_ && source_->IsPaused()); }

    // A hold pauses gameplay time whatever the flag says (the pause panel: a choice under it that
    // is picked, or one that comes up while the panel is open, clears the flag but not the hold).
    // OnPauseWritten is raised when the hold changes.
    void SetHeld(bool held);
    bool Held() const { return held_; }
    // The engine delta (the frame's duration, or the fixed step inside a physics step), or 0
    // while paused.
    float DeltaTime(float engineDelta) const { return Paused() ? 0.0f : engineDelta; }
    // Seconds of gameplay time since the engine started.
    double Now() const { return now_; }
    // Puts gameplay time where another engine had it (a replay starts from a recorded moment).
    void SetNow(double now) { now_ = now; }

    // Raised at each write of the pause flag, with its value (also when it did not change).
    Event<bool> OnPauseWritten;

    // Called by the engine at the start of each frame.
    void BeginFrame(float frameDuration) {
        if (!Paused()) now_ += frameDuration;
    }

private:
    void SourceWritten();

    PauseSource* source_ = nullptr;
    Subscription sourceWritten_;
    double now_ = 0.0;
    bool held_ = false;
};

}  // namespace engine
