#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<int> frames;
    uint64_t seed = 1;
    std::filesystem::path saveDir;
    std::filesystem::path dataDir;
    engine::LogLevel logLevel = engine::LogLevel::Warning;
    std::filesystem::path screenshot;
};

// Parses the command line. On a bad value prints one line naming the option to standard error
// and answers the exit code to use (2); answers 0 when --help was shown; nullopt to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

// The XDG data directory of the game: $XDG_DATA_HOME/douse, else ~/.local/share/douse.
std::filesystem::path DefaultSaveDirectory();

// Makes sure the directory exists and can be written; false with a reason otherwise.
bool PrepareDirectory(const std::filesystem::path& dir, std::string& reason);

}  // namespace app
