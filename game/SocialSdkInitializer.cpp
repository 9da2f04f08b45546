/*
 * Keeps one initializer and sends each activation through ActivateOrInitialize, both at start and
 * on a return from the background. That method activates the app at once when the SDK is up, and
 * otherwise initializes it and activates on completion.
 */
#include "game/SocialSdkInitializer.h"

#include <memory>

#include "engine/core/ProcessState.h"
#include "engine/platform/PlatformServices.h"

namespace game {

namespace {

std::unique_ptr<SocialSdkInitializer>& Held() {
    static std::unique_ptr<SocialSdkInitializer> instance;
    return instance;
}

const bool c_ResetRegistered = (engine::ProcessState::Register([] { Held().reset(); }), true);

}  // namespace

SocialSdkInitializer* SocialSdkInitializer::Instance() { return Held().get(); }

SocialSdkInitializer& SocialSdkInitializer::Start() {
    (void)c_ResetRegistered;
    if (!Held()) {
        Held().reset(new SocialSdkInitializer());
        Held()->ActivateOrInitialize();
    }
    return *Held();
}

void SocialSdkInitializer::ApplicationPaused(bool paused) {
    if (!paused) ActivateOrInitialize();
}

void SocialSdkInitializer::ActivateOrInitialize() {
    engine::SocialSdkClient& sdk = engine::PlatformServices::SocialSdk();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The callback captures nothing and fetches the client again, so it doesn't depend on this
    // object still existing.
    sdk.Initialize([] { engine::PlatformServices::SocialSdk().ActivateApp(); });
}

}  // namespace game
