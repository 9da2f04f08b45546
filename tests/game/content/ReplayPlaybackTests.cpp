#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "content/HeadlessRun.h"
#include "content/replay/Replay.h"
#include "content/replay/ReplayPlayer.h"
#include "content/replay/ReplayRecorder.h"
#include "game/data/GameAssetNames.h"
#include "game/data/StringVariable.h"
#include "tests/game/content/ContentTestSupport.h"
#include "tests/support/CaseName.h"

namespace contenttest {
namespace {

// Plays a replay in a fresh engine that keeps its settings in memory, as `douse --headless
// --replay` does, and answers the summary line it ends with.
std::string PlayBack(const content::Replay& replay) {
    engine::Engine engine(ConfigFor({}, replay.seed));
    const content::ContentInstallResult installed = content::GameContent::Install(engine, DOUSE_ASSETS_DIR);
    EXPECT_TRUE(installed.Ok()) << installed.Message();
    return content::ReplayPlayer::PlayHeadless(engine, replay).ToLine();
}

content::Replay ReadBack(const std::filesystem::path& file) {
    content::ReplayReadResult read = content::ReplayReader::ReadFile(file);
    EXPECT_TRUE(read.Ok()) << file << ": " << read.message;
    return read.Ok() ? std::move(*read.replay) : content::Replay{};
}

std::vector<std::string> RunFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A player's run as a script of frames: uneven frame durations, keys held and let go, a drag,
// and the application paused once, on top of the autopilot's card picks.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(engine::Engine& engine) : engine_(engine) {}

    float Duration(int frame) const { return 1.0f / 60.0f + static_cast<float>(frame % 7) * 0.0021f; }
    void Write(engine::InputFeed& feed, int frame) {
        // Enter plays from the menu; the run starts once the camera has glided in
        if (frame == 5) feed.PressKey(engine::Key::Enter);
        if (frame == 6) feed.ReleaseKey(engine::Key::Enter);
        if (frame == 90) feed.PressKey(engine::Key::D);
        if (frame == 130) feed.PressKey(engine::Key::W);
        if (frame == 200) {
            feed.ReleaseKey(engine::Key::D);
            feed.ReleaseKey(engine::Key::W);
        }
        if (frame == 260) feed.PressPointer({540.0f, 900.0f});
        if (frame > 260 && frame < 320) feed.MovePointer({540.0f + static_cast<float>(frame - 260) * 3.0f, 700.0f});
        if (frame == 320) feed.ReleasePointer();
        if (frame == 340) {
            engine_.SetApplicationPaused(true);
            engine_.SetApplicationPaused(false);
        }
    }

private:
    engine::Engine& engine_;
};

// Records in an engine of its own that saves into a scratch folder; the engine is gone before
// anything is played back, as it would be between two processes.
class ReplayRecording : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>(ConfigFor(save_.Path(), 1));
        const content::ContentInstallResult installed = content::GameContent::Install(*engine_, DOUSE_ASSETS_DIR);
        ASSERT_TRUE(installed.Ok()) << installed.Message();
        content::ReplayRecordingOptions options;
        options.folder = Folder();
        options.gameVersion = "test";
        recorder_ = std::make_unique<content::ReplayRecorder>(*engine_, options);
        engine_->LoadScene(content::GameContent::c_GameSceneIndex);
    }
    // Ends the recording and the engine.
    void Close() {
        recorder_->Finish();
        written_ = recorder_->RunsWritten();
        recorder_.reset();
        engine_.reset();
    }
    void TearDown() override {
        recorder_.reset();
        engine_.reset();
    }

    // Plays `frames` frames of the scripted player, with the autopilot picking the cards (and
    // steering between the scripted moves).
    void PlayScripted(int frames) {
        engine::Engine& engine = *engine_;
        ScriptedPlayer script(engine);
        std::shared_ptr<content::Autopilot> autopilot = std::make_shared<content::Autopilot>(*engine.ActiveScene());
        int frame = 0;
        engine.GetInput().SetProvider([&](engine::InputFeed& feed) {
            if (frame > 400) autopilot->Write(feed);
            script.Write(feed, frame);
        });
        for (; frame < frames; ++frame) engine.RunFrame(script.Duration(frame));
        engine.GetInput().SetProvider({});
    }
    void Frames(int count) { engine_->RunFrames(count, c_Frame); }
    // Enter on the menu, as a player would press it; the run starts a second later.
    void PressPlay() {
        int frame = 0;
        engine_->GetInput().SetProvider([&](engine::InputFeed& feed) {
            if (frame == 0) feed.PressKey(engine::Key::Enter);
            if (frame == 1) feed.ReleaseKey(engine::Key::Enter);
        });
        for (; frame < 2; ++frame) engine_->RunFrame(c_Frame);
        engine_->GetInput().SetProvider({});
    }

    std::filesystem::path Folder() const { return save_.Path() / content::ReplayRecorder::c_FolderName; }

    douse_test::ScratchDirectory save_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<content::ReplayRecorder> recorder_;
    size_t written_ = 0;
};

TEST_F(ReplayRecording, AScriptedRunPlaysBackToTheSameSummaryLine) {
    PlayScripted(3000);
    Close();
    ASSERT_EQ(written_, 1u);
    const std::vector<std::string> files = RunFiles(Folder());
    ASSERT_EQ(files.size(), 1u);
    const content::Replay replay = ReadBack(Folder() / files.front());
    EXPECT_EQ(replay.gameVersion, "test");
    EXPECT_EQ(replay.frames.size(), 3000u);
    EXPECT_EQ(replay.frames[340].applicationPauses, 1u) << "the pause between two frames is kept with the later one";
    EXPECT_EQ(PlayBack(replay), replay.summary);
}

// The second run of a window starts with the clocks, the random source and the stored settings
// where the first one left them; its replay carries all three.
TEST_F(ReplayRecording, ARunAfterAnotherPlaysBackOnItsOwn) {
    PlayScripted(1500);
    engine_->ReloadActiveScene();  // F5, or the end screen's buttons: a new run
    ASSERT_EQ(recorder_->RunsWritten(), 1u) << "the scene load ends the first run";
    PlayScripted(2400);
    Close();
    ASSERT_EQ(written_, 2u);
    const std::vector<std::string> files = RunFiles(Folder());
    ASSERT_EQ(files.size(), 2u);
    const content::Replay second = ReadBack(Folder() / files.back());
    EXPECT_GT(second.clock.time, 20.0) << "the second run began where the first one's clocks stood";
    EXPECT_EQ(second.settings.ints.count("TotalAttempts"), 1u) << "the first run's start was stored";
    EXPECT_EQ(PlayBack(second), second.summary);
    const content::Replay first = ReadBack(Folder() / files.front());
    EXPECT_EQ(PlayBack(first), first.summary);
}

TEST_F(ReplayRecording, TheEndScreenCanReadTheRunsFileName) {
    const auto* name = engine_->Assets().Find<game::StringVariable>(game::GameAssetNames::c_ReplayFileName);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Value(), recorder_->CurrentFile().filename().string());
    EXPECT_EQ(name->Value().rfind("run-", 0), 0u) << name->Value();
    const std::string shown = name->Value();
    PressPlay();
    Frames(120);
    Close();
    EXPECT_EQ(RunFiles(Folder()), std::vector<std::string>{shown});
}

TEST_F(ReplayRecording, KeepsTheLastTenRunsAndNothingElseIsTouched) {
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / "my-notes.txt") << "mine\n";
    std::vector<std::filesystem::path> written;
    for (int run = 0; run < 12; ++run) {
        PressPlay();
        Frames(90);  // past the start of the run
        engine_->ReloadActiveScene();
        written.push_back(recorder_->LastWritten());
    }
    const std::vector<std::string> files = RunFiles(Folder());
    EXPECT_EQ(files.size(), content::ReplayRecorder::c_Kept + 1) << ::testing::PrintToString(files);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "my-notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(written[0]));
    EXPECT_FALSE(std::filesystem::exists(written[1]));
    for (size_t i = 2; i < written.size(); ++i) EXPECT_TRUE(std::filesystem::exists(written[i])) << written[i];
}

// Runs of one second are numbered in the order they came, also after the pruning left a gap:
// the kept runs are told by their names' order, so a new run in a gap would be the next one pruned.
TEST_F(ReplayRecording, ARunOfTheSameSecondIsNumberedAfterTheOthersNotInAGap) {
    std::filesystem::create_directories(Folder());
    // the seconds this run may start in, each with its second run already pruned
    const std::time_t now = std::time(nullptr);
    std::set<std::string> earlier;
    for (std::time_t second = now; second < now + 6; ++second) {
        std::tm local{};
        localtime_r(&second, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        for (const char* number : {"001", "003"}) {
            const std::string name = std::string("run-") + stamp + "-" + number + ".replay";
            std::ofstream(Folder() / name) << "an earlier run\n";
            earlier.insert(name);
        }
    }
    engine_->ReloadActiveScene();  // the visit that named its file before these were there
    PressPlay();
    Frames(90);
    engine_->ReloadActiveScene();
    const std::string name = recorder_->LastWritten().filename().string();
    ASSERT_EQ(earlier.count(name), 0u) << name << " took an earlier run's name";
    const std::string stampOfRun = name.substr(0, name.size() - std::string("-000.replay").size());
    EXPECT_EQ(name, stampOfRun + "-004.replay") << "numbered in the gap, or a number skipped";
}

TEST_F(ReplayRecording, AVisitThatNeverStartedARunLeavesNoFile) {
    Frames(600);  // the menu waits for Play
    Close();
    EXPECT_EQ(written_, 0u);
    EXPECT_FALSE(std::filesystem::exists(Folder()));
}

// A replay that goes another way than recorded may reach a button that loads the scene again;
// the summary is then read after the scene it watched is gone, and must not touch it.
TEST(ReplayPlayback, AReloadDuringThePlaybackEndsItAndTheSummaryOutlivesTheScene) {
    engine::Engine engine(ConfigFor({}, 1));
    const content::ContentInstallResult installed = content::GameContent::Install(engine, DOUSE_ASSETS_DIR);
    ASSERT_TRUE(installed.Ok()) << installed.Message();
    content::HeadlessRunOptions run;
    run.autopilot = false;
    int frames = 0;
    run.frameSource = [&]() -> std::optional<float> {
        if (++frames == 30) engine.ReloadActiveScene();
        return 1.0f / 60.0f;
    };
    const content::RunSummary summary = content::HeadlessRun::Play(engine, run);
    EXPECT_EQ(frames, 30) << "the playback goes on in the new scene";
    EXPECT_EQ(summary.result, content::RunSummary::Result::Unfinished);
}

// The fixtures: one autopilot run of each stage, recorded by `scripts/record-replays`.
struct FixtureCase {
    const char* name;
    const char* file;
};

const FixtureCase c_Fixtures[] = {
    {"Stage1", "stage1.replay"},
    {"Stage2", "stage2.replay"},
    {"Stage3", "stage3.replay"},
};

class ReplayFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ReplayFixture, ComesOutAsRecorded) {
    const content::Replay replay = ReadBack(std::filesystem::path(DOUSE_SOURCE_DIR) / "tests" / "replays" / GetParam().file);
    ASSERT_FALSE(replay.frames.empty());
    EXPECT_EQ(PlayBack(replay), replay.summary)
        << "The autopilot's run of tests/replays/" << GetParam().file << " came out differently: the change alters how "
        << "a run goes. If that is meant, record the fixtures again with scripts/record-replays and commit them with the "
           "change.";
}

INSTANTIATE_TEST_SUITE_P(Stages, ReplayFixture, ::testing::ValuesIn(c_Fixtures), testsupport::CaseName());

TEST(ReplayFixtures, ThereIsOneForEachStage) {
    std::ifstream stages(std::filesystem::path(DOUSE_ASSETS_DIR) / "stages.json");
    const std::string text((std::istreambuf_iterator<char>(stages)), std::istreambuf_iterator<char>());
    size_t count = 0;
    for (size_t at = text.find("\"name\": \"Stage"); at != std::string::npos; at = text.find("\"name\": \"Stage", at + 1)) ++count;
    EXPECT_EQ(count, std::size(c_Fixtures)) << "a new stage needs its fixture: add it here and run scripts/record-replays";
}

}  // namespace
}  // namespace contenttest
