#pragma once

#include <string>

#include "engine/core/Event.h"

namespace game {

// The game's remotely configured values, from the analytics service's remote configuration. A
// value is the remote one once the configuration is ready and has the key, else the default.
class RemoteConfig {
public:
    RemoteConfig() = delete;

    static constexpr const char* c_DebugVersionKey = "debug_v";
    static constexpr const char* c_DefaultDebugVersion = "999.9";

    // Raised each time the remote configuration was updated.
    inline static engine::Event<> OnUpdated;

    // The version from which builds show their quality-assurance objects.
    static std::string DebugVersion() { return Get(c_DebugVersionKey, c_DefaultDebugVersion); }
    static std::string Get(const std::string& key, const std::string& defaultValue);

    // Once per application run: follows the service's updates from now on.
    static void Start();
    static bool IsStarted();
};

}  // namespace game
