#pragma once

namespace game {

// Brings up the social platform's SDK and reports app activations to it: once at start (through
// the initialization's completion when the SDK was not yet initialized) and each time the player
// returns to the game; going into the background reports nothing. One per application run.
class SocialSdkInitializer {
public:
    static SocialSdkInitializer* Instance();
    // The start-up's call: makes the one initializer; a second call keeps the first.
    static SocialSdkInitializer& Start();

    // The application went into (true) or came back from (false) the background.
    void ApplicationPaused(bool paused);

private:
    SocialSdkInitializer() = default;
    void ActivateOrInitialize();
};

}  // namespace game
