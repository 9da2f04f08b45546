#pragma once

#include <memory>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "game/ui/MenuController.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {

// The game's own scene for a window: an engine with the shipped content installed, seeded, and the
// game scene loaded.
class GameWindowFixture : public WindowFixture {
protected:
    void LoadGame(uint64_t seed) {
        engine_.reset();
        engine::EngineConfig config;
        config.seed = seed;
        config.dataDirectory = DOUSE_ASSETS_DIR;
        engine_ = std::make_unique<engine::Engine>(config);
        installed_ = content::GameContent::Install(*engine_, DOUSE_ASSETS_DIR);
        ASSERT_TRUE(installed_.Ok()) << installed_.Message();
        engine_->LoadScene(content::GameContent::c_GameSceneIndex);
    }
    // The scene opens on the main menu: Play, as its button does; the run starts a second later.
    void PressPlay() {
        auto menus = engine_->ActiveScene()->FindComponents<game::MenuController>();
        ASSERT_EQ(menus.size(), 1u);
        menus.front()->StartGame();
    }

    content::ContentInstallResult installed_;
};

}  // namespace frontend::testing
