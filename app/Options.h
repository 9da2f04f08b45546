#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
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

// Reads the command line into `options` and touches nothing else. On a bad value prints one line
// naming the option to `errors` and answers the exit code to use (2); answers 0 when --help was
// printed to `out`; nullopt to go on.
std::optional<int> ReadOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                               std::ostream& errors);

// ReadOptions on the standard streams, then makes sure the save directory can be used and the
// data directory exists (one line naming the option and 2 otherwise).
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

// The XDG data directory of the game: $XDG_DATA_HOME/douse, else ~/.local/share/douse.
std::filesystem::path DefaultSaveDirectory();

// Makes sure the directory exists and can be written; false with a reason otherwise. Folders it
// makes are for the player alone (0700); an existing one is left as it is unless `keepPrivate`,
// which takes the rights of others away (for the game's own default folder).
bool PrepareDirectory(const std::filesystem::path& dir, bool keepPrivate, std::string& reason);

}  // namespace app
