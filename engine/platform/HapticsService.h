#pragma once

namespace engine {

// The device's vibration motor. Strength and length of a pop are the service's own.
class HapticsService {
public:
    virtual ~HapticsService() = default;

    virtual void Initialize() = 0;
    virtual void Pop() = 0;  // one short pop vibration
};

}  // namespace engine
