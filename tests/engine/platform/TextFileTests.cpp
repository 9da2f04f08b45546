/*
 * Checks how TextFile reads, writes, appends to and sets aside files on a real POSIX file system.
 * Each test works in a TempDirectory of its own: it puts a file, pipe, link or folder there, calls
 * TextFile, then looks at the result, the error text, the bytes left on disk or the permission
 * bits. The refused reads share one parameterized body fed by a table of NotAFile rows, while the
 * other tests stand alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/TextFile.h"
#include "tests/engine/platform/TempDirectory.h"

using engine::TextFile;
using engine::testing::MakePipe;
using engine::testing::ModeOf;
using engine::testing::ReadText;
using engine::testing::TempDirectory;
using engine::testing::UmaskScope;
using engine::testing::WriteText;
namespace fs = std::filesystem;

namespace {

// What sits where a stored file should be, for the reads that must refuse it without waiting.
struct NotAFile {
    const char* name;
    // Only a part of the expected error; the test looks for the path in the same message
    // separately.
    const char* problem;
    // Answers whether the thing could be set up, so a failed mkfifo or symlink stops the test
    // before the read.
    bool (*make)(const fs::path& path);
    bool regular = false;  // a regular file refused for its size
};

// googletest prints a failing parameter through this instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const NotAFile& c) { return out << c.name; }

class TextFileReadRefusal : public ::testing::TestWithParam<NotAFile> {};

TEST_P(TextFileReadRefusal, IsReportedWithoutWaitingOrReadingIt) {
    TempDirectory dir;
    const fs::path path = dir / "settings.json";
    ASSERT_TRUE(GetParam().make(path));
    // A refused read must leave the caller's string alone, so it starts with text that a cleared
    // or partly filled result would not match.
    std::string content = "untouched", error;
    EXPECT_FALSE(TextFile::Read(path, content, error));
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_EQ(content, "untouched");
    // A file that is too large is still a regular file, so the answer is false for it; a link to
    // nothing does count as something else.
    EXPECT_EQ(TextFile::IsSomethingElse(path), !GetParam().regular);
}

INSTANTIATE_TEST_SUITE_P(
    Things, TextFileReadRefusal,
    ::testing::Values(
        NotAFile{"APipe", "is not a regular file", [](const fs::path& p) { return MakePipe(p); }},
        NotAFile{"ALinkToDevZero", "is not a regular file",
                 [](const fs::path& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
        NotAFile{"AFolder", "is not a regular file", [](const fs::path& p) { return fs::create_directory(p); }},
        NotAFile{"ALinkToNothing", "can't open", [](const fs::path& p) { return ::symlink("missing", p.c_str()) == 0; }},
        NotAFile{"ALargerFile", "is larger than 8388608 bytes",
                 [](const fs::path& p) {
                     // One byte over the limit is the smallest size to be refused; the test after
                     // this table covers the limit itself.
                     WriteText(p, std::string(TextFile::c_MaxReadBytes + 1, ' '));
                     return true;
                 },
                 true}),
    [](const ::testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.name); });

TEST(TextFile, AFileOfTheLargestSizeIsReadWhole) {
    TempDirectory dir;
    const std::string text(TextFile::c_MaxReadBytes, 'x');
    WriteText(dir / "big", text);
    std::string content, error;
    ASSERT_TRUE(TextFile::Read(dir / "big", content, error)) << error;
    EXPECT_EQ(content.size(), text.size());
}

TEST(TextFile, WhatIsWrittenIsForTheOwnerAloneWhateverTheUmask) {
    TempDirectory dir;
    // With a umask of 0 the mode asked for at creation is the one on disk: a file created with
    // 0666 would show as 0666 here, where a umask of 022 would trim it to 0644.
    UmaskScope open(0);
    std::string error;
    ASSERT_TRUE(TextFile::WriteAtomically(dir / "made" / "below" / "settings.json", "{}", error)) << error;
    ASSERT_TRUE(TextFile::Append(dir / "logs" / "analytics.jsonl", "{}\n", error)) << error;
    EXPECT_EQ(ModeOf(dir / "made"), 0700u);
    EXPECT_EQ(ModeOf(dir / "made" / "below"), 0700u);
    EXPECT_EQ(ModeOf(dir / "made" / "below" / "settings.json"), 0600u);
    EXPECT_EQ(ModeOf(dir / "logs"), 0700u);
    EXPECT_EQ(ModeOf(dir / "logs" / "analytics.jsonl"), 0600u);
}

TEST(TextFile, AnOlderFileReadableByAllIsMadePrivate) {
    TempDirectory dir;
    WriteText(dir / "analytics.jsonl", "");
    WriteText(dir / "device_id", "");
    // Set explicitly, because the mode WriteText leaves depends on the umask the tests run under.
    fs::permissions(dir / "analytics.jsonl", fs::perms(0644));
    fs::permissions(dir / "device_id", fs::perms(0644));
    std::string error;
    ASSERT_TRUE(TextFile::Append(dir / "analytics.jsonl", "{}\n", error)) << error;
    TextFile::KeepPrivate(dir / "device_id");
    EXPECT_EQ(ModeOf(dir / "analytics.jsonl"), 0600u);
    EXPECT_EQ(ModeOf(dir / "device_id"), 0600u);
}

TEST(TextFile, WhatAKilledSaveLeftInPlaceOfTheTemporaryFileIsReplaced) {
    TempDirectory dir;
    const fs::path path = dir / "settings.json";
    fs::path temp = path;
    // This has to be the very name WriteAtomically uses for its temporary file, otherwise the pipe
    // is not in its way and the test proves nothing.
    temp += ".tmp";
    ASSERT_TRUE(MakePipe(temp));  // a pipe would hold an open for writing until someone reads it
    std::string error;
    ASSERT_TRUE(TextFile::WriteAtomically(path, "new", error)) << error;
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_FALSE(fs::exists(temp));
}

TEST(TextFile, AppendRefusesAPipeWithoutWaitingForAReader) {
    TempDirectory dir;
    ASSERT_TRUE(MakePipe(dir / "analytics.jsonl"));
    std::string error;
    // Nobody ever reads this pipe, so a blocking open would hang the run here rather than fail.
    EXPECT_FALSE(TextFile::Append(dir / "analytics.jsonl", "{}\n", error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
}

TEST(TextFile, ABrokenFileIsSetAsideUnderANameOfItsOwnAndKeptPrivate) {
    TempDirectory dir;
    const fs::path path = dir / "notifications.json";
    WriteText(path, "first");
    fs::permissions(path, fs::perms(0644));
    std::string error;
    const fs::path first = TextFile::SetAside(path, error);
    // The path is free again after the first SetAside, so a second broken file can turn up there;
    // it must not replace the first one's copy.
    WriteText(path, "second");
    const fs::path second = TextFile::SetAside(path, error);
    ASSERT_FALSE(first.empty()) << error;
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(first, second);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the name open.
    EXPECT_EQ(first.filename().string().rfind("notifications.json.corrupt-", 0), 0u) << first;
    EXPECT_EQ(ReadText(first), "first");
    EXPECT_EQ(ReadText(second), "second");
    EXPECT_EQ(ModeOf(first), 0600u);
    EXPECT_FALSE(fs::exists(path));
}

TEST(TextFile, EndsInsideLineSeesACutLastLine) {
    TempDirectory dir;
    WriteText(dir / "whole", "a\nb\n");
    WriteText(dir / "cut", "a\nb");
    WriteText(dir / "empty", "");
    ASSERT_TRUE(MakePipe(dir / "pipe"));
    EXPECT_FALSE(TextFile::EndsInsideLine(dir / "whole"));
    EXPECT_TRUE(TextFile::EndsInsideLine(dir / "cut"));
    // No last line exists to be cut in an empty or missing file, and a pipe must answer false
    // without blocking.
    EXPECT_FALSE(TextFile::EndsInsideLine(dir / "empty"));
    EXPECT_FALSE(TextFile::EndsInsideLine(dir / "pipe"));
    EXPECT_FALSE(TextFile::EndsInsideLine(dir / "missing"));
}

}  // namespace
