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
    size_t FilesInDir() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& entry : fs::directory_iterator(dir)) ++n;
        return n;
    }

    TempDirectory temp;
    fs::path dir = temp.Path();
};

TEST_F(SettingsTest, ARestartReadsWhatWasSaved) {
    {
        Settings settings(dir);
        settings.SetInt("Stage", 4);
        settings.SetInt("Negative", -12);
        settings.SetFloat("Wallet.COIN", 12.75f);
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
    EXPECT_EQ(settings.GetFloat("Key", -1.0f), -1.0f);
    EXPECT_EQ(settings.GetString("Key", "none"), "none");
    settings.SetFloat("Key", 2.5f);  // a new kind replaces the old one
    EXPECT_EQ(settings.GetInt("Key", -1), -1);
    EXPECT_EQ(settings.GetFloat("Key"), 2.5f);
    settings.Save();

    Settings restarted(dir);
    EXPECT_EQ(restarted.GetInt("Key", -1), -1);
    EXPECT_EQ(restarted.GetFloat("Key"), 2.5f);
    restarted.DeleteAll();
    EXPECT_FALSE(restarted.HasKey("Key"));
}

struct CorruptCase {
    const char* name;
    const char* text;
};

class CorruptSettingsTest : public SettingsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSettingsTest, IsReportedKeptAsideAndTheSettingsStartEmpty) {
    const std::string broken = GetParam().text;
    WriteText(File(), broken);
    LogCapture capture;
    Settings settings(dir);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, File().string()));
    EXPECT_FALSE(settings.HasKey("a"));
    ASSERT_FALSE(settings.QuarantinedFile().empty());
    EXPECT_NE(settings.QuarantinedFile(), File());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, settings.QuarantinedFile().string()));
    EXPECT_EQ(ReadText(settings.QuarantinedFile()), broken);
    EXPECT_FALSE(fs::exists(File()));

    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Settings(dir).GetInt("a"), 1);
    EXPECT_EQ(ReadText(settings.QuarantinedFile()), broken);
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptSettingsTest,
                         ::testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"NotJson", "not json at all"},
                                           CorruptCase{"AListAtTheTop", "[1, 2]"},
                                           CorruptCase{"IntsNotAnObject", "{\"ints\": 5}"},
                                           CorruptCase{"AnIntThatIsAText", "{\"ints\": {\"a\": \"x\"}}"},
                                           CorruptCase{"CutShort", "{\"ints\": {\"a\": 1"},
                                           CorruptCase{"ANullFloat", "{\"floats\": {\"a\": null}}"},
                                           CorruptCase{"APicture", "\x89PNG\r\n"},
                                           CorruptCase{"AnIntWithAFraction", "{\"ints\": {\"a\": 1.5}}"},
                                           CorruptCase{"AnIntTooLarge", "{\"ints\": {\"a\": 30000000000}}"},
                                           CorruptCase{"AnIntFarTooLarge", "{\"ints\": {\"a\": 18446744073709551615}}"},
                                           CorruptCase{"AnIntTooSmall", "{\"ints\": {\"a\": -3000000000}}"},
                                           CorruptCase{"AFloatTooLarge", "{\"floats\": {\"a\": 1e300}}"},
                                           CorruptCase{"AStringThatIsANumber", "{\"strings\": {\"a\": 5}}"}),
                         testsupport::CaseName());

TEST_F(SettingsTest, TheEdgesOfEachKindStillLoad) {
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
    fs::path first = Settings(dir).QuarantinedFile();
    WriteText(File(), "second broken");
    fs::path second = Settings(dir).QuarantinedFile();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadText(first), "first broken");
    EXPECT_EQ(ReadText(second), "second broken");
}

TEST_F(SettingsTest, ANumberThatCantBeStoredIsRefusedAndTheFileStaysReadable) {
    {
        Settings settings(dir);
        settings.SetFloat("Wallet.COIN", 10.0f);
        LogCapture capture;
        settings.SetFloat("Wallet.COIN", std::nanf(""));
        settings.SetFloat("Other", std::numeric_limits<float>::infinity());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Wallet.COIN"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Other"));
        EXPECT_EQ(settings.GetFloat("Wallet.COIN"), 10.0f);
        EXPECT_FALSE(settings.HasKey("Other"));
        settings.Save();
    }
    LogCapture capture;
    Settings restarted(dir);
    EXPECT_TRUE(restarted.QuarantinedFile().empty());
    EXPECT_EQ(restarted.GetFloat("Wallet.COIN"), 10.0f);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SettingsTest, TextThatIsNotUtf8IsSavedWithoutThrowing) {
    {
        Settings settings(dir);
        settings.SetInt("Stage", 2);
        settings.SetString("Broken", std::string("ab\xff\xfe", 4));
        bool saved = false;
        EXPECT_NO_THROW(saved = settings.Save());
        EXPECT_TRUE(saved);
    }
    Settings restarted(dir);
    EXPECT_TRUE(restarted.QuarantinedFile().empty());
    EXPECT_EQ(restarted.GetInt("Stage"), 2);
    EXPECT_EQ(restarted.GetString("Broken").substr(0, 2), "ab");
}

TEST_F(SettingsTest, ASaveThatCantBeWrittenIsReportedAsAFailure) {
    Settings settings(dir / "missing" / "folder");
    settings.SetInt("a", 1);
    LogCapture capture;
    EXPECT_FALSE(settings.Save());
    EXPECT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().front().level, LogLevel::Error);
    EXPECT_EQ(settings.GetInt("a"), 1);  // still there for this session
}

TEST_F(SettingsTest, SettingsWithoutADirectoryLiveInMemory) {
    Settings settings{fs::path()};
    settings.SetInt("a", 1);
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_EQ(FilesInDir(), 0u);
}

// A process killed at any moment of a save leaves the old or the new file, never a broken one.
TEST_F(SettingsTest, AKillInTheMiddleOfSavesLeavesTheOldOrTheNewContent) {
    const std::string padding(50000, 'x');
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Settings settings(dir);
            for (int i = settings.GetInt("n") + 1;; ++i) {
                settings.SetInt("n", i);
                settings.SetString("check", std::to_string(i) + padding);
                settings.Save();
            }
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(File()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture capture;
        Settings survivor(dir);
        EXPECT_TRUE(survivor.QuarantinedFile().empty());
        EXPECT_TRUE(capture.Lines().empty());
        const int n = survivor.GetInt("n");
        EXPECT_GT(n, 0);
        EXPECT_EQ(survivor.GetString("check"), std::to_string(n) + padding);
    }
}

}  // namespace
