#include "app/Options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

namespace app {

std::filesystem::path DefaultSaveDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "douse";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "douse";
    return std::filesystem::current_path() / "douse-data";
}

bool PrepareDirectory(const std::filesystem::path& dir, std::string& reason) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        reason = "not a directory";
        return false;
    }
    if (::access(dir.c_str(), W_OK) != 0) {
        reason = "not writable";
        return false;
    }
    return true;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Douse: steer a firefighter, douse the fire monsters"};
    std::string saveDir, dataDir, logLevel = "warning", screenshot;
    int frames = 0;
    cli.add_flag("--headless", options.headless, "Run without a window (an autopilot plays)");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--save-dir", saveDir, "Where stored settings and service files go");
    cli.add_option("--data-dir", dataDir, "Where the data files (assets) are");
    cli.add_option("--log-level", logLevel, "error, warning or info")->check(CLI::IsMember({"error", "warning", "info"}));
    cli.add_option("--screenshot", screenshot, "Render in a window and write the last frame as PNG");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "douse: " << e.what() << "\n";
        return 2;
    }
    if (*framesOption) options.frames = frames;
    engine::Log::ParseLevel(logLevel, options.logLevel);
    options.saveDir = saveDir.empty() ? DefaultSaveDirectory() : std::filesystem::path(saveDir);
    options.dataDir = dataDir.empty() ? std::filesystem::path(DOUSE_ASSETS_DIR) : std::filesystem::path(dataDir);
    options.screenshot = screenshot;
    std::string reason;
    if (!PrepareDirectory(options.saveDir, reason)) {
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
