#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/player/PlayerLife.h"
#include "game/ui/MenuController.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/Player.h"
#include "game/weapons/WeaponWaterHose.h"
#include "tests/game/data/ScratchDirectory.h"

namespace contenttest {

constexpr float c_Frame = 1.0f / 60;

inline engine::EngineConfig ConfigFor(const std::filesystem::path& saveDirectory, uint64_t seed) {
    engine::EngineConfig config;
    config.saveDirectory = saveDirectory;
    config.dataDirectory = DOUSE_ASSETS_DIR;
    config.seed = seed;
    return config;
}

// Error and warning lines of a capture, for a readable failure message.
inline std::vector<std::string> Troubles(const engine::LogCapture& capture) {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : capture.Lines())
        if (line.level != engine::LogLevel::Info) lines.push_back(line.text);
    return lines;
}

// An engine saving into a scratch directory, with the shipped content installed.
class ContentFixture : public ::testing::Test {
protected:
    explicit ContentFixture(uint64_t seed = 1) : engine(ConfigFor(save.Path(), seed)) {
        installed = content::GameContent::Install(engine, DOUSE_ASSETS_DIR);
    }

    // Loads the game scene, which opens on the main menu.
    void LoadGame() {
        ASSERT_TRUE(installed.Ok()) << installed.Message();
        engine.LoadScene(content::GameContent::c_GameSceneIndex);
        ASSERT_NE(engine.ActiveScene(), nullptr);
    }
    // Presses the menu's Play; the run starts when the camera's glide ends, a second later.
    void PressPlay() {
        ASSERT_NE(menu(), nullptr);
        menu()->StartGame();
    }
    // Loads the game scene, presses Play and runs until the run has started.
    void StartRun() {
        LoadGame();
        PressPlay();
        RunFor(1.1f);
        ASSERT_GT(controller()->StartTime(), 0.0f);
    }

    // Takes the hose off the firefighter, for what is about the monsters alone: nothing puts
    // their fires out then.
    void Disarm() {
        for (auto* hose : scene().FindComponents<game::WeaponWaterHose>(true)) scene().Destroy(&hose->GetGameObject());
    }

    void Frames(int count) { engine.RunFrames(count, c_Frame); }
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / c_Frame + 0.5f)); }

    engine::Scene& scene() { return *engine.ActiveScene(); }
    engine::Container& container() { return scene().GetContainer(); }
    game::GameController* controller() { return container().TryResolve<game::GameController>(); }
    game::SpawnController* spawner() { return container().TryResolve<game::SpawnController>(); }
    game::MenuController* menu() {
        auto menus = scene().FindComponents<game::MenuController>();
        return menus.empty() ? nullptr : menus.front();
    }
    game::Player* player() { return container().TryResolve<game::Player>(); }
    game::PlayerLife* life() { return container().TryResolve<game::PlayerLife>(); }
    engine::GameObject* Template(std::string_view path) { return engine.GetResources().Load(path); }

    douse_test::ScratchDirectory save;
    engine::Engine engine;
    content::ContentInstallResult installed;
};

}  // namespace contenttest
