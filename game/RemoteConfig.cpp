/*
 * Answers configured values from the platform's service and passes its update notices on. Start
 * connects the service's event to the game's own OnUpdated, so listeners in the game need not know
 * the service.
 */
#include "game/RemoteConfig.h"

#include "engine/core/ProcessState.h"
#include "engine/platform/PlatformServices.h"

namespace game {

namespace {

engine::Subscription& ServiceUpdates() {
    static engine::Subscription subscription;
    return subscription;
}

const bool c_ResetRegistered = (engine::ProcessState::Register([] { ServiceUpdates().Reset(); }), true);

}  // namespace

std::string RemoteConfig::Get(const std::string& key, const std::string& defaultValue) {
    const engine::RemoteConfigService& service = engine::PlatformServices::RemoteConfig();
    // Until the service is ready it isn't even asked for the value.
    return service.IsReady() ? service.GetString(key, defaultValue) : defaultValue;
}

void RemoteConfig::Start() {
    (void)c_ResetRegistered;
    ServiceUpdates() = engine::PlatformServices::RemoteConfig().OnUpdated().Connect([] { OnUpdated.Raise(); });
}

bool RemoteConfig::IsStarted() { return ServiceUpdates().Active(); }

}  // namespace game
