/*
 * Drives a windowed runner through queued SDL events and checks how its loop responds: pausing,
 * quitting, reloading, full screen, frame pacing and scripted runs. A test loads a scene and opens
 * a window first, then queues input where it needs any, and lets the runner take a frame before it
 * looks at the result. Events are handled at the next step, so an expectation placed ahead of that
 * step would still see the old state. Step is given a frame length by the test, Tick is used where
 * the wall clock matters, and Run plays a whole scripted run.
 */
#include <SDL2/SDL.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {
namespace {

class Runner : public WindowFixture {
protected:
    // Just a camera, so what a test sees comes from the runner and not from scene content. The
    // options go to OpenWindow unchanged, which is how scripted tests pass their frame count and
    // screenshot path.
    void OpenEmpty(WindowOptions options = {}) {
        LoadScene([](engine::Scene& scene) { AddCamera(scene, {0.0f, 3.0f, -3.0f}, glm::vec3(0.0f)); });
        OpenWindow(540, 960, options);
    }
    // The event carries the runner's window id, so a window must already be open. The ASSERT
    // leaves only this helper when it fails; the calling test carries on.
    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = runner_->GetWindow().Id();
        e.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Played frames (Tick) started within `seconds` of the wall clock.
    int TicksWithin(double seconds) {
        // A duration in double gives a floating-point end time, so fractions such as 0.5 s need no
        // cast. The steady clock does not jump when the system time is changed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int frames = 0;
        while (std::chrono::steady_clock::now() < end && runner_->Tick()) ++frames;
        // A Tick begun just before the end still counts, while one that returns false stops the
        // loop uncounted.
        return frames;
    }
    static std::filesystem::path TempDir() {
        // The process id and test name keep runs side by side out of each other's folder. There is
        // a current test only while one is running, so call this from a test body.
        auto dir = std::filesystem::temp_directory_path() /
                   ("douse_frontend_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, so a file found later
        // was written by this test.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

// An event that takes the window away and the one that brings it back. The name becomes part of
// the test's name, so it must be unique and hold only letters, digits or underscores.
struct PauseCase {
    const char* name;
    Uint8 away;
    Uint8 back;
};

class PauseOnLeaving : public Runner, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseOnLeaving, TheGameStandsStillWhileTheWindowIsAway) {
    OpenEmpty();
    runner_->Step(c_Frame);
    PushWindowEvent(GetParam().away);
    runner_->Step(c_Frame);
    EXPECT_TRUE(engine_->ApplicationPaused());
    // Read after the pause has taken hold. Time that does not advance keeps the very same double,
    // so the exact comparison below is sound.
    const double time = engine_->Time();
    runner_->Step(c_Frame);
    EXPECT_EQ(engine_->Time(), time) << "engine time stands still";
    PushWindowEvent(GetParam().back);
    runner_->Step(c_Frame);
    EXPECT_FALSE(engine_->ApplicationPaused());
    EXPECT_GT(engine_->Time(), time);
}

INSTANTIATE_TEST_SUITE_P(WindowEvents, PauseOnLeaving,
                         ::testing::Values(PauseCase{"Focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                           PauseCase{"Minimise", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Runner, LosingTheFocusLetsGoOfHeldKeys) {
    OpenEmpty();
    PushKey(*runner_, SDL_KEYDOWN, SDL_SCANCODE_W);
    runner_->Step(c_Frame);
    EXPECT_TRUE(engine_->GetInput().KeyHeld(engine::Key::W));
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Both events wait for the same step, so the window ends up focused again and no key-up was
    // ever sent. The key can only be released by the focus loss itself.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runner_->Step(c_Frame);
    EXPECT_FALSE(engine_->GetInput().KeyHeld(engine::Key::W));
}

TEST_F(Runner, AScriptedRunNeverPauses) {
    WindowOptions options;
    // One step is taken out of the hundred, so the run is still going when the pause is checked.
    options.frames = 100;
    OpenEmpty(options);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    runner_->Step(c_Frame);
    EXPECT_FALSE(engine_->ApplicationPaused());
}

TEST_F(Runner, EscapeTwiceQuitsOnceDoesNot) {
    OpenEmpty();
    PushKey(*runner_, SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    // The release completes the first press, so the next key-down counts as a second press and not
    // as the same key still held.
    PushKey(*runner_, SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(runner_->Step(c_Frame));
    EXPECT_FALSE(runner_->QuitRequested());
    PushKey(*runner_, SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(runner_->Step(c_Frame));
    EXPECT_TRUE(runner_->QuitRequested());
}

TEST_F(Runner, EscapeOnAShownScreenNeverQuits) {
    LoadScene([](engine::Scene& scene) {
        AddCamera(scene, {0.0f, 3.0f, -3.0f}, glm::vec3(0.0f));
        auto& screen = engine::RectTransform::Create(scene, "Panel");
        screen.GetGameObject().AddComponent<engine::Canvas>();
        screen.GetGameObject().AddComponent<engine::ModalScreen>();
    });
    OpenWindow(540, 960);
    runner_->Step(c_Frame);
    // In an empty scene the second press ends the run. Here three in a row must leave it going,
    // and without the quit notice.
    for (int press = 0; press < 3; ++press) {
        PushKey(*runner_, SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        PushKey(*runner_, SDL_KEYUP, SDL_SCANCODE_ESCAPE);
        EXPECT_TRUE(runner_->Step(c_Frame)) << "press " << press;
    }
    EXPECT_FALSE(runner_->QuitRequested());
    EXPECT_TRUE(runner_->Notice().empty());
}

TEST_F(Runner, TheFirstEscapeSaysOnScreenThatASecondOneQuits) {
    OpenEmpty();
    RunFrames(2);
    // Sampled at the notice's place before it appears, as the measure for "darker" below.
    const Rgb background = PixelAtReference({540.0f, UIRenderer::c_NoticeCentreY});
    EXPECT_TRUE(runner_->Notice().empty());
    PushKey(*runner_, SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    PushKey(*runner_, SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    RunFrames(1);
    EXPECT_EQ(runner_->Notice(), WindowedRunner::c_EscapeHint);
    // a dark panel with light letters across the middle of the screen, low down
    int light = 0, darker = 0;
    // The grid has 341 columns and 11 rows, 3751 samples in all, so the limits of 50 and 200 leave
    // room for differences in font and letter shape. A sample is darker when its channels add up
    // to at least 31 less than the background's.
    for (float x = 200.0f; x <= 880.0f; x += 2.0f) {
        for (float dy = -20.0f; dy <= 20.0f; dy += 4.0f) {
            const Rgb pixel = PixelAtReference({x, UIRenderer::c_NoticeCentreY + dy});
            if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200) ++light;
            if (pixel.r + pixel.g + pixel.b < background.r + background.g + background.b - 30) ++darker;
        }
    }
    EXPECT_GT(light, 50) << "the hint's letters";
    EXPECT_GT(darker, 200) << "the panel behind them";
}

TEST_F(Runner, F5LoadsTheSceneAgain) {
    OpenEmpty();
    RunFrames(2);
    // Taken after the first load, so the check for one more fails both when F5 does nothing and
    // when it loads twice.
    const uint64_t loaded = engine_->ScenesLoaded();
    PushKey(*runner_, SDL_KEYDOWN, SDL_SCANCODE_F5);
    PushKey(*runner_, SDL_KEYUP, SDL_SCANCODE_F5);
    RunFrames(2);
    EXPECT_EQ(engine_->ScenesLoaded(), loaded + 1);
    EXPECT_NE(engine::Camera::Main(), nullptr) << "the new scene has its camera";
}

TEST_F(Runner, WithoutVsyncThePlayedLoopKeepsToTheDisplayRate) {
    OpenEmpty();
    // With vsync on, the display would hold the loop back and the test would say nothing about the
    // pacer.
    ASSERT_FALSE(runner_->GetWindow().VsyncActive()) << "the fixture's windows have no vsync";
    const double rate = 1.0 / runner_->Pacer().Period();
    // a bound on frames counted over half a second: a busy machine only makes them fewer
    const int frames = TicksWithin(0.5);
    // Allows a fifth over the rate plus two frames for the edges of the interval. At 60 per second
    // that is 36 + 2 = 38 frames, where 30 would be exact.
    EXPECT_LE(frames, static_cast<int>(0.5 * rate * 1.2) + 2) << "at a cap of " << rate << " per second";
    EXPECT_GT(frames, 0);
}

TEST_F(Runner, AWindowAwaySleepsUntilEventsComeInsteadOfSpinning) {
    OpenEmpty();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // This Tick takes the minimise event, so counting starts with the game already paused.
    ASSERT_TRUE(runner_->Tick());
    ASSERT_TRUE(engine_->ApplicationPaused());
    const int frames = TicksWithin(0.6);
    // One frame per background wait, plus two for the edges: a wait of 100 ms would allow 600 /
    // 100 + 2 = 8. A loop that spins would go far beyond it.
    EXPECT_LE(frames, static_cast<int>(0.6 * 1000 / WindowedRunner::c_BackgroundWaitMs) + 2);
    // an event wakes it at once, and the game goes on
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(runner_->Tick());
    EXPECT_FALSE(engine_->ApplicationPaused());
}

TEST_F(Runner, F11TogglesFullScreenAndTheLayoutFollows) {
    OpenEmpty();
    PushKey(*runner_, SDL_KEYDOWN, SDL_SCANCODE_F11);
    // A window system may apply the change some time after it is asked for, so several steps give
    // the new size time to arrive.
    for (int i = 0; i < 10; ++i) runner_->Step(c_Frame);
    EXPECT_TRUE(runner_->GetWindow().IsFullscreen());
    EXPECT_EQ(runner_->Layout().Drawable(), runner_->GetWindow().DrawableSize());
    // Without this release the next key-down would not be a fresh press.
    PushKey(*runner_, SDL_KEYUP, SDL_SCANCODE_F11);
    PushKey(*runner_, SDL_KEYDOWN, SDL_SCANCODE_F11);
    for (int i = 0; i < 10; ++i) runner_->Step(c_Frame);
    EXPECT_FALSE(runner_->GetWindow().IsFullscreen());
    EXPECT_EQ(runner_->Layout().Drawable(), runner_->GetWindow().DrawableSize());
    EXPECT_FALSE(engine_->ApplicationPaused());
}

TEST_F(Runner, TheCloseButtonAndQuitEndTheRun) {
    OpenEmpty();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(runner_->Step(c_Frame));
    // Ends the run that was closed, so the second half meets SDL_QUIT with a new runner.
    runner_.reset();
    OpenEmpty();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(runner_->Step(c_Frame));
}

TEST_F(Runner, AScreenshotRunWritesTheLastFrameAndSavesTheSettings) {
    const auto dir = TempDir();
    // The runner goes before the engine it was opened with. The new engine then saves into the
    // temporary folder instead of the fixture's place.
    runner_.reset();
    engine_.reset();
    engine::EngineConfig config;
    config.saveDirectory = dir;
    engine_ = std::make_unique<engine::Engine>(config);
    WindowOptions options;
    options.frames = 4;
    options.screenshot = dir / "frame.png";
    OpenEmpty(options);
    // Nothing here saves the value explicitly, so finding it on disk later shows that the run did.
    engine_->GetSettings().SetInt("FrontendCheck", 7);
    EXPECT_EQ(runner_->Run(), 0);
    EXPECT_EQ(engine_->FrameCount(), 4u);
    EXPECT_NEAR(engine_->Time(), 4.0 / 60.0, 1e-6) << "screenshot runs take fixed frames";

    std::ifstream png(options.screenshot, std::ios::binary);
    ASSERT_TRUE(png) << "no PNG written";
    const std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    // The header fields read below end at byte 23, so this check must stop the test before a short
    // file is indexed.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // PNG stores its integers with the high byte first. The cast to uint8_t keeps a negative char
    // from spreading its sign into the higher bits. For example, 00 00 02 1C gives 2 * 256 + 28 =
    // 540.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
    };
    // The 8-byte signature, the chunk length and the chunk type fill bytes 0 to 15, so the width
    // starts at 16 and the height at 20.
    EXPECT_EQ(be32(16), 540u);
    EXPECT_EQ(be32(20), 960u);

    // A second Settings object reads the folder afresh, so the 7 cannot come from the engine's
    // memory.
    engine::Settings reread(dir);
    EXPECT_EQ(reread.GetInt("FrontendCheck"), 7);
    std::filesystem::remove_all(dir);
}

TEST_F(Runner, AScreenshotThatCannotBeWrittenFailsTheRun) {
    WindowOptions options;
    options.frames = 2;
    options.screenshot = "/nonexistent-folder/frame.png";
    OpenEmpty(options);
    // Starts after the window is open, so the error found must have been logged by Run.
    engine::LogCapture log;
    EXPECT_EQ(runner_->Run(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent-folder/frame.png"));
}

}  // namespace
}  // namespace frontend::testing
