/*
 * Checks the local remote configuration, a JSON object of texts read from one file in the save
 * directory or set directly in memory. Construction reads the file once, and Reload() reads it
 * again and raises OnUpdated() when values arrive or are lost. A file is taken whole or not at
 * all: one bad value makes the service not ready, and GetString() then answers the caller's
 * default. A missing file is normal and stays silent, while a broken one is logged as an error
 * with its path and problem.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LocalRemoteConfigService.h"
#include "tests/engine/platform/TempDirectory.h"

using namespace engine;
using engine::testing::TempDirectory;
using engine::testing::WriteText;

namespace {

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir / LocalRemoteConfigService::c_FileName; }
    void Write(const std::string& text) const { WriteText(File(), text); }

    TempDirectory dir;
};

TEST_F(LocalRemoteConfigTest, MissingFileIsNotReadyAndAnswersDefaults) {
    LogCapture log;
    LocalRemoteConfigService config(dir.Path());
    EXPECT_FALSE(config.IsReady());
    EXPECT_EQ(config.GetString("debug_v", "999.9"), "999.9");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalRemoteConfigTest, APipeInPlaceOfTheFileIsNotReadyWithoutHoldingTheStart) {
    // Opening a pipe for reading normally blocks until something opens it for writing. Nothing
    // does here, so the constructor has to look at the kind of file before it opens it, or the
    // test would hang.
    ASSERT_TRUE(engine::testing::MakePipe(File()));
    LogCapture log;
    LocalRemoteConfigService config(dir.Path());
    EXPECT_FALSE(config.IsReady());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a regular file"));
}

TEST_F(LocalRemoteConfigTest, FileOfTextsIsReady) {
    Write(R"({"debug_v": "1.4", "greeting": ""})");
    LocalRemoteConfigService config(dir.Path());
    EXPECT_TRUE(config.IsReady());
    EXPECT_EQ(config.GetString("debug_v", "999.9"), "1.4");
    EXPECT_EQ(config.GetString("greeting", "hello"), "");  // present but empty is still its value
    EXPECT_EQ(config.GetString("absent", "999.9"), "999.9");
}

TEST_F(LocalRemoteConfigTest, BrokenFileIsReportedAndNotReady) {
    struct Broken {
        std::string content;
        const char* problem;
    };
    // The NUL case counts columns from 1: {"debug_v": "1.4"} takes 18, so the NUL is at column 19.
    // Valid JSON before it doesn't save the file. The 100000 braces must be refused by the limit
    // on depth, not by running out of stack.
    const Broken cases[] = {
        {"", "it is not valid JSON"},
        {std::string("{\"debug_v\": \"1.4\"}") + '\0' + "{\"debug_v\": 1}", "it is not valid JSON: a NUL byte at line 1, column 19"},
        {std::string(100000, '{'), "it is nested deeper than 64 levels"},
        {R"({"debug_v": "1.4")", "it is not valid JSON"},
        {R"(["debug_v", "1.4"])", "the top level is not an object"},
        {R"({"debug_v": 1.4})", "the value of \"debug_v\" is not a text"},
        {R"({"a": "x", "b": null})", "the value of \"b\" is not a text"},
    };
    for (const auto& c : cases) {
        // Cut to 60 characters, since one case would otherwise put 100000 braces into a failure
        // message.
        const std::string shown = c.content.substr(0, 60);
        Write(c.content);
        LogCapture log;
        LocalRemoteConfigService config(dir.Path());
        EXPECT_FALSE(config.IsReady()) << shown;
        // The last case has a proper text under "a" next to a null under "b". The default is still
        // expected, as no value of a broken file may be used.
        EXPECT_EQ(config.GetString("a", "default"), "default") << shown;
        EXPECT_TRUE(log.Contains(LogLevel::Error, File().string() + " is broken: " + c.problem)) << shown;
    }
}

TEST_F(LocalRemoteConfigTest, ReloadRaisesUpdatedWhenTheConfigurationArrivesOrGoes) {
    LocalRemoteConfigService config(dir.Path());
    int updates = 0;
    config.OnUpdated().Subscribe([&] { ++updates; });

    EXPECT_FALSE(config.Reload());
    EXPECT_EQ(updates, 0) << "nothing arrived";

    Write(R"({"debug_v": "1.4"})");
    EXPECT_TRUE(config.Reload());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(config.GetString("debug_v", "999.9"), "1.4");

    // Replacing one good configuration with another also counts as an update, though the service
    // was ready before and after.
    Write(R"({"debug_v": "2.0"})");
    config.Reload();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(config.GetString("debug_v", "999.9"), "2.0");

    Write("{ broken");
    LogCapture log;
    EXPECT_FALSE(config.Reload());
    EXPECT_EQ(updates, 3) << "listeners must learn that the values they read are gone";
    EXPECT_EQ(config.GetString("debug_v", "999.9"), "999.9");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "remote_config.json"));

    config.Reload();
    EXPECT_EQ(updates, 3) << "still broken: nothing changed";
}

TEST(LocalRemoteConfigInMemory, SetValuesMakesItReadyAndRaisesUpdated) {
    LocalRemoteConfigService config({});
    int updates = 0;
    config.OnUpdated().Subscribe([&] { ++updates; });
    // With no directory and no values yet there is nothing to load, so Reload() answers false and
    // raises nothing. After SetValues() the same call answers true.
    EXPECT_FALSE(config.Reload());
    EXPECT_EQ(updates, 0);

    config.SetValues({{"debug_v", "0.1"}});
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(config.IsReady());
    EXPECT_TRUE(config.Reload()) << "without a file a reload keeps what arrived";
    EXPECT_EQ(config.GetString("debug_v", "999.9"), "0.1");
}

}  // namespace
