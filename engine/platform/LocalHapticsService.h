#pragma once

#include "engine/platform/HapticsService.h"

namespace engine {

// Haptics of the desktop build, which has no motor: it counts what would have vibrated.
// As on a phone, a pop before Initialize does nothing (and is reported once).
class LocalHapticsService : public HapticsService {
public:
    void Initialize() override;
    void Pop() override;

    bool IsInitialized() const { return initialized_; }
    int InitializeCount() const { return initializeCount_; }
    int PopCount() const { return popCount_; }

private:
    bool initialized_ = false;
    bool warnedUninitialized_ = false;
    int initializeCount_ = 0;
    int popCount_ = 0;
};

}  // namespace engine
