#pragma once

#include <string>

namespace engine {

// What the game knows about the installed application and the device it runs on.
class AppInfo {
public:
    virtual ~AppInfo() = default;

    virtual std::string Version() const = 0;   // "0.1.0"
    virtual std::string DeviceId() const = 0;  // stable for this installation
};

}  // namespace engine
