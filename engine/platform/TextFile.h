#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Whole text files of the save directory. WriteAtomically writes a temporary file beside the
// target, flushes it to the disk and renames it over the old one, so a process killed at any
// moment leaves the old or the new content, never a mix. Append adds to the end with one write,
// for logs of records where a lost last line is acceptable.
// Each answers false with the reason in `error` when it fails; the old file is left as it was.
class TextFile {
public:
    static bool Read(const std::filesystem::path& path, std::string& content, std::string& error);
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);
    static bool Append(const std::filesystem::path& path, std::string_view content, std::string& error);
};

}  // namespace engine
