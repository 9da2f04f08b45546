#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/platform/AttributionClient.h"

namespace engine {

// What a start was given, without the app token: only whether there was one and its length.
struct AttributionStartRecord {
    size_t appTokenLength = 0;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;

    bool AppTokenSet() const { return appTokenLength > 0; }
};

// The attribution service of the desktop build: no network; it records the start.
class LocalAttributionClient : public AttributionClient {
public:
    // The token's form: 12 lowercase letters and digits.
    static constexpr size_t c_AppTokenLength = 12;

    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_.has_value(); }

    // The configuration it was started with; none while not started.
    const std::optional<AttributionStartRecord>& Started() const { return started_; }
    int StartCount() const { return startCalls_; }

    static bool IsWellFormedAppToken(std::string_view token);

private:
    std::optional<AttributionStartRecord> started_;
    int startCalls_ = 0;
};

}  // namespace engine
