#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/replay/Replay.h"
#include "content/replay/ReplayPlayer.h"
#include "content/replay/ReplayRecorder.h"
#include "engine/core/Engine.h"
#include "frontend/WindowedRunner.h"
#include "game/data/BoolVariable.h"
#include "game/data/GameAssetNames.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/XvfbDisplay.h"

namespace frontend::testing {
namespace {

engine::EngineConfig GameConfig(const std::filesystem::path& save, const std::filesystem::path& data, uint64_t seed) {
    engine::EngineConfig config;
    config.saveDirectory = save;
    config.dataDirectory = data;
    config.seed = seed;
    return config;
}

// The shipped data files with levels that come quickly: the first level-up of the tuned stage
// takes some twenty seconds of play, which a loaded machine's window frames stretch for minutes.
void WriteQuickLevelData(const std::filesystem::path& folder) {
    std::filesystem::copy(DOUSE_ASSETS_DIR, folder, std::filesystem::copy_options::recursive);
    std::ofstream(folder / "experience.json") << R"({"thresholds": [0, 5, 15, 30, 50, 75, 105, 140, 180, 225]})";
}

// A player at the window: keys steer for a while, and 1 is pressed now and then, which picks the
// first card whenever a level-up offers them. Frames take the time they take, measured.
TEST(ReplayWindow, AWindowedRunWithKeysAndACardPickPlaysBackHeadlessToTheSameLine) {
    if (!XvfbDisplay::Shared().Ensure()) GTEST_SKIP() << XvfbDisplay::Shared().Reason();
    engine::testing::TempDirectory save;
    engine::testing::TempDirectory data;
    WriteQuickLevelData(data.Path() / "assets");
    const std::filesystem::path assets = data.Path() / "assets";
    std::filesystem::path file;
    std::string recorded;
    {
        engine::Engine engine(GameConfig(save.Path(), assets, 7));
        const content::ContentInstallResult installed = content::GameContent::Install(engine, assets);
        ASSERT_TRUE(installed.Ok()) << installed.Message();
        content::ReplayRecordingOptions recording;
        recording.folder = save.Path() / content::ReplayRecorder::c_FolderName;
        recording.gameVersion = DOUSE_VERSION;
        content::ReplayRecorder recorder(engine, recording);
        engine.LoadScene(content::GameContent::c_GameSceneIndex);
        WindowedRunner runner(engine);
        WindowOptions options;
        options.vsync = false;
        options.frames = 1;  // scripted: the window never pauses for the focus
        ASSERT_TRUE(runner.Open(options));
        const auto* paused = engine.Assets().Find<game::BoolVariable>(game::GameAssetNames::c_GamePaused);
        ASSERT_NE(paused, nullptr);
        bool pickedAfterALevelUp = false;
        // until a card was picked and the run went on a while, however long this machine's frames take
        for (int frame = 0; frame < 20000 && !(pickedAfterALevelUp && engine.Time() > 12.0); ++frame) {
            // Enter plays from the menu; the run starts once the camera has glided in
            if (frame == 10) PushKey(runner, SDL_KEYDOWN, SDL_SCANCODE_RETURN);
            if (frame == 11) PushKey(runner, SDL_KEYUP, SDL_SCANCODE_RETURN);
            if (frame == 80) PushKey(runner, SDL_KEYDOWN, SDL_SCANCODE_W);
            if (frame == 140) PushKey(runner, SDL_KEYDOWN, SDL_SCANCODE_D);
            if (frame == 220) PushKey(runner, SDL_KEYUP, SDL_SCANCODE_W);
            if (frame == 300) PushKey(runner, SDL_KEYUP, SDL_SCANCODE_D);
            if (frame == 360) PushKey(runner, SDL_KEYDOWN, SDL_SCANCODE_LEFT);
            if (frame == 420) PushKey(runner, SDL_KEYUP, SDL_SCANCODE_LEFT);
            const bool offered = paused->Value() && runner.View().GetEngine().Time() > 2.0;
            if (frame % 20 == 0) PushKey(runner, SDL_KEYDOWN, SDL_SCANCODE_1);
            if (frame % 20 == 1) PushKey(runner, SDL_KEYUP, SDL_SCANCODE_1);
            ASSERT_TRUE(runner.Step());
            if (offered && !paused->Value()) pickedAfterALevelUp = true;
        }
        EXPECT_TRUE(pickedAfterALevelUp) << "a level-up offered cards and 1 picked one";
        recorder.Finish();
        ASSERT_EQ(recorder.RunsWritten(), 1u);
        file = recorder.LastWritten();
        recorded = recorder.LastSummary();
    }
    const content::ReplayReadResult read = content::ReplayReader::ReadFile(file);
    ASSERT_TRUE(read.Ok()) << read.message;
    EXPECT_EQ(read.replay->summary, recorded);
    engine::Engine engine(GameConfig({}, assets, read.replay->seed));
    const content::ContentInstallResult installed = content::GameContent::Install(engine, assets);
    ASSERT_TRUE(installed.Ok()) << installed.Message();
    EXPECT_EQ(content::ReplayPlayer::PlayHeadless(engine, *read.replay).ToLine(), recorded);
}

}  // namespace
}  // namespace frontend::testing
