#pragma once

namespace engine {

// The device's vibration motor. Strength and length of a pop are the service's own. A player's
// setting may switch vibration off: a pop while it is off does nothing.
class HapticsService {
public:
    virtual ~HapticsService() = default;

    virtual void Initialize() = 0;
    virtual void Pop() = 0;  // one short pop vibration

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = true;
};

}  // namespace engine
