/*
 * Turns the command line into an Options in two stages that ParseOptions runs in order.
 * ReadOptions lets CLI11 split the arguments into strings, then checks values and combinations
 * itself. CheckPlaces looks at the folders those options name and may create the save folder.
 * Either stage answers nullopt to go on or an exit code to stop with, and refusals go through
 * Refuse: one line on the error stream and code 2.
 */
#include "app/Options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "engine/platform/TextFile.h"

namespace app {

namespace {

// What each option expects, in the words of the messages.
constexpr const char* c_FramesExpected = "a whole number of frames from 1 to 2147483647";
constexpr const char* c_SaveDirExpected = "a folder the game can write to";
constexpr const char* c_ScreenshotExpected = "the name of a PNG file to write, in a folder that exists";
constexpr const char* c_ReplayExpected = "a replay file the game recorded";
constexpr const char* c_RecordExpected = "the name of a replay file to write, in a folder that exists";

// DescribeParseError looks names up here; a value option left out of this table would get the
// parser's own wording when its value is missing.
constexpr OptionText c_ValueOptions[] = {
    {"--frames", c_FramesExpected},     {"--seed", c_SeedExpected},
    {"--save-dir", c_SaveDirExpected},  {"--data-dir", c_DataDirExpected},
    {"--log-level", c_LogLevelExpected}, {"--screenshot", c_ScreenshotExpected},
    {"--runs", c_RunsExpected},
    {"--replay", c_ReplayExpected},     {"--record", c_RecordExpected},
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Empty text answers false, which the callers count on to turn down a lone "-" or an exponent with
// nothing after the "e".
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Written like a number, but not as plain digits: "2.5", "1e3", "+3", "-0.5".
bool LooksLikeANumber(std::string_view text) {
    // For "-2.5e3" the sign goes first, "3" is split off as the power, and "2.5" leaves "2" and
    // "5"; all three are digits, so it passes.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const auto exponent = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, exponent);
    if (exponent != std::string_view::npos) {
        std::string_view power = text.substr(exponent + 1);
        if (!power.empty() && (power.front() == '+' || power.front() == '-')) power.remove_prefix(1);
        if (!AllDigits(power)) return false;
    }
    const auto point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    // One side of the point may be missing, as in ".5" or "5.", but not both, so "." and "e5" are
    // not numbers.
    if (whole.empty() && fraction.empty()) return false;
    return (whole.empty() || AllDigits(whole)) && (fraction.empty() || AllDigits(fraction));
}

// Answers the exit code so that a failed check can print and stop in one return statement. The
// line comes without prefix or line break.
std::optional<int> Refuse(std::ostream& errors, const std::string& line) {
    errors << "douse: " << line << "\n";
    return 2;
}

// CLI11's own refusals (a missing value, an unknown option) in the words of ours.
std::string DescribeParseError(const CLI::ParseError& error) {
    return DescribeParseError(error.what(), c_ValueOptions, "douse");
}

std::filesystem::path ProgramDirectory() {
    std::error_code ec;
    // Linux keeps a link to the running executable here. If it can't be read, ec is set instead of
    // an exception thrown, and the answer is an empty path.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : program.parent_path();
}

}  // namespace

std::string DescribeParseError(const std::string& what, std::span<const OptionText> options, const std::string& command) {
    for (const OptionText& option : options) {
        const std::string name = option.name;
        // rfind from position 0 is a starts-with test. The ":" or space after the name keeps an
        // option from matching a longer name that begins the same way.
        if (what.rfind(name + ":", 0) == 0 || what.rfind(name + " ", 0) == 0)
            return name + " needs a value: " + option.expected;
    }
    return what + "; see " + command + " --help";
}

std::optional<uint64_t> ReadWholeNumber(const std::string& text, uint64_t low, uint64_t high, std::string& problem) {
    if (text.empty()) {
        problem = "the value is empty";
        return std::nullopt;
    }
    // "-5" is a proper whole number that no unsigned range holds, so it is reported as out of
    // range. "-0.5" and a lone "-" fail AllDigits and fall through to the next check.
    const bool negative = text.front() == '-' && AllDigits(std::string_view(text).substr(1));
    if (negative) {
        problem = Quoted(text) + " is out of range";
        return std::nullopt;
    }
    if (!AllDigits(text)) {
        problem = Quoted(text) + (LooksLikeANumber(text) ? " is not a whole number in plain digits" : " is not a number");
        return std::nullopt;
    }
    uint64_t value = 0;
    const auto [rest, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // 18446744073709551616 does not fit in 64 bits: from_chars reports that in ec and leaves value
    // at 0, which a range starting at 0 would accept. So ec must be tested as well as the bounds.
    if (ec != std::errc() || rest != text.data() + text.size() || value < low || value > high) {
        problem = Quoted(text) + " is out of range";
        return std::nullopt;
    }
    return value;
}

std::filesystem::path DefaultSaveDirectory() {
    // A variable set to nothing counts as unset. Without either variable the folder lies under the
    // current directory, so it depends on where the program was started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "douse";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "douse";
    return std::filesystem::current_path() / "douse-data";
}

std::filesystem::path DefaultDataDirectory() {
    const std::filesystem::path program = ProgramDirectory();
    if (program.empty()) return {};
    return (program / DOUSE_DATA_DIR_FROM_PROGRAM).lexically_normal();
}

bool PrepareDirectory(const std::filesystem::path& dir, bool keepPrivate, std::string& reason) {
    if (!engine::TextFile::MakeFolders(dir, reason)) return false;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        reason = "not a directory";
        return false;
    }
    // Asks the system instead of reading the mode bits, so a read-only file system is caught too.
    if (::access(dir.c_str(), W_OK) != 0) {
        reason = "not writable";
        return false;
    }
    // the device identifier and the analytics are nobody else's business
    struct stat info {};
    // For mode 0755, 0755 & 077 is 055, so the folder is narrowed to 0700; one already at 0700 is
    // not touched. Another user's folder is left alone, and a failing stat or chmod does not make
    // the folder unusable.
    if (keepPrivate && ::stat(dir.c_str(), &info) == 0 && info.st_uid == ::getuid() && (info.st_mode & 077))
        ::chmod(dir.c_str(), info.st_mode & 0700);
    return true;
}

std::optional<int> ReadOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                               std::ostream& errors) {
    CLI::App cli{"Douse: steer a firefighter, douse the fire monsters"};
    cli.footer("douse balance --help: play many seeded runs of a stage and write a report of them");
    // Unknown arguments are collected instead of refused by the parser, so that the check on
    // remaining() below can word the message.
    cli.allow_extras();
    // Values land in strings so that the checks after parsing see the text as typed and can quote
    // it. logLevel starts as "warning" because it is parsed whether or not the option was given.
    std::string frames, seed, saveDir, dataDir, logLevel = "warning", screenshot;
    std::string runs;
    bool version = false;
    cli.add_flag("--headless", options.headless, "Run without a window (an autopilot plays one run)");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames (1 to 2147483647)")->type_name("N");
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the random source (0 to 18446744073709551615)")->type_name("S");
    auto* saveDirOption =
        cli.add_option("--save-dir", saveDir, "Where the stored settings and service files go (default: " +
                                                  DefaultSaveDirectory().string() + ")")->type_name("DIR");
    auto* dataDirOption =
        cli.add_option("--data-dir", dataDir, "Where the data files are (default: " + DefaultDataDirectory().string() + ")")
            ->type_name("DIR");
    auto* logLevelOption = cli.add_option("--log-level", logLevel, "error, warning or info (default: warning)")->type_name("LEVEL");
    auto* screenshotOption =
        cli.add_option("--screenshot", screenshot, "Render in a window and write the last frame as PNG")->type_name("FILE");
    std::string replay, record;
    auto* replayOption =
        cli.add_option("--replay", replay, "Play a recorded run back (in the window, or with --headless without one)")
            ->type_name("FILE");
    auto* recordOption =
        cli.add_option("--record", record, "Write the run's replay to FILE (a window keeps the last ten runs in the save "
                                           "folder's replays otherwise)")->type_name("FILE");
    cli.add_flag("--version", version, "Print the version and stop");
    auto* runsOption =
        cli.add_option("--runs", runs, "With --headless: play N runs in a row from the menu (1 to 100000)")->type_name("N");
    // A repeated option keeps its last value: "--seed 1 --seed 2" gives 2, and the earlier value
    // is not checked.
    for (CLI::Option* option : {framesOption, seedOption, saveDirOption, dataDirOption, logLevelOption, screenshotOption,
                                replayOption, recordOption, runsOption})
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    try {
        // CallForHelp derives from ParseError, so its catch must come first, or --help would end
        // as a refusal.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        return Refuse(errors, DescribeParseError(e));
    }
    if (const auto extras = cli.remaining(); !extras.empty()) {
        const std::string& extra = extras.front();
        if (extra.size() > 1 && extra.front() == '-')
            return Refuse(errors, extra + " is not an option of douse; see douse --help");
        return Refuse(errors, Quoted(extra) + " is not an option; douse takes options only (see douse --help)");
    }
    // Sits after the check for leftovers but before the values: "--version --frames abc" prints
    // the version, while "--version abc" is refused.
    if (version) {
        out << "douse " << DOUSE_VERSION << "\n";
        return 0;
    }

    std::string problem;
    if (*framesOption) {
        // The limit of int keeps the cast below lossless. The bounds are also spelled out in
        // c_FramesExpected and the help text, which must change with them.
        const auto value = ReadWholeNumber(frames, 1, std::numeric_limits<int>::max(), problem);
        if (!value) return Refuse(errors, std::string("--frames: ") + problem + "; expected " + c_FramesExpected);
        options.frames = static_cast<int>(*value);
    }
    if (*runsOption) {
        const auto value = ReadWholeNumber(runs, 1, 100000, problem);
        if (!value) return Refuse(errors, std::string("--runs: ") + problem + "; expected " + c_RunsExpected);
        if (!options.headless) return Refuse(errors, "--runs plays without a window; it goes with --headless");
        options.runs = static_cast<int>(*value);
    }
    if (*seedOption) {
        const auto value = ReadWholeNumber(seed, 0, std::numeric_limits<uint64_t>::max(), problem);
        if (!value) return Refuse(errors, std::string("--seed: ") + problem + "; expected " + c_SeedExpected);
        options.seed = *value;
    }
    if (!engine::Log::ParseLevel(logLevel, options.logLevel))
        return Refuse(errors, "--log-level: " + Quoted(logLevel) + " is not a log level; expected " + c_LogLevelExpected);
    // an empty name is a mistake, not a wish for the default
    for (const auto& [option, value, expected] :
         {std::tuple{saveDirOption, &saveDir, c_SaveDirExpected}, std::tuple{dataDirOption, &dataDir, c_DataDirExpected},
          std::tuple{screenshotOption, &screenshot, c_ScreenshotExpected}, std::tuple{replayOption, &replay, c_ReplayExpected},
          std::tuple{recordOption, &record, c_RecordExpected}}) {
        // Past this loop an empty path means the option was not given. CheckPlaces relies on that
        // when it tests replay, screenshot and record with empty().
        if (*option && value->empty()) return Refuse(errors, option->get_name() + ": the name is empty; expected " + expected);
    }
    if (options.headless && *screenshotOption)
        return Refuse(errors, "--screenshot draws in a window; it can't go with --headless");
    if (*replayOption) {
        if (*recordOption) return Refuse(errors, "--record can't go with --replay: a replay is played, not recorded again");
        if (*seedOption) return Refuse(errors, "--seed can't go with --replay: the replay carries the run's own");
        if (*screenshotOption) return Refuse(errors, "--screenshot can't go with --replay");
        if (*runsOption) return Refuse(errors, "--runs can't go with --replay: a replay holds one run");
    }
    if (*runsOption && *recordOption) return Refuse(errors, "--record can't go with --runs: a replay holds one run");

    // The paths are filled in once the checks have passed, but headless, frames, runs, seed and
    // logLevel may already be set when a refusal is answered. Use options only after nullopt.
    options.saveDirGiven = saveDirOption->count() > 0;
    options.dataDirGiven = dataDirOption->count() > 0;
    options.saveDir = options.saveDirGiven ? std::filesystem::path(saveDir) : DefaultSaveDirectory();
    options.dataDir = options.dataDirGiven ? std::filesystem::path(dataDir) : DefaultDataDirectory();
    options.screenshot = screenshot;
    options.replay = replay;
    options.record = record;
    return std::nullopt;
}

// The save folder is handled first, so it may already have been made when a later check refuses.
// Rights are narrowed only on the default folder, not on one the player named.
std::optional<int> CheckPlaces(Options& options, std::ostream& errors) {
    std::string reason;
    // a replay carries what its run started from and leaves the save folder as it is
    if (options.replay.empty() && !PrepareDirectory(options.saveDir, !options.saveDirGiven, reason)) {
        if (options.saveDirGiven)
            return Refuse(errors, "--save-dir: can't use " + Quoted(options.saveDir.string()) + ": " + reason +
                                      "; expected " + c_SaveDirExpected);
        return Refuse(errors, "the default save folder " + Quoted(options.saveDir.string()) + " can't be used: " + reason +
                                  "; give another with --save-dir DIR");
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(options.dataDir, ec)) {
        if (options.dataDirGiven)
            return Refuse(errors, "--data-dir: " + Quoted(options.dataDir.string()) + " is not a folder; expected " +
                                      c_DataDirExpected);
        const std::string where = options.dataDir.empty() ? std::string("the program can't tell where it is")
                                                          : Quoted(options.dataDir.string()) + " is not a folder";
        return Refuse(errors, "the game's data files are not beside the program (" + where +
                                  "); give their folder with --data-dir DIR");
    }
    if (!options.screenshot.empty()) {
        // A bare "shot.png" has no parent path, and an empty path would fail the folder test, so
        // "." stands in for it. Only the folder is checked, not whether the file itself can be
        // written.
        const std::filesystem::path folder = options.screenshot.has_parent_path() ? options.screenshot.parent_path() : ".";
        if (!std::filesystem::is_directory(folder, ec))
            return Refuse(errors, "--screenshot: can't write " + Quoted(options.screenshot.string()) + ": " +
                                      Quoted(folder.string()) + " is not a folder; expected " + c_ScreenshotExpected);
    }
    if (!options.record.empty()) {
        const std::filesystem::path folder = options.record.has_parent_path() ? options.record.parent_path() : ".";
        if (!std::filesystem::is_directory(folder, ec))
            return Refuse(errors, "--record: can't write " + Quoted(options.record.string()) + ": " + Quoted(folder.string()) +
                                      " is not a folder; expected " + c_RecordExpected);
    }
    return std::nullopt;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    // Tests whether a code is held, not whether it is non-zero: the 0 after --help also stops
    // here, before CheckPlaces can make a folder.
    if (auto exitCode = ReadOptions(argc, argv, options, std::cout, std::cerr)) return exitCode;
    return CheckPlaces(options, std::cerr);
}

}  // namespace app
