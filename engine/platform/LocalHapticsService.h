#pragma once

#include <functional>

#include "engine/platform/HapticsService.h"

namespace engine {

// Haptics of the desktop build, which has no motor of its own: it counts what would have
// vibrated, and hands each pop to the rumble the front end sets (a gamepad's, when one is
// attached); without one the pop is only logged. As on a phone, a pop before Initialize does
// nothing (and is reported once), and so does a pop while vibration is switched off.
class LocalHapticsService : public HapticsService {
public:
    void Initialize() override;
    void Pop() override;

    bool IsInitialized() const { return initialized_; }
    int InitializeCount() const { return initializeCount_; }
    int PopCount() const { return popCount_; }
    // Called for each pop that vibrates; empty: none.
    void SetRumble(std::function<void()> rumble) { rumble_ = std::move(rumble); }

private:
    bool initialized_ = false;
    bool warnedUninitialized_ = false;
    int initializeCount_ = 0;
    int popCount_ = 0;
    std::function<void()> rumble_;
};

}  // namespace engine
