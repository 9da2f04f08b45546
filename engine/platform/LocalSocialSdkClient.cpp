/*
 * Counts calls and completes initialization through a task posted to the engine; activations count
 * only once that task has run.
 */
#include "engine/platform/LocalSocialSdkClient.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

LocalSocialSdkClient::LocalSocialSdkClient() : state_(std::make_shared<State>()) {}

void LocalSocialSdkClient::Initialize(std::function<void()> onInitialized) {
    ++state_->initializeCalls;
    if (!Engine::Exists()) {
        Log::Error("[SocialSdk] No engine is running, so the initialization can't complete");
        return;
    }
    // The task locks the state instead of capturing the client, which also keeps the state alive
    // if the callback deletes the client.
    std::weak_ptr<State> weak = state_;
    Engine::Get().Post([weak, onInitialized = std::move(onInitialized)] {
        auto state = weak.lock();
        if (!state) return;
        // Repeated requests log once, but each one's callback still runs.
        if (!state->initialized) Log::Info("[SocialSdk] Initialized (local; nothing is sent)");
        state->initialized = true;
        if (onInitialized) onInitialized();
    });
}

void LocalSocialSdkClient::ActivateApp() {
    if (!state_->initialized) {
        Log::Warning("[SocialSdk] An app activation was reported before the SDK was initialized; it is ignored");
        return;
    }
    ++state_->activations;
}

}  // namespace engine
