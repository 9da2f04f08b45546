#pragma once

#include <stdlib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

// What the fuzz targets share: a private scratch folder for the files they hand to the readers
// (in memory when the machine has /dev/shm), and a check that stops the run when a reader breaks
// a promise (libFuzzer keeps the input as a crash).
namespace fuzz {

inline std::filesystem::path MakeScratchFolder(const char* name) {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string("douse-fuzz-") + name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

// Empties `folder` (what the last input left there: copies kept aside, temporary files).
inline void Clear(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// The start of a target that hands the input to a reader as a file: the engine log down to its
// errors, and the target's scratch folder.
inline std::filesystem::path StartFileTarget(const char* name) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    return MakeScratchFolder(name);
}

// The input as the only file `name` of `folder`.
inline std::filesystem::path PutInput(const std::filesystem::path& folder, const char* name, const uint8_t* data, size_t size) {
    Clear(folder);
    WriteFile(folder / name, Text(data, size));
    return folder / name;
}

// A wall clock that stands still, so a run of an input does not depend on the day.
inline std::chrono::system_clock::time_point FixedNow() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000000));
}

// Stops the run with `what` when `condition` is false.
inline void Expect(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
