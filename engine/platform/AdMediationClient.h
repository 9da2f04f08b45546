#pragma once

#include <string>
#include <string_view>

namespace engine {

// The ad-mediation service. The SDK key is set before Initialize; a client given no key skips
// the service.
class AdMediationClient {
public:
    virtual ~AdMediationClient() = default;

    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace engine
