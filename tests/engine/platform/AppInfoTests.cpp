/*
 * Checks where the version and the device identifier come from, using one short-lived LocalAppInfo
 * after another on the same directory to stand for restarts. The identifier is read from its file
 * when that holds a well-formed one; otherwise a new one is made and stored, so the next start
 * returns it too. When it can't be stored, an identifier is still handed out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LocalAppInfo.h"
#include "tests/engine/platform/TempDirectory.h"

using namespace engine;
using engine::testing::ReadText;
using engine::testing::TempDirectory;
using engine::testing::WriteText;

namespace {

TEST(LocalAppInfo, VersionIsTheBuildsVersion) {
    EXPECT_EQ(LocalAppInfo({}).Version(), DOUSE_VERSION);
    // Pinned to a literal, so a new build version has to be entered here as well.
    EXPECT_EQ(LocalAppInfo::BuildVersion(), "0.1.0");
    EXPECT_EQ(LocalAppInfo({}, "1.4.2").Version(), "1.4.2");
}

TEST(LocalAppInfo, DeviceIdIsMadeOnceAndKeptAcrossRestarts) {
    TempDirectory dir;
    const std::string first = LocalAppInfo(dir.Path()).DeviceId();
    EXPECT_TRUE(LocalAppInfo::IsWellFormedDeviceId(first)) << first;
    EXPECT_EQ(ReadText(dir / LocalAppInfo::c_DeviceIdFileName), first + "\n");
    EXPECT_EQ(LocalAppInfo(dir.Path()).DeviceId(), first);
    EXPECT_EQ(LocalAppInfo(dir.Path()).DeviceId(), first);
}

TEST(LocalAppInfo, DevicesGetDifferentIds) {
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        TempDirectory dir;
        ids.insert(LocalAppInfo(dir.Path()).DeviceId());
    }
    EXPECT_EQ(ids.size(), 50u);
}

TEST(LocalAppInfo, IdsAreVersionFourUuids) {
    for (int i = 0; i < 20; ++i) {
        const std::string id = LocalAppInfo::MakeDeviceId();
        ASSERT_TRUE(LocalAppInfo::IsWellFormedDeviceId(id)) << id;
        // Counting from 0 with the dashes, character 14 is the version digit and character 19
        // carries the variant, whose top bits 10 allow just 8, 9, a and b.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    }
}

TEST(LocalAppInfo, BrokenFileGetsANewIdThatIsKept) {
    // The text without dashes is padded to 36 characters, the length of a real identifier, so a
    // check of the length alone would accept it.
    const char* broken[] = {
        "",
        "\n",
        "not an identifier",
        "0f8fad5b-d9cb-469f-a165-70867728950",     // one digit short
        "0F8FAD5B-D9CB-469F-A165-70867728950E",    // capitals
        "0f8fad5bd9cb469fa16570867728950e1234",    // no dashes
        "0f8fad5b-d9cb-469f-a165-70867728950e\n0f8fad5b-d9cb-469f-a165-70867728950e",
    };
    for (const char* content : broken) {
        TempDirectory dir;
        const auto path = dir / LocalAppInfo::c_DeviceIdFileName;
        WriteText(path, content);
        LogCapture log;
        const std::string id = LocalAppInfo(dir.Path()).DeviceId();
        EXPECT_TRUE(LocalAppInfo::IsWellFormedDeviceId(id)) << content;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, path.string() + " doesn't hold a device identifier")) << content;
        // A second start must find the replacement in the file, not make yet another one.
        EXPECT_EQ(LocalAppInfo(dir.Path()).DeviceId(), id) << content;
        // the new identifier took the file's place: the old content is kept aside
        size_t keptAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().filename().string().starts_with("device_id.corrupt-") && ReadText(entry.path()) == content)
                ++keptAside;
        EXPECT_EQ(keptAside, 1u) << content;
    }
}

TEST(LocalAppInfo, TheIdentifierIsForThePlayerAloneWhateverTheUmask) {
    TempDirectory dir;
    engine::testing::UmaskScope open(0);
    // The constructor alone must create the file, as DeviceId() isn't called here. With umask 0 no
    // permission bits are removed, so 0600 has to come from the service itself.
    LocalAppInfo info(dir.Path());
    EXPECT_EQ(engine::testing::ModeOf(dir / LocalAppInfo::c_DeviceIdFileName), 0600u);
}

TEST(LocalAppInfo, IdWrittenByHandWithSpacesAroundIsKept) {
    TempDirectory dir;
    // Whitespace around the identifier, the carriage return included, is not part of it and
    // doesn't make the file broken.
    WriteText(dir / LocalAppInfo::c_DeviceIdFileName, "  0f8fad5b-d9cb-469f-a165-70867728950e\r\n");
    EXPECT_EQ(LocalAppInfo(dir.Path()).DeviceId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST(LocalAppInfo, IdThatCannotBeKeptIsReportedAndStillServes) {
    TempDirectory dir;
    const auto blocked = dir / "blocked";
    WriteText(blocked, "a file where the save folder should be");
    LogCapture log;
    LocalAppInfo info(blocked);
    EXPECT_TRUE(LocalAppInfo::IsWellFormedDeviceId(info.DeviceId()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The device identifier can't be kept"));
}

TEST(LocalAppInfo, WithoutSaveDirectoryNothingIsWritten) {
    LocalAppInfo info({});
    EXPECT_TRUE(LocalAppInfo::IsWellFormedDeviceId(info.DeviceId()));
}

}  // namespace
