#pragma once

#include <memory>

#include "engine/platform/SocialSdkClient.h"

namespace engine {

// The social SDK of the desktop build: no network; it records the calls. Initialization
// completes one frame after it was asked for. As the real SDK does, an app activation before
// the SDK is initialized is refused with a warning and not counted.
class LocalSocialSdkClient : public SocialSdkClient {
public:
    LocalSocialSdkClient();

    bool IsInitialized() const override { return state_->initialized; }
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override;

    int InitializeCount() const { return state_->initializeCalls; }
    int ActivationCount() const { return state_->activations; }

private:
    // Shared with the pending completion, which holds it weakly: a client deleted before the
    // next frame is simply not completed.
    struct State {
        bool initialized = false;
        int initializeCalls = 0;
        int activations = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
