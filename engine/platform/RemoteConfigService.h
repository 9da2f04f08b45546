#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {

// The analytics service's remote configuration: text values by key, once a configuration has
// arrived. Until then (or when it can't be used) the service is not ready and every key answers
// its default.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual bool IsReady() const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;

    // Raised on the main thread each time the configuration changed.
    Event<>& OnUpdated() { return onUpdated_; }

protected:
    Event<> onUpdated_;
};

}  // namespace engine
