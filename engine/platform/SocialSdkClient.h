#pragma once

#include <functional>

namespace engine {

// The social platform's SDK. Initialization is asynchronous: the completion callback runs on the
// main thread in a later frame, after which IsInitialized answers true.
class SocialSdkClient {
public:
    virtual ~SocialSdkClient() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;  // reports that the player opened or returned to the game
};

}  // namespace engine
