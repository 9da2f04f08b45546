#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Whole text files of the save directory. WriteAtomically writes a temporary file beside the
// target, flushes it to the disk and renames it over the old one, so a process killed at any
// moment leaves the old or the new content, never a mix. Append adds to the end with one write,
// for logs of records where a lost last line is acceptable.
// Each answers false with the reason in `error` when it fails; the old file is left as it was.
// What is written is for the player's account only: files are made readable and writable by
// their owner alone (0600), and folders made on the way likewise (0700).
class TextFile {
public:
    // More than any file of the game holds by far; a larger one is refused rather than read.
    static constexpr size_t c_MaxReadBytes = 8u << 20;

    // Reads a regular file of at most `maxBytes`; anything else (a folder, a pipe, a device, a
    // larger file) is refused without waiting on it or reading it.
    static bool Read(const std::filesystem::path& path, std::string& content, std::string& error,
                     size_t maxBytes = c_MaxReadBytes);
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);
    // Refuses to append to anything but a regular file.
    static bool Append(const std::filesystem::path& path, std::string_view content, std::string& error);

    // Makes every missing folder on the way to `dir`, for the owner alone (0700); false with the
    // reason when one can't be made.
    static bool MakeFolders(const std::filesystem::path& dir, std::string& error);

    // True when something that is not a regular file (after links) sits at `path`.
    static bool IsSomethingElse(const std::filesystem::path& path);
    // True when the regular file at `path` is not empty and does not end with a line break.
    static bool EndsInsideLine(const std::filesystem::path& path);

    // Keeps a broken stored file for the player or a developer to look at: renames it to
    // "<name>.corrupt-<seconds since 1970>" (with "-2", "-3"... when that name is taken, so a
    // copy kept earlier is never replaced) and answers the new path, or an empty path with the
    // reason in `error` when it could not be moved.
    static std::filesystem::path SetAside(const std::filesystem::path& path, std::string& error);

    // Takes read and write rights away from everyone but the owner, for files an older build
    // made readable by all. A link is left as it is.
    static void KeepPrivate(const std::filesystem::path& path);
};

}  // namespace engine
