/*
 * Checks that Settings keeps ints, floats and strings across restarts and never loses a file it
 * can't read. Setters change only memory; Save() writes the file, and a Batch holds writes back
 * until the outermost one ends. A restart is played by building a second Settings on the same
 * directory, which reads what is on the disk at that moment. An unreadable file is logged, moved
 * aside under another name and replaced by empty settings. The last test kills a saving process to
 * show that the file is replaced as a whole.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TextFile.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/support/CaseName.h"

using namespace engine;
namespace fs = std::filesystem;
using engine::testing::ReadText;
using engine::testing::TempDirectory;
using engine::testing::WriteText;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    fs::path File() const { return dir / Settings::c_FileName; }
    // Counts every entry, temporary and set-aside files included, so a test can tell that a save
    // left nothing extra.
    size_t FilesInDir() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& entry : fs::directory_iterator(dir)) ++n;
        return n;
    }

    TempDirectory temp;
    // Has to stay below temp: members are initialized in the order of their declaration, and this
    // one reads temp.
    fs::path dir = temp.Path();
};

TEST_F(SettingsTest, ARestartReadsWhatWasSaved) {
    {
        Settings settings(dir);
        settings.SetInt("Stage", 4);
        settings.SetInt("Negative", -12);
        settings.SetFloat("Wallet.COIN", 12.75f);
        // Tiny, Huge and Tenth have no short exact decimal form. They come back equal only if the
        // file holds enough digits, and 9 significant ones are enough for any float.
        settings.SetFloat("Tiny", 1e-7f);
        settings.SetFloat("Huge", std::numeric_limits<float>::max());
        settings.SetFloat("Tenth", 0.1f);
        settings.SetString("Name", "Pompière \"No. 1\"\n");
        ASSERT_TRUE(settings.Save());
    }
    Settings restarted(dir);
    EXPECT_EQ(restarted.GetInt("Stage"), 4);
    EXPECT_EQ(restarted.GetInt("Negative"), -12);
    EXPECT_EQ(restarted.GetFloat("Wallet.COIN"), 12.75f);
    EXPECT_EQ(restarted.GetFloat("Tiny"), 1e-7f);
    EXPECT_EQ(restarted.GetFloat("Huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(restarted.GetFloat("Tenth"), 0.1f);
    EXPECT_EQ(restarted.GetString("Name"), "Pompière \"No. 1\"\n");
    EXPECT_TRUE(restarted.QuarantinedFile().empty());
    EXPECT_EQ(FilesInDir(), 1u);  // no temporary file left behind
}

TEST_F(SettingsTest, ChangesThatWereNeverSavedAreNotKept) {
    {
        Settings settings(dir);
        settings.SetInt("Kept", 1);
        settings.Save();
        settings.SetInt("Lost", 2);
        // Deleting is a change like any other: without a save after it, the key is back at the
        // next start.
        settings.DeleteKey("Kept");
    }
    Settings restarted(dir);
    EXPECT_EQ(restarted.GetInt("Kept"), 1);
    EXPECT_FALSE(restarted.HasKey("Lost"));
}

TEST_F(SettingsTest, AbsentKeysReadZeroOrTheGivenDefault) {
    Settings settings(dir);
    EXPECT_EQ(settings.GetInt("Nothing"), 0);
    EXPECT_EQ(settings.GetInt("Nothing", 5), 5);
    EXPECT_EQ(settings.GetFloat("Nothing"), 0.0f);
    EXPECT_EQ(settings.GetFloat("Nothing", 1.5f), 1.5f);
    EXPECT_EQ(settings.GetString("Nothing"), "");
    EXPECT_EQ(settings.GetString("Nothing", "x"), "x");
    EXPECT_FALSE(settings.HasKey("Nothing"));
}

TEST_F(SettingsTest, AKeyIsReadWithTheKindItWasWrittenWith) {
    Settings settings(dir);
    settings.SetInt("Key", 3);
    // The stored 3 is not converted to 3.0 or "3"; another kind reads as absent and gives the
    // default.
    EXPECT_EQ(settings.GetFloat("Key", -1.0f), -1.0f);
    EXPECT_EQ(settings.GetString("Key", "none"), "none");
    settings.SetFloat("Key", 2.5f);  // a new kind replaces the old one
    EXPECT_EQ(settings.GetInt("Key", -1), -1);
    EXPECT_EQ(settings.GetFloat("Key"), 2.5f);
    settings.Save();

    Settings restarted(dir);
    // The replaced int must be gone from the file as well, or a restart would find the key under
    // two kinds.
    EXPECT_EQ(restarted.GetInt("Key", -1), -1);
    EXPECT_EQ(restarted.GetFloat("Key"), 2.5f);
    restarted.DeleteAll();
    EXPECT_FALSE(restarted.HasKey("Key"));
}

struct CorruptFile {
    const char* name;
    // A std::string and not a char pointer, because one case contains a NUL in its middle.
    std::string content;
};

// Makes the test framework print the short name for a parameter instead of the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const CorruptFile& c) { return out << c.name; }

class CorruptSettingsTest : public SettingsTest, public ::testing::WithParamInterface<CorruptFile> {};

TEST_P(CorruptSettingsTest, IsReportedKeptAsideAndTheSettingsStartEmpty) {
    const std::string broken = GetParam().content;
    WriteText(File(), broken);
    LogCapture capture;
    Settings settings(dir);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, File().string()));
    // Several cases hold the key "a" in some form, so this also shows that nothing of a broken
    // file is taken over.
    EXPECT_FALSE(settings.HasKey("a"));
    ASSERT_FALSE(settings.QuarantinedFile().empty());
    EXPECT_NE(settings.QuarantinedFile(), File());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, settings.QuarantinedFile().string()));
    EXPECT_EQ(ReadText(settings.QuarantinedFile()), broken);
    // The file was moved, not copied. The save below therefore creates a new one, and the last
    // check shows that it leaves the set-aside bytes untouched.
    EXPECT_FALSE(fs::exists(File()));

    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Settings(dir).GetInt("a"), 1);
    EXPECT_EQ(ReadText(settings.QuarantinedFile()), broken);
}

// The number cases guard against silent narrowing. An int ends at 2147483647, so 30000000000
// doesn't fit, and 18446744073709551615 cut to 32 bits would read as -1. 1e300 is beyond the
// largest float, about 3.4e38, and must not become infinity. The nested case is 100000 levels deep
// and properly closed, so only its depth can be the problem for a parser that uses recursion.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptSettingsTest,
    ::testing::Values(CorruptFile{"Empty", ""}, CorruptFile{"NotJson", "not json at all"}, CorruptFile{"AList", "[1, 2]"},
                      CorruptFile{"IntsNotAnObject", "{\"ints\": 5}"}, CorruptFile{"IntAsText", "{\"ints\": {\"a\": \"x\"}}"},
                      CorruptFile{"CutShort", "{\"ints\": {\"a\": 1"}, CorruptFile{"FloatNull", "{\"floats\": {\"a\": null}}"},
                      CorruptFile{"Binary", "\x89PNG\r\n"}, CorruptFile{"IntWithAFraction", "{\"ints\": {\"a\": 1.5}}"},
                      CorruptFile{"IntTooLarge", "{\"ints\": {\"a\": 30000000000}}"},
                      CorruptFile{"IntLargestUnsigned", "{\"ints\": {\"a\": 18446744073709551615}}"},
                      CorruptFile{"IntTooSmall", "{\"ints\": {\"a\": -3000000000}}"},
                      CorruptFile{"FloatTooLarge", "{\"floats\": {\"a\": 1e300}}"},
                      CorruptFile{"StringAsNumber", "{\"strings\": {\"a\": 5}}"},
                      // a parser stops at a NUL: what follows would be lost at the next save
                      CorruptFile{"NulAndGarbageAfterValidJson", std::string("{\"ints\": {\"b\": 7}}") + '\0' + "{garbage"},
                      CorruptFile{"NestedAHundredThousandDeep", std::string(100000, '[') + std::string(100000, ']')}),
    testsupport::CaseName());

// Something that is not a regular file where the settings should be: the start must not wait on
// it or read it, and it is kept aside like a broken file.
struct NotAFile {
    const char* name;
    // Creates the thing at the given path and returns whether that worked. A plain function
    // pointer is enough, as the lambdas below capture nothing.
    bool (*make)(const fs::path& path);
};

std::ostream& operator<<(std::ostream& out, const NotAFile& c) { return out << c.name; }

class SettingsInPlaceOfAFile : public SettingsTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(SettingsInPlaceOfAFile, IsReportedAndKeptAsideWithoutWaitingOnIt) {
    ASSERT_TRUE(GetParam().make(File()));
    LogCapture capture;
    Settings settings(dir);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "is not a regular file")) << capture.Lines().size();
    ASSERT_FALSE(settings.QuarantinedFile().empty());
    EXPECT_TRUE(TextFile::IsSomethingElse(settings.QuarantinedFile()));
    // symlink_status() looks at the name itself. A plain exists() would follow a link and answer
    // for its target, not for whether the link is still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(File())));
    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Settings(dir).GetInt("a"), 1);
}

// Each would trouble a plain read in its own way: opening the pipe waits for a writer, /dev/zero
// never reaches an end, and a folder has no text to read.
INSTANTIATE_TEST_SUITE_P(
    Things, SettingsInPlaceOfAFile,
    ::testing::Values(NotAFile{"APipe", [](const fs::path& p) { return engine::testing::MakePipe(p); }},
                      NotAFile{"ALinkToDevZero", [](const fs::path& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
                      NotAFile{"AFolder", [](const fs::path& p) { return fs::create_directory(p); }}),
    testsupport::CaseName());

TEST_F(SettingsTest, TheSavedFileIsForThePlayerAloneWhateverTheUmask) {
    // A umask of 0 takes no permission away, so the 0600 expected below has to come from the save
    // itself.
    engine::testing::UmaskScope open(0);
    Settings settings(dir);
    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(engine::testing::ModeOf(File()), 0600u);
}

TEST_F(SettingsTest, AFileAnOlderBuildLeftReadableByAllIsMadePrivate) {
    WriteText(File(), "{\"ints\": {\"a\": 1}}");
    fs::permissions(File(), fs::perms(0644));
    // Loading alone has to tighten the mode; there is no save in this test that could have done it
    // by writing a new file.
    Settings settings(dir);
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_EQ(engine::testing::ModeOf(File()), 0600u);
}

TEST_F(SettingsTest, ABatchWritesItsValuesTogetherAtItsEnd) {
    Settings settings(dir);
    settings.SetInt("Stage", 1);
    settings.SetInt("Total", 1);
    ASSERT_TRUE(settings.Save());
    {
        Settings::Batch batch(settings);
        settings.SetInt("Stage", 2);
        // Inside a batch Save() only notes that a write is wanted, and its true doesn't mean that
        // anything is on the disk yet.
        EXPECT_TRUE(settings.Save());
        // nothing of the batch is on the disk before its end
        EXPECT_EQ(Settings(dir).GetInt("Stage"), 1);
        settings.SetInt("Total", 2);
        settings.Save();
        EXPECT_EQ(Settings(dir).GetInt("Total"), 1);
        EXPECT_EQ(settings.GetInt("Stage"), 2);  // while it is read as it is now
    }
    // The batch ended with the scope above, and its destructor did the write, since End() was not
    // called.
    Settings restarted(dir);
    EXPECT_EQ(restarted.GetInt("Stage"), 2);
    EXPECT_EQ(restarted.GetInt("Total"), 2);
}

TEST_F(SettingsTest, NestedBatchesWriteOnceAtTheEndOfTheOutermost) {
    Settings settings(dir);
    Settings::Batch outer(settings);
    {
        Settings::Batch inner(settings);
        settings.SetInt("a", 1);
        settings.Save();
        // Ending the inner batch succeeds without writing. The file is still missing after its
        // scope, since only the outermost end writes.
        EXPECT_TRUE(inner.End());
    }
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(outer.End());
    EXPECT_EQ(Settings(dir).GetInt("a"), 1);
    EXPECT_TRUE(outer.End());  // a second end answers the same and writes nothing more
}

TEST_F(SettingsTest, ABatchWithoutASaveWritesNothing) {
    Settings settings(dir);
    {
        // The end of a batch does the writes that were asked for and adds none: without a Save()
        // inside, the change stays in memory.
        Settings::Batch batch(settings);
        settings.SetInt("a", 1);
    }
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(SettingsTest, ABatchWhoseWriteFailsSaysSo) {
    // The folder doesn't exist and is not created by a save, so the write is bound to fail.
    Settings settings(dir / "missing");
    Settings::Batch batch(settings);
    settings.SetInt("a", 1);
    // True although the write will fail, because nothing has been tried yet. The failure shows
    // only in what End() returns, so a caller who needs to know has to call End() and not leave it
    // to the destructor.
    EXPECT_TRUE(settings.Save());
    LogCapture capture;
    EXPECT_FALSE(batch.End());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Can't save"));
    EXPECT_FALSE(settings.Save());  // the batch is over: saves write (and fail) at once again
}

TEST_F(SettingsTest, TheEdgesOfEachKindStillLoad) {
    // The limits themselves are allowed; only values beyond them make a file broken. A whole
    // number such as 3 is accepted for a float, though 1.5 is refused for an int, and
    // 3.4028234663852886e38 is the largest float written as a double.
    WriteText(File(), "{\"ints\": {\"min\": -2147483648, \"max\": 2147483647}, "
                      "\"floats\": {\"whole\": 3, \"big\": 3.4028234663852886e38}}");
    Settings settings(dir);
    EXPECT_TRUE(settings.QuarantinedFile().empty());
    EXPECT_EQ(settings.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(settings.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(settings.GetFloat("whole"), 3.0f);
    EXPECT_EQ(settings.GetFloat("big"), std::numeric_limits<float>::max());
}

TEST_F(SettingsTest, ASecondBrokenFileDoesNotReplaceTheFirstOneKeptAside) {
    WriteText(File(), "first broken");
    // Building the object is what moves the broken file aside; the path is copied out before the
    // temporary object is gone.
    fs::path first = Settings(dir).QuarantinedFile();
    WriteText(File(), "second broken");
    fs::path second = Settings(dir).QuarantinedFile();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The names must differ, or moving the second file aside would overwrite the first.
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadText(first), "first broken");
    EXPECT_EQ(ReadText(second), "second broken");
}

TEST_F(SettingsTest, ANumberThatCantBeStoredIsRefusedAndTheFileStaysReadable) {
    {
        Settings settings(dir);
        settings.SetFloat("Wallet.COIN", 10.0f);
        LogCapture capture;
        // JSON has no form for NaN or infinity, and a null in place of a float makes the whole
        // file broken, as the FloatNull case shows. Refusing the value in the setter keeps one bad
        // number from costing the player all the others.
        settings.SetFloat("Wallet.COIN", std::nanf(""));
        settings.SetFloat("Other", std::numeric_limits<float>::infinity());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Wallet.COIN"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Other"));
        // A refused value leaves the earlier one in place, and a key that had none stays absent.
        EXPECT_EQ(settings.GetFloat("Wallet.COIN"), 10.0f);
        EXPECT_FALSE(settings.HasKey("Other"));
        settings.Save();
    }
    LogCapture capture;
    Settings restarted(dir);
    EXPECT_TRUE(restarted.QuarantinedFile().empty());
    EXPECT_EQ(restarted.GetFloat("Wallet.COIN"), 10.0f);
    // The restart must be silent: any line here would mean that the refused numbers had reached
    // the file.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SettingsTest, TextThatIsNotUtf8IsSavedWithoutThrowing) {
    {
        Settings settings(dir);
        settings.SetInt("Stage", 2);
        // The bytes FF and FE never occur in UTF-8. The explicit length of 4 takes in both after
        // "ab".
        settings.SetString("Broken", std::string("ab\xff\xfe", 4));
        bool saved = false;
        EXPECT_NO_THROW(saved = settings.Save());
        EXPECT_TRUE(saved);
    }
    Settings restarted(dir);
    EXPECT_TRUE(restarted.QuarantinedFile().empty());
    EXPECT_EQ(restarted.GetInt("Stage"), 2);
    // Only the readable start is compared, so how the two bad bytes come back is left open.
    EXPECT_EQ(restarted.GetString("Broken").substr(0, 2), "ab");
}

TEST_F(SettingsTest, ASaveThatCantBeWrittenIsReportedAsAFailure) {
    Settings settings(dir / "missing" / "folder");
    settings.SetInt("a", 1);
    LogCapture capture;
    EXPECT_FALSE(settings.Save());
    EXPECT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().front().level, LogLevel::Error);
    // A failed save doesn't undo the change in memory.
    EXPECT_EQ(settings.GetInt("a"), 1);  // still there for this session
}

TEST_F(SettingsTest, SettingsWithoutADirectoryLiveInMemory) {
    // Braces are needed: with round brackets this line would declare a function that takes a
    // function returning a path.
    Settings settings{fs::path()};
    settings.SetInt("a", 1);
    // Without a directory there is nothing to write, and that counts as success, unlike a
    // directory that is missing.
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_EQ(FilesInDir(), 0u);
}

// A process killed at any moment of a save leaves the old or the new file, never a broken one.
TEST_F(SettingsTest, AKillInTheMiddleOfSavesLeavesTheOldOrTheNewContent) {
    // 50000 characters make each write long enough for a kill to have a chance of landing inside
    // it.
    const std::string padding(50000, 'x');
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Settings settings(dir);
            // The child never leaves this loop, so it can't return into the test framework and run
            // the remaining tests a second time. It counts on from the number the previous round
            // left behind.
            for (int i = settings.GetInt("n") + 1;; ++i) {
                settings.SetInt("n", i);
                settings.SetString("check", std::to_string(i) + padding);
                settings.Save();
            }
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // In the first round there is no file until the child's first save, and a kill before that
        // would leave nothing to check. The deadline keeps a child that never saves from hanging
        // the test.
        while (!fs::exists(File()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Waits 3, 10, 17, 24, 31 and 38 ms over the six rounds, so the kills land at different
        // points of the saves.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it has stopped writing before the file is read,
        // and leaves no zombie process.
        int status = 0;
        ::waitpid(child, &status, 0);
        // The loop has no end of its own, so anything but death by a signal means that the child
        // failed in some other way.
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture capture;
        Settings survivor(dir);
        EXPECT_TRUE(survivor.QuarantinedFile().empty());
        EXPECT_TRUE(capture.Lines().empty());
        const int n = survivor.GetInt("n");
        EXPECT_GT(n, 0);
        // Both keys are set before each save, so they must agree: with n = 7, the text is "7"
        // followed by the padding. A mixture of two saves or a file cut short would fail here or
        // be set aside above.
        EXPECT_EQ(survivor.GetString("check"), std::to_string(n) + padding);
    }
}

}  // namespace
