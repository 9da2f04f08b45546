#pragma once

#include <memory>

#include "content/GameContent.h"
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

    content::ContentInstallResult installed_;
};

}  // namespace frontend::testing
