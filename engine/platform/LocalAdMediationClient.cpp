/*
 * Logs and remembers the calls made to the ad-mediation service. SetSdkKey has to come before
 * Initialize, which goes by the stored key length to decide whether to skip; the user identifier
 * and verbose flag also need setting first to show in its log.
 */
#include "engine/platform/LocalAdMediationClient.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool LocalAdMediationClient::IsWellFormedSdkKey(std::string_view key) {
    return key.size() == c_SdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_';
           });
}

void LocalAdMediationClient::SetSdkKey(std::string_view key) {
    sdkKeyLength_ = key.size();
    // An empty key has already reset the length to 0, so a later Initialize skips the service.
    if (key.empty()) return;
    // the key itself is never written anywhere, not even in part
    Log::Info("[AdMediation] SDK key set ({} characters)", key.size());
    // A malformed key only earns a warning; its length stays stored and Initialize still proceeds.
    if (!IsWellFormedSdkKey(key))
        Log::Warning("[AdMediation] The SDK key doesn't have the expected form ({} letters, digits, \"-\" or \"_\")",
                     c_SdkKeyLength);
}

void LocalAdMediationClient::SetUserId(const std::string& userId) { userId_ = userId; }

void LocalAdMediationClient::SetVerboseLogging(bool enabled) { verbose_ = enabled; }

void LocalAdMediationClient::Initialize() {
    // Counted before the checks, so skipped and repeated calls are included.
    ++initializeCalls_;
    if (sdkKeyLength_ == 0) {
        Log::Info("[AdMediation] The ad-mediation service is not configured in this build (no SDK key); it is skipped");
        return;
    }
    if (initialized_) {
        Log::Warning("[AdMediation] The ad-mediation service was initialized already");
        return;
    }
    initialized_ = true;
    Log::Info("[AdMediation] Initialized (local; no ads are shown)");
    if (verbose_)
        Log::Info("[AdMediation] User identifier {}, verbose logging on", userId_.empty() ? "not set" : "set");
}

}  // namespace engine
