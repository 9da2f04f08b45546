/*
 * Links a clock and a pause flag in both directions, so whichever is destroyed first clears the
 * other's pointer, and passes hold changes and flag writes on to OnPauseWritten.
 */
#include "engine/core/GameClock.h"

namespace engine {

PauseSource::~PauseSource() {
    if (followedBy_) followedBy_->SetPauseSource(nullptr);
}

GameClock::~GameClock() { SetPauseSource(nullptr); }

void GameClock::SetPauseSource(PauseSource* source) {
    if (source == source_) return;
    if (source_) source_->followedBy_ = nullptr;
    sourceWritten_.Reset();
    source_ = source;
    if (!source_) return;
    // a flag follows one clock: the one that took it last
    if (source_->followedBy_) source_->followedBy_->SetPauseSource(nullptr);
    // Set only after the previous clock has let go, since its SetPauseSource(nullptr) clears this
    // same field.
    source_->followedBy_ = this;
    sourceWritten_ = source_->PauseWritten().Connect(this, &GameClock::SourceWritten);
}

void GameClock::SetHeld(bool held) {
    if (held == held_) return;
    held_ = held;
    OnPauseWritten.Raise(Paused());
}

void GameClock::SourceWritten() { OnPauseWritten.Raise(Paused()); }

}  // namespace engine
