#pragma once

namespace engine {
class Engine;
}

namespace game {

// The start of the outside services, once per application run when the first scene has loaded
// (after its objects were made, before their first frame): the social platform, the analytics
// service (which reports the game's start), the ad mediation with the device's identifier, the
// attribution service, the remote configuration's updates and the review prompt's reviewer. None
// of the steps waits for the services' answers.
class ServiceStartup {
public:
    // Has the engine run the start-up after its first scene load.
    static void Install(engine::Engine& engine);
    // The start-up itself; a second call in the same application run does nothing.
    static void Run();
    static bool HasRun();

    static void StartAnalytics();
    static void StartAdMediation();
    static void StartAttribution();
};

}  // namespace game
