/*
 * Gives the attribution service's environments and log levels their lower-case text, one switch
 * for each enum.
 */
#include "engine/platform/AttributionClient.h"

namespace engine {

const char* ToString(AttributionEnvironment environment) {
    switch (environment) {
        case AttributionEnvironment::Sandbox: return "sandbox";
        case AttributionEnvironment::Production: return "production";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // result is still a valid C string.
    return "?";
}

const char* ToString(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose: return "verbose";
        case AttributionLogLevel::Debug: return "debug";
        case AttributionLogLevel::Info: return "info";
        case AttributionLogLevel::Warn: return "warn";
        case AttributionLogLevel::Error: return "error";
        case AttributionLogLevel::Assert: return "assert";
        case AttributionLogLevel::Suppress: return "suppress";
    }
    return "?";
}

}  // namespace engine
