#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/AdMediationClient.h"

namespace engine {

// The ad-mediation service of the desktop build: no network, no ads; it records the calls.
// Of the SDK key it keeps only whether one was set and its length.
class LocalAdMediationClient : public AdMediationClient {
public:
    // The key's form: 86 characters from letters, digits, "-" and "_".
    static constexpr size_t c_SdkKeyLength = 86;

    void SetSdkKey(std::string_view key) override;
    void SetUserId(const std::string& userId) override;
    void SetVerboseLogging(bool enabled) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }

    bool SdkKeySet() const { return sdkKeyLength_ > 0; }
    size_t SdkKeyLength() const { return sdkKeyLength_; }
    const std::string& UserId() const { return userId_; }
    bool VerboseLogging() const { return verbose_; }
    int InitializeCount() const { return initializeCalls_; }

    static bool IsWellFormedSdkKey(std::string_view key);

private:
    size_t sdkKeyLength_ = 0;
    std::string userId_;
    bool verbose_ = false;
    bool initialized_ = false;
    int initializeCalls_ = 0;
};

}  // namespace engine
