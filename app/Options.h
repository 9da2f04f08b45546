#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Log.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::optional<int> runs;  // headless: this many runs in a row, menus included
    uint64_t seed = 1;
    std::filesystem::path saveDir;
    std::filesystem::path dataDir;
    bool saveDirGiven = false;  // false: the folders are the defaults, which messages say
    bool dataDirGiven = false;
    engine::LogLevel logLevel = engine::LogLevel::Warning;
    std::filesystem::path screenshot;
    std::filesystem::path replay;  // --replay FILE: play this recorded run back
    std::filesystem::path record;  // --record FILE: the run's replay goes here
};

// An option that takes a value, and what it expects in the words of the messages.
struct OptionText {
    const char* name;
    const char* expected;
};

// What the options both commands take expect, in the words of the messages.
inline constexpr const char* c_RunsExpected = "a whole number of runs from 1 to 100000";
inline constexpr const char* c_SeedExpected = "a whole number from 0 to 18446744073709551615";
inline constexpr const char* c_DataDirExpected =
    "the folder that holds the game's data files (stages.json and the others)";
inline constexpr const char* c_LogLevelExpected = "error, warning or info";

// A refusal of the command-line parser (`what`) in the words of ours: "--frames needs a value: ..."
// for a value option of `options` left without one, else the parser's text and where help is.
std::string DescribeParseError(const std::string& what, std::span<const OptionText> options, const std::string& command);

// A whole number from `low` to `high` written in plain digits; otherwise none, with what is wrong
// with the text in `problem`, in the words of a message ("\"abc\" is not a number").
std::optional<uint64_t> ReadWholeNumber(const std::string& text, uint64_t low, uint64_t high, std::string& problem);

// Reads the command line into `options` and touches nothing else. On a bad value prints one line
// to `errors` that names the option, the value and what is expected, and answers the exit code to
// use (2); answers 0 when --help or --version was printed to `out`; nullopt to go on.
std::optional<int> ReadOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                               std::ostream& errors);

// Makes sure the save folder can be used, the data folder is there and a screenshot can be
// written. One line on `errors` (naming the option, or the default and the option that changes
// it) and 2 otherwise.
std::optional<int> CheckPlaces(Options& options, std::ostream& errors);

// ReadOptions, then CheckPlaces, on the standard streams.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

// The XDG data directory of the game: $XDG_DATA_HOME/douse, else ~/.local/share/douse.
std::filesystem::path DefaultSaveDirectory();

// The data files' folder beside the program, as the build and the install lay them out:
// <folder of the executable>/../share/douse. Empty when the program can't tell where it is.
std::filesystem::path DefaultDataDirectory();

// Makes sure the directory exists and can be written; false with a reason otherwise. Folders it
// makes are for the player alone (0700); an existing one is left as it is unless `keepPrivate`,
// which takes the rights of others away (for the game's own default folder).
bool PrepareDirectory(const std::filesystem::path& dir, bool keepPrivate, std::string& reason);

}  // namespace app
