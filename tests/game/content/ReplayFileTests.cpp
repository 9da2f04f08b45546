/*
 * Builds one small replay in memory and uses its text form to check ReplayReader from both sides:
 * a good text or file must give back what was written, and a spoiled one must be refused with a
 * fitting problem and message. The refusals are table-driven, one table spoiling the text for
 * Parse and the other preparing paths on disk for ReadFile. The broken cases quote parts of
 * SampleReplay's text, so its values, its frame order and those quotes have to change together.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/replay/Replay.h"
#include "tests/game/data/ScratchDirectory.h"
#include "tests/support/CaseName.h"

namespace {

using content::Replay;
using content::ReplayFrame;
using content::ReplayProblem;
using content::ReplayReader;

ReplayFrame Frame(float duration) {
    ReplayFrame frame;
    frame.duration = duration;
    return frame;
}

// A short run with a little of everything: equal frames in a row, a drag, keys, a pause.
Replay SampleReplay() {
    Replay replay;
    replay.gameVersion = "0.1.0";
    // The largest 64-bit value, which a reader going through a signed integer or a double would
    // not give back exactly. SeedEdited searches for these digits.
    replay.seed = 18446744073709551615ull;
    replay.stage = 2;
    replay.settings.ints = {{"CurrentStageNumber", 1}, {"ATTEMPTS_KEY_LEVEL1", -4}};
    replay.settings.floats = {{"Wallet.COIN", 12.25f}};
    // The line break must not end a line of the replay's text, and the spaces, the percent sign
    // and the empty value must survive too.
    replay.settings.texts = {{"a key with spaces", "50% of a text\nover two lines"}, {"empty", ""}};
    replay.random = {1, 0xffffffffffffffffull, 3, 0x123456789abcdefull};
    replay.clock = {12.345678901234, 0.0166666, 741, 10.5};
    // Five equal frames become the one line "5 d3c888889", the count and then the bits of 1/60 as
    // a float; several broken cases look for it.
    for (int i = 0; i < 5; ++i) replay.frames.push_back(Frame(1.0f / 60.0f));
    ReplayFrame press = Frame(0.0173f);
    press.feed.PressPointer({540.5f, 960.25f});
    press.touchPointer = true;
    replay.frames.push_back(press);
    ReplayFrame drag = press;
    // The copy still carries the press, which belongs to the frame before; cleared, this frame is
    // a held pointer that moves.
    drag.feed.pointerPressed = false;
    drag.feed.MovePointer({600.0f, -3.5f});
    replay.frames.push_back(drag);
    ReplayFrame keys = drag;
    keys.feed.ReleasePointer();
    keys.feed.PressKey(engine::Key::W);
    keys.feed.PressKey(engine::Key::Digit3);
    // The tilt of -1 is still accepted and is written as vbf800000, which StickPastItsEnd turns
    // into -1.5.
    keys.feed.stick = {0.5f, -1.0f};
    keys.applicationPauses = 2;
    replay.frames.push_back(keys);
    ReplayFrame held = keys;
    // Release, key presses and pauses belong to a single frame, so they are cleared from the copy
    // while the keys themselves stay down.
    held.feed.pointerReleased = false;
    held.feed.keysPressed = {};
    held.applicationPauses = 0;
    // Three more equal frames make 5 + 1 + 1 + 1 + 3 = 11, the count that the broken cases and the
    // last test quote.
    replay.frames.insert(replay.frames.end(), 3, held);
    replay.summary = "stage=2 result=victory time=1.00s waves=1 kills=0";
    return replay;
}

TEST(ReplayFile, GivesBackEveryValueAndFrameItWasWrittenWith) {
    const Replay written = SampleReplay();
    const std::string text = written.ToText();
    const content::ReplayReadResult read = ReplayReader::Parse(text);
    ASSERT_TRUE(read.Ok()) << read.message;
    const Replay& replay = *read.replay;
    EXPECT_EQ(replay.gameVersion, written.gameVersion);
    EXPECT_EQ(replay.seed, written.seed);
    EXPECT_EQ(replay.stage, written.stage);
    EXPECT_EQ(replay.settings.ints, written.settings.ints);
    EXPECT_EQ(replay.settings.floats, written.settings.floats);
    EXPECT_EQ(replay.settings.texts, written.settings.texts);
    EXPECT_EQ(replay.random, written.random);
    // Compared exactly, not nearly: a clock that lost its last digits on the way through the text
    // would fail.
    EXPECT_EQ(replay.clock.time, written.clock.time);
    EXPECT_EQ(replay.clock.fixedAccumulator, written.clock.fixedAccumulator);
    EXPECT_EQ(replay.clock.frameCount, written.clock.frameCount);
    EXPECT_EQ(replay.clock.gameTime, written.clock.gameTime);
    ASSERT_EQ(replay.frames.size(), written.frames.size());
    for (size_t i = 0; i < replay.frames.size(); ++i) EXPECT_TRUE(replay.frames[i] == written.frames[i]) << "frame " << i;
    EXPECT_EQ(replay.summary, written.summary);
    EXPECT_EQ(replay.ToText(), text) << "written again, it is the same file";
}

TEST(ReplayFile, WritesARunOfEqualFramesOnOneLine) {
    Replay replay = SampleReplay();
    replay.frames.assign(36000, Frame(1.0f / 60.0f));
    const std::string text = replay.ToText();
    EXPECT_NE(text.find("\n36000 d3c888889\n"), std::string::npos) << text;
    // Includes the header lines; 36000 separate lines of even two characters would come to 72000.
    EXPECT_LT(text.size(), 1000u);
}

struct BrokenCase {
    const char* name;
    std::function<std::string(const std::string&)> breakIt;
    ReplayProblem problem;
    // A part of the expected message, not all of it, so the reader may add details such as a line
    // number.
    const char* says;
};

// The checksum line made right again over an edited body: only the game writes such a file.
std::string Rechecked(std::string text) {
    // Searches from the end, so the same word earlier in the body is not taken for the checksum
    // line, which has to be there.
    const size_t last = text.rfind("checksum ");
    text.resize(last);
    // The sum covers everything before the word, with the line break that ends the line above, and
    // is written as sixteen hex digits with leading zeros.
    return text + fmt::format("checksum {:016x}\n", content::ReplayChecksum(text));
}

// Changes the first match only. A missing match is reported as a failure, so a case can't go on
// quietly with an unspoiled text; EXPECT is used because ASSERT can't leave a function that
// returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The expected problems also fix the order of the checks. NewerFormat leaves the checksum stale,
// yet the version is what must be reported. A case meant to reach the checks behind the checksum
// has to go through Rechecked, or it would stop there as edited. Durations and tilts are float
// bits in hex: 3c888889 to bc888889 sets the sign and gives about -0.0167. ChecksumEdited adds a
// seventeenth digit, which counts as cut short. Picture passes its length because its bytes
// contain zeros.
const BrokenCase c_Broken[] = {
    {"Empty", [](const std::string&) { return std::string(); }, ReplayProblem::NotAReplay, "it is not a Douse replay"},
    {"StoredSettings", [](const std::string&) { return std::string("{\"ints\": {}, \"floats\": {}}\n"); },
     ReplayProblem::NotAReplay, "it is not a Douse replay"},
    {"Picture", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }, ReplayProblem::NotAReplay,
     "it is not a Douse replay"},
    {"FormatVersionNotANumber", [](const std::string& t) { return Replaced(t, "douse replay 1", "douse replay one"); },
     ReplayProblem::NotAReplay, "its format version is not a number"},
    {"NewerFormat", [](const std::string& t) { return Replaced(t, "douse replay 1", "douse replay 2"); },
     ReplayProblem::OtherFormatVersion, "it was written in replay format 2; this game plays format 1"},
    {"HalfTheFile", [](const std::string& t) { return t.substr(0, t.size() / 2); }, ReplayProblem::CutShort,
     "it is cut short"},
    {"ChecksumCut", [](const std::string& t) { return t.substr(0, t.size() - 4); }, ReplayProblem::CutShort,
     "it is cut short"},
    {"NoLastLineBreak", [](const std::string& t) { return t.substr(0, t.size() - 1); }, ReplayProblem::CutShort,
     "it is cut short"},
    {"FrameEdited", [](const std::string& t) { return Replaced(t, "\n5 d3c888889", "\n6 d3c888889"); },
     ReplayProblem::Edited, "it was changed after it was recorded"},
    {"SeedEdited", [](const std::string& t) { return Replaced(t, "seed 18446744073709551615", "seed 7"); },
     ReplayProblem::Edited, "the checksum over its frames does not match"},
    {"ChecksumEdited", [](const std::string& t) { return Replaced(t, "checksum ", "checksum 0"); },
     ReplayProblem::CutShort, "it is cut short"},
    {"FewerFrames", [](const std::string& t) { return Rechecked(Replaced(t, "frames 11", "frames 12")); },
     ReplayProblem::Damaged, "it is damaged: line"},
    {"MoreFrames", [](const std::string& t) { return Rechecked(Replaced(t, "frames 11", "frames 10")); },
     ReplayProblem::Damaged, "more frames than it says"},
    {"NegativeDuration", [](const std::string& t) { return Rechecked(Replaced(t, "\n5 d3c888889", "\n5 dbc888889")); },
     ReplayProblem::Damaged, "a frame of -0.016"},
    {"NotANumberDuration", [](const std::string& t) { return Rechecked(Replaced(t, "\n5 d3c888889", "\n5 d7fc00000")); },
     ReplayProblem::Damaged, "a frame's duration is not a finite number"},
    {"UnknownKey", [](const std::string& t) { return Rechecked(Replaced(t, " k10", " kfffffff")); },
     ReplayProblem::Damaged, "a key this game does not have"},
    {"StickPastItsEnd", [](const std::string& t) { return Rechecked(Replaced(t, " vbf800000", " vbfc00000")); },
     ReplayProblem::Damaged, "a stick tilted -1.5"},
    {"ZeroRandomState", [](const std::string& t) { return Rechecked(Replaced(t, "random 1 ffffffffffffffff 3 123456789abcdef", "random 0 0 0 0")); },
     ReplayProblem::Damaged, "the random state is all zeros"},
    {"SummaryMissing", [](const std::string& t) { return Rechecked(Replaced(t, "summary ", "summery ")); },
     ReplayProblem::Damaged, "the summary line is missing"},
};

class BrokenReplay : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenReplay, IsRefusedWithAMessageThatSaysWhatIsWrong) {
    const std::string text = GetParam().breakIt(SampleReplay().ToText());
    const content::ReplayReadResult read = ReplayReader::Parse(text);
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.problem, GetParam().problem) << read.message;
    EXPECT_NE(read.message.find(GetParam().says), std::string::npos) << read.message;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenReplay, ::testing::ValuesIn(c_Broken), testsupport::CaseName());

struct FileCase {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
    ReplayProblem problem;
    const char* says;
};

const FileCase c_Files[] = {
    {"Missing", [](const std::filesystem::path& folder) { return folder / "none.replay"; }, ReplayProblem::Unreadable,
     "it can't be read"},
    {"Folder",
     [](const std::filesystem::path& folder) {
         std::filesystem::create_directory(folder / "a-folder.replay");
         return folder / "a-folder.replay";
     },
     ReplayProblem::Unreadable, "it can't be read"},
    {"Huge",
     [](const std::filesystem::path& folder) {
         const auto file = folder / "huge.replay";
         // The temporary stream closes at the end of this statement, so the text is on disk before
         // the file is resized.
         std::ofstream(file) << SampleReplay().ToText();
         std::filesystem::resize_file(file, Replay::c_MaxFileBytes + 1);  // sparse: nothing is written
         return file;
     },
     ReplayProblem::TooLarge, "it is larger than a replay can be"},
};

class ReplayFileOnDisk : public ::testing::TestWithParam<FileCase> {};

TEST_P(ReplayFileOnDisk, IsRefusedWithoutReadingWhatIsNotAReplayFile) {
    douse_test::ScratchDirectory folder;
    const content::ReplayReadResult read = ReplayReader::ReadFile(GetParam().make(folder.Path()));
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.problem, GetParam().problem) << read.message;
    EXPECT_NE(read.message.find(GetParam().says), std::string::npos) << read.message;
}

INSTANTIATE_TEST_SUITE_P(Files, ReplayFileOnDisk, ::testing::ValuesIn(c_Files), testsupport::CaseName());

TEST(ReplayFile, AWrittenFileIsReadBack) {
    douse_test::ScratchDirectory folder;
    const auto file = folder.Path() / "run.replay";
    // Binary keeps the line breaks as ToText wrote them, since the checksum covers those bytes;
    // the stream is closed before the file is read.
    std::ofstream(file, std::ios::binary) << SampleReplay().ToText();
    const content::ReplayReadResult read = ReplayReader::ReadFile(file);
    ASSERT_TRUE(read.Ok()) << read.message;
    EXPECT_EQ(read.replay->frames.size(), 11u);
}

}  // namespace
