/*
 * Counts a pop and passes it to the rumble callback, or to the log without one, once Initialize
 * has run and while IsEnabled answers true.
 */
#include "engine/platform/LocalHapticsService.h"

#include "engine/core/Log.h"

namespace engine {

void LocalHapticsService::Initialize() {
    ++initializeCount_;
    initialized_ = true;
}

void LocalHapticsService::Pop() {
    if (!initialized_) {
        if (!warnedUninitialized_) Log::Warning("[Haptics] A vibration was asked for before haptics were initialized; it is skipped");
        warnedUninitialized_ = true;
        return;
    }
    if (!IsEnabled()) return;
    ++popCount_;
    if (rumble_)
        rumble_();
    else
        Log::Info("[Haptics] Pop");
}

}  // namespace engine
