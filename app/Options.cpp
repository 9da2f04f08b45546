#include "app/Options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <iostream>

#include "engine/platform/TextFile.h"

namespace app {

namespace {

// A whole number from 0 to the largest 64-bit one, in decimal digits and nothing else.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [rest, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() < '0' || text.front() > '9' || ec != std::errc() || rest != end) return std::nullopt;
    return value;
}

}  // namespace

std::filesystem::path DefaultSaveDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "douse";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "douse";
    return std::filesystem::current_path() / "douse-data";
}

bool PrepareDirectory(const std::filesystem::path& dir, bool keepPrivate, std::string& reason) {
    if (!engine::TextFile::MakeFolders(dir, reason)) return false;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        reason = "not a directory";
        return false;
    }
    if (::access(dir.c_str(), W_OK) != 0) {
        reason = "not writable";
        return false;
    }
    // the device identifier and the analytics are nobody else's business
    struct stat info {};
    if (keepPrivate && ::stat(dir.c_str(), &info) == 0 && info.st_uid == ::getuid() && (info.st_mode & 077))
        ::chmod(dir.c_str(), info.st_mode & 0700);
    return true;
}

std::optional<int> ReadOptions(int argc, const char* const* argv, Options& options, std::ostream& out,
                               std::ostream& errors) {
    CLI::App cli{"Douse: steer a firefighter, douse the fire monsters"};
    std::string seed, saveDir, dataDir, logLevel = "warning", screenshot;
    int frames = 0;
    cli.add_flag("--headless", options.headless, "Run without a window (an autopilot plays)");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the random source (0 to 18446744073709551615)")->type_name("UINT");
    auto* saveDirOption = cli.add_option("--save-dir", saveDir, "Where stored settings and service files go");
    auto* dataDirOption = cli.add_option("--data-dir", dataDir, "Where the data files (assets) are");
    cli.add_option("--log-level", logLevel, "error, warning or info")->check(CLI::IsMember({"error", "warning", "info"}));
    auto* screenshotOption = cli.add_option("--screenshot", screenshot, "Render in a window and write the last frame as PNG");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        errors << "douse: " << e.what() << "\n";
        return 2;
    }
    if (*seedOption) {
        const auto parsed = ParseSeed(seed);
        if (!parsed) {
            errors << "douse: --seed: \"" << seed << "\" is not a whole number from 0 to 18446744073709551615\n";
            return 2;
        }
        options.seed = *parsed;
    }
    // an empty name is a mistake, not a wish for the default
    for (auto [option, value, what] : {std::tuple{saveDirOption, &saveDir, "folder"}, std::tuple{dataDirOption, &dataDir, "folder"},
                                       std::tuple{screenshotOption, &screenshot, "file"}}) {
        if (*option && value->empty()) {
            errors << "douse: " << option->get_name() << ": the " << what << " name is empty\n";
            return 2;
        }
    }
    if (*framesOption) options.frames = frames;
    engine::Log::ParseLevel(logLevel, options.logLevel);
    options.saveDir = saveDir.empty() ? DefaultSaveDirectory() : std::filesystem::path(saveDir);
    options.dataDir = dataDir.empty() ? std::filesystem::path(DOUSE_ASSETS_DIR) : std::filesystem::path(dataDir);
    options.screenshot = screenshot;
    return std::nullopt;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    if (auto exitCode = ReadOptions(argc, argv, options, std::cout, std::cerr)) return exitCode;
    std::string reason;
    if (!PrepareDirectory(options.saveDir, options.saveDir == DefaultSaveDirectory(), reason)) {
        std::cerr << "douse: --save-dir: can't use " << options.saveDir.string() << ": " << reason << "\n";
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(options.dataDir, ec)) {
        std::cerr << "douse: --data-dir: " << options.dataDir.string() << " is not a directory\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
