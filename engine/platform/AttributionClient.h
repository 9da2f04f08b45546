#pragma once

#include <string>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

const char* ToString(AttributionEnvironment environment);
const char* ToString(AttributionLogLevel level);

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

// The attribution service, started once with its configuration; a configuration without an app
// token skips the service.
class AttributionClient {
public:
    virtual ~AttributionClient() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
};

}  // namespace engine
