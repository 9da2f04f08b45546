/*
 * Starts the outside services in a fixed order. Install only registers a hook with the engine, and
 * the hook calls Run. Run goes through the services one by one, and s_HasRun makes later calls
 * return at once until a process-state reset clears it.
 */
#include "game/ServiceStartup.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/BuildSecrets.h"
#include "engine/platform/PlatformServices.h"
#include "game/InAppReviewer.h"
#include "game/RemoteConfig.h"
#include "game/SocialSdkInitializer.h"
#include "game/analytics/AnalyticsHelper.h"

namespace game {

namespace {

bool s_HasRun = false;
const bool c_ResetRegistered = (engine::ProcessState::Register([] { s_HasRun = false; }), true);

}  // namespace

void ServiceStartup::Install(engine::Engine& engine) {
    (void)c_ResetRegistered;
    engine.AddStartupHook([](engine::Scene&) { Run(); });
}

bool ServiceStartup::HasRun() { return s_HasRun; }

void ServiceStartup::Run() {
    if (s_HasRun) return;
    // Set before the steps, so a call to Run made from within one of them would return at once
    // instead of starting everything twice.
    s_HasRun = true;
    SocialSdkInitializer::Start();
    StartAnalytics();
    StartAdMediation();
    StartAttribution();
    RemoteConfig::Start();
    InAppReviewer::Create();
}

void ServiceStartup::StartAnalytics() {
    engine::AnalyticsService& analytics = engine::PlatformServices::Analytics();
    // Initialization comes before GameStarted, which already sends an event through this service.
    analytics.Initialize();
    AnalyticsHelper::GameStarted();
    analytics.HideDebugOverlay();
}

void ServiceStartup::StartAdMediation() {
    engine::AdMediationClient& ads = engine::PlatformServices::AdMediation();
    // Key, user id and logging are set before Initialize, so that it starts with them in place.
    ads.SetSdkKey(engine::BuildSecrets::AdMediationSdkKey());
    ads.SetUserId(engine::PlatformServices::AppInfo().DeviceId());
    ads.SetVerboseLogging(true);
    ads.Initialize();
}

void ServiceStartup::StartAttribution() {
    engine::AttributionConfig config;
    config.appToken = std::string(engine::BuildSecrets::AttributionAppToken());
    config.environment = engine::AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = engine::AttributionLogLevel::Info;
    config.sendInBackground = true;
    engine::PlatformServices::Attribution().Start(config);
}

}  // namespace game
