/*
 * Records a start request in memory and logs it. Start counts the call, turns away an empty token
 * or a second start, and otherwise stores the record whose presence IsStarted reports.
 */
#include "engine/platform/LocalAttributionClient.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool LocalAttributionClient::IsWellFormedAppToken(std::string_view token) {
    return token.size() == c_AppTokenLength && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

void LocalAttributionClient::Start(const AttributionConfig& config) {
    // Counted before the checks, so StartCount includes calls that are skipped for a missing token
    // or because the service was started already.
    ++startCalls_;
    if (config.appToken.empty()) {
        Log::Info("[Attribution] The attribution service is not configured in this build (no app token); it is skipped");
        return;
    }
    if (started_) {
        Log::Warning("[Attribution] The attribution service was started already");
        return;
    }
    // A malformed token only earns a warning; the start goes on and is recorded, with the token's
    // actual length.
    if (!IsWellFormedAppToken(config.appToken))
        Log::Warning("[Attribution] The app token doesn't have the expected form ({} lowercase letters and digits)",
                     c_AppTokenLength);
    AttributionStartRecord record;
    record.appTokenLength = config.appToken.size();
    record.environment = config.environment;
    record.allowSuppressLogLevel = config.allowSuppressLogLevel;
    record.logLevel = config.logLevel;
    record.sendInBackground = config.sendInBackground;
    started_ = record;
    // the token itself is never written anywhere, not even in part
    Log::Info("[Attribution] Started (local; nothing is sent): app token set ({} characters), {} environment, "
              "log level {}, sending in background {}",
              record.appTokenLength, ToString(record.environment), ToString(record.logLevel),
              record.sendInBackground ? "on" : "off");
}

}  // namespace engine
