#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/AdMediationClient.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AttributionClient.h"
#include "engine/platform/HapticsService.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/SocialSdkClient.h"

namespace engine {

// The process-wide access point to the platform services. Each service is made on first use
// with its local implementation on the save directory of the current engine (in memory when it
// has none, or when no engine runs). When the save directory changes (an engine was replaced by
// one with another directory), the services made here are dropped and made anew on that one.
// A service handed in with Set... stays until it is replaced or Reset; Set...(nullptr) goes back
// to the local one. Ask for the service each time rather than keeping the reference, since a
// replacement ends the old one. Main thread only.
class PlatformServices {
public:
    static AnalyticsService& Analytics();
    static RemoteConfigService& RemoteConfig();
    static NotificationService& Notifications();
    static ReviewService& Review();
    static HapticsService& Haptics();
    static engine::AppInfo& AppInfo();
    static SocialSdkClient& SocialSdk();
    static AdMediationClient& AdMediation();
    static AttributionClient& Attribution();

    static void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    static void SetRemoteConfig(std::unique_ptr<RemoteConfigService> service);
    static void SetNotifications(std::unique_ptr<NotificationService> service);
    static void SetReview(std::unique_ptr<ReviewService> service);
    static void SetHaptics(std::unique_ptr<HapticsService> service);
    static void SetAppInfo(std::unique_ptr<engine::AppInfo> service);
    static void SetSocialSdk(std::unique_ptr<SocialSdkClient> service);
    static void SetAdMediation(std::unique_ptr<AdMediationClient> service);
    static void SetAttribution(std::unique_ptr<AttributionClient> service);

    // Drops every service, handed-in ones included.
    static void Reset();

    // The save directory the services made here work on.
    static std::filesystem::path SaveDirectory();
};

}  // namespace engine
