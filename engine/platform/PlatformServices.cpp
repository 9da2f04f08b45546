/*
 * Keeps one slot for each platform service in a single registry and fills an empty slot when its
 * getter is called. A getter first compares the current engine's save directory with the one the
 * registry remembers; if they differ, the services built here are dropped, and each is built anew
 * when next asked for. A service handed in through a setter carries no made-here mark, so a
 * directory change passes it by.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Engine.h"
#include "engine/platform/LocalAdMediationClient.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/LocalAppInfo.h"
#include "engine/platform/LocalAttributionClient.h"
#include "engine/platform/LocalHapticsService.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/LocalRemoteConfigService.h"
#include "engine/platform/LocalReviewService.h"
#include "engine/platform/LocalSocialSdkClient.h"

namespace engine {

namespace {

// madeHere is true only while the slot holds an object that Get built; an empty slot and a
// handed-in service both have it false.
template <class T>
struct Slot {
    std::unique_ptr<T> service;
    bool madeHere = false;

    void DropIfMadeHere() {
        if (madeHere) Drop();
    }
    void Drop() {
        service.reset();
        madeHere = false;
    }
    void Set(std::unique_ptr<T> given) {
        service = std::move(given);
        madeHere = false;
    }
};

struct Registry {
    // Empty at the start and also when no engine runs, so a first getter call without an engine
    // sees no change.
    std::filesystem::path directory;
    Slot<AnalyticsService> analytics;
    Slot<RemoteConfigService> remoteConfig;
    Slot<NotificationService> notifications;
    Slot<ReviewService> review;
    Slot<HapticsService> haptics;
    Slot<AppInfo> appInfo;
    Slot<SocialSdkClient> socialSdk;
    Slot<AdMediationClient> adMediation;
    Slot<AttributionClient> attribution;

    // The slots differ in type, so f must be generic. A new slot has to be listed here too, or
    // neither a directory change nor Reset would drop its service.
    template <class F>
    void ForEach(F f) {
        f(analytics), f(remoteConfig), f(notifications), f(review), f(haptics), f(appInfo), f(socialSdk),
            f(adMediation), f(attribution);
    }
};

Registry& R() {
    static Registry registry;
    return registry;
}

// Services can be asked for while no engine exists, hence the test before Get.
std::filesystem::path CurrentSaveDirectory() {
    return Engine::Exists() ? Engine::Get().Config().saveDirectory : std::filesystem::path();
}

// Services made on one save directory must not write into another engine's.
void FollowSaveDirectory() {
    auto& r = R();
    auto directory = CurrentSaveDirectory();
    // Paths are compared as written, so two spellings of one folder count as a change.
    if (directory == r.directory) return;
    r.ForEach([](auto& slot) { slot.DropIfMadeHere(); });
    r.directory = std::move(directory);
}

template <class T, class Make>
T& Get(Slot<T>& slot, Make make) {
    // Has to come before the slot is tested, because it may empty this very slot; make then
    // receives the new directory.
    FollowSaveDirectory();
    if (!slot.service) {
        slot.service = make(R().directory);
        // Marked only after make has returned: if it throws, the slot stays empty and the next
        // call tries again.
        slot.madeHere = true;
    }
    return *slot.service;
}

using Path = const std::filesystem::path&;

}  // namespace

AnalyticsService& PlatformServices::Analytics() {
    return Get(R().analytics, [](Path dir) { return std::make_unique<LocalAnalyticsService>(dir); });
}
RemoteConfigService& PlatformServices::RemoteConfig() {
    return Get(R().remoteConfig, [](Path dir) { return std::make_unique<LocalRemoteConfigService>(dir); });
}
NotificationService& PlatformServices::Notifications() {
    return Get(R().notifications, [](Path dir) { return std::make_unique<LocalNotificationService>(dir); });
}
// This service takes no directory, yet a directory change drops it as well, since ForEach treats
// the slots alike.
ReviewService& PlatformServices::Review() {
    return Get(R().review, [](Path) { return std::make_unique<LocalReviewService>(); });
}
HapticsService& PlatformServices::Haptics() {
    return Get(R().haptics, [](Path) { return std::make_unique<LocalHapticsService>(); });
}
AppInfo& PlatformServices::AppInfo() {
    return Get(R().appInfo, [](Path dir) { return std::make_unique<LocalAppInfo>(dir); });
}
SocialSdkClient& PlatformServices::SocialSdk() {
    return Get(R().socialSdk, [](Path) { return std::make_unique<LocalSocialSdkClient>(); });
}
AdMediationClient& PlatformServices::AdMediation() {
    return Get(R().adMediation, [](Path) { return std::make_unique<LocalAdMediationClient>(); });
}
AttributionClient& PlatformServices::Attribution() {
    return Get(R().attribution, [](Path) { return std::make_unique<LocalAttributionClient>(); });
}

// Setters leave the registry's directory alone; a service set before the first getter call still
// stays when that call records the directory.
void PlatformServices::SetAnalytics(std::unique_ptr<AnalyticsService> s) { R().analytics.Set(std::move(s)); }
void PlatformServices::SetRemoteConfig(std::unique_ptr<RemoteConfigService> s) { R().remoteConfig.Set(std::move(s)); }
void PlatformServices::SetNotifications(std::unique_ptr<NotificationService> s) { R().notifications.Set(std::move(s)); }
void PlatformServices::SetReview(std::unique_ptr<ReviewService> s) { R().review.Set(std::move(s)); }
void PlatformServices::SetHaptics(std::unique_ptr<HapticsService> s) { R().haptics.Set(std::move(s)); }
// The type is qualified because inside the class plain AppInfo names the getter.
void PlatformServices::SetAppInfo(std::unique_ptr<engine::AppInfo> s) { R().appInfo.Set(std::move(s)); }
void PlatformServices::SetSocialSdk(std::unique_ptr<SocialSdkClient> s) { R().socialSdk.Set(std::move(s)); }
void PlatformServices::SetAdMediation(std::unique_ptr<AdMediationClient> s) { R().adMediation.Set(std::move(s)); }
void PlatformServices::SetAttribution(std::unique_ptr<AttributionClient> s) { R().attribution.Set(std::move(s)); }

void PlatformServices::Reset() {
    auto& r = R();
    r.ForEach([](auto& slot) { slot.Drop(); });
    r.directory.clear();
}

// Merely asking can drop services built on the old directory and so end references to them.
std::filesystem::path PlatformServices::SaveDirectory() {
    FollowSaveDirectory();
    return R().directory;
}

}  // namespace engine
