/*
 * Checks that the installer puts the scene's single instances into the container and reports what
 * it can't bind. Install builds the objects inside the scene builder, copies their pointers into
 * the installer's fields and calls InstallBindings by hand. The tests then compare what the
 * container resolves with the pointers the fixture kept. Leaving out a component gives the cases
 * with an empty field or a player without life.
 */
#include "game/utils/GameInstaller.h"

#include <gtest/gtest.h>

#include "engine/core/Container.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeController.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/Player.h"

namespace {

class GameInstallerTest : public ::testing::Test {
protected:
    // Builds the single instances in a scene without running it, then installs into `container`.
    void Install(bool withPlayerLife, bool withSpawner, bool withUpgrades = true) {
        // The lambda holds the bool parameters by reference, so it has to run before Install
        // returns; the LoadScene call below does that.
        engine.RegisterScene(0, "Test", [&](engine::Scene& scene) {
            controller = &scene.CreateObject("Run").AddComponent<game::GameController>();
            // When skipped, the pointer stays null and is handed to the installer as it is, which
            // makes the empty field that the error case needs.
            if (withSpawner) spawner = &scene.CreateObject("Spawn").AddComponent<game::SpawnController>();
            if (withUpgrades) upgrades = &scene.CreateObject("Upgrades").AddComponent<game::UpgradeController>();
            engine::GameObject& playerObject = scene.CreateObject("Player");
            player = &playerObject.AddComponent<game::Player>();
            // The life shares the player's object and is not assigned to any installer field, so
            // the installer has to find it through the player.
            if (withPlayerLife) life = &playerObject.AddComponent<game::PlayerLife>();
            engine::GameObject& camera = scene.CreateObject("Camera");
            feedbacks = &camera.AddComponent<game::CameraFeedbacks>();
            modeChanger = &camera.AddComponent<game::CameraModeChanger>();
            zoom = &camera.AddComponent<game::CameraZoom>();
            // The object's name matters: the expected error texts contain "Installer" as the place
            // where a field is missing.
            auto& installer = scene.CreateObject("Installer").AddComponent<game::GameInstaller>();
            installer.m_GameController = controller;
            installer.m_SpawnController = spawner;
            installer.m_UpgradeController = upgrades;
            installer.m_Player = player;
            installer.m_MainCameraFeedbacks = feedbacks;
            installer.m_CameraModeChanger = modeChanger;
            installer.m_CameraZoom = zoom;
            // Must come after the assignments, since the bindings are made from the fields' values
            // at this moment.
            installer.InstallBindings(container);
        });
        engine.LoadScene(0);
    }

    // Members are destroyed in reverse order, so the container goes before the engine whose scene
    // holds the bound objects.
    engine::Engine engine;
    engine::Container container;
    // Null until Install builds the component; the objects belong to the scene, so nothing here
    // deletes them.
    game::GameController* controller = nullptr;
    game::SpawnController* spawner = nullptr;
    game::UpgradeController* upgrades = nullptr;
    game::Player* player = nullptr;
    game::PlayerLife* life = nullptr;
    game::CameraFeedbacks* feedbacks = nullptr;
    game::CameraModeChanger* modeChanger = nullptr;
    game::CameraZoom* zoom = nullptr;
};

TEST_F(GameInstallerTest, EveryFieldIsBoundAndThePlayerLifeIsFoundOnThePlayer) {
    Install(true, true);
    // Comparing addresses shows that the container answers the scene's own instance and not a new
    // one of the same type.
    EXPECT_EQ(container.TryResolve<game::GameController>(), controller);
    EXPECT_EQ(container.TryResolve<game::SpawnController>(), spawner);
    EXPECT_EQ(container.TryResolve<game::UpgradeController>(), upgrades);
    EXPECT_EQ(container.TryResolve<game::Player>(), player);
    EXPECT_EQ(container.TryResolve<game::CameraFeedbacks>(), feedbacks);
    EXPECT_EQ(container.TryResolve<game::PlayerLife>(), life);
    EXPECT_EQ(container.TryResolve<game::CameraModeChanger>(), modeChanger);
    EXPECT_EQ(container.TryResolve<game::CameraZoom>(), zoom);
}

TEST_F(GameInstallerTest, AnEmptyFieldAndAPlayerWithoutLifeAreReportedAndLeftUnbound) {
    // The capture has to exist before Install, because the errors are logged while the bindings
    // are made.
    engine::LogCapture log;
    Install(false, false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInstaller] Installer: m_SpawnController is not set"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GameInstaller] Installer: m_UpgradeController is not set"));
    EXPECT_FALSE(container.IsBound<game::UpgradeController>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "carries no PlayerLife"));
    EXPECT_FALSE(container.IsBound<game::SpawnController>());
    EXPECT_FALSE(container.IsBound<game::PlayerLife>());
    // The gaps don't stop the installation: a field that is set is still bound alongside the
    // missing ones.
    EXPECT_EQ(container.TryResolve<game::GameController>(), controller);
}

}  // namespace
