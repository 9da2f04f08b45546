// Kills the game again and again while it plays, inside its writes and at random moments between
// them, and checks after every launch that the stored files are whole, that no value went back
// and that the counters one action changes together agree.
//
//   douse_kill_test <douse> [--kills N] [--lanes L] [--frames F] [--seed S]
//
// Each lane is one save folder played by launch after launch of `douse --headless`. Two launches
// in three are killed inside a write: DOUSE_KILL_INSIDE_WRITE names the moment (the game counts
// the moments of its writes and kills itself at that one), and the lane walks through every
// moment of a launch in turn. The third is killed from here with SIGKILL after a random delay.
// The child runs under umask 000, so the save folder and its files must be private by themselves.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/LocalAppInfo.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WriteKillPoint.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Config {
    std::string douse;
    int kills = 200;
    int lanes = 4;
    int frames = 300;
    unsigned seed = 1;
};

enum class Ending { RanToItsEnd, KilledInsideWrite, KilledFromOutside, Failed };

struct Launch {
    Ending ending = Ending::Failed;
    std::string where;  // file and moment of a kill inside a write
    std::string output;
    double seconds = 0.0;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// One launch of the game; killed inside its `moment`-th write moment when given, or from here
// after `delay` seconds when given.
Launch RunOnce(const Config& config, const fs::path& saveDir, const fs::path& scratch, unsigned seed,
               std::optional<long> moment, std::optional<double> delay) {
    const std::string seedText = std::to_string(seed), framesText = std::to_string(config.frames);
    const std::string saveText = saveDir.string();
    const char* argv[] = {config.douse.c_str(), "--headless", "--seed", seedText.c_str(), "--frames", framesText.c_str(),
                          "--save-dir", saveText.c_str(), "--log-level", "error", nullptr};
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with(std::string(engine::WriteKillPoint::c_Variable) + "="))
            environment.emplace_back(*e);
    if (moment) environment.push_back(std::string(engine::WriteKillPoint::c_Variable) + "=" + std::to_string(*moment));
    // a killed child has no chance to report leaks; the others would only slow the lanes down
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    const fs::path errors = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    Launch launch;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, config.douse.c_str(), &actions, nullptr, const_cast<char**>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        launch.output = "can't start " + config.douse;
        return launch;
    }
    bool killedHere = false;
    if (delay) {
        std::this_thread::sleep_for(std::chrono::duration<double>(*delay));
        // a child that ended meanwhile is a zombie until waited for: the kill can't reach another process
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            killedHere = true;
        } else {
            launch.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            launch.output = ReadAll(errors);
            launch.ending = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ending::RanToItsEnd : Ending::Failed;
            return launch;
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    launch.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    launch.output = ReadAll(errors);
    const std::string marker = "douse: killed inside the write of ";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        if (auto at = launch.output.find(marker); at != std::string::npos && !killedHere) {
            launch.ending = Ending::KilledInsideWrite;
            launch.where = launch.output.substr(at + marker.size());
            launch.where = launch.where.substr(0, launch.where.find('\n'));
            // the temporary file is named after the one it replaces
            if (auto tmp = launch.where.find(".tmp "); tmp != std::string::npos) launch.where.erase(tmp, 4);
        } else if (killedHere) {
            launch.ending = Ending::KilledFromOutside;
        }
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        launch.ending = Ending::RanToItsEnd;
    }
    return launch;
}

// What one lane has seen so far, and the checks of its save folder after each launch.
class StoredFilesCheck {
public:
    explicit StoredFilesCheck(fs::path dir) : dir_(std::move(dir)) {}

    // The problems found after this launch (none when all is well).
    std::vector<std::string> Check() {
        std::vector<std::string> problems;
        std::error_code ec;
        if (!fs::exists(dir_, ec)) return problems;  // killed before it made its folder
        CheckModes(problems);
        engine::LogCapture log;
        CheckSettings(problems);
        CheckNotifications(problems);
        CheckDeviceId(problems);
        CheckAnalytics(problems);
        for (const auto& line : log.Lines())
            if (line.level != engine::LogLevel::Info) problems.push_back("the game's readers reported: " + line.text);
        return problems;
    }

private:
    void CheckModes(std::vector<std::string>& problems) const {
        struct stat info {};
        if (::stat(dir_.c_str(), &info) == 0 && (info.st_mode & 0777) != 0700)
            problems.push_back("the save folder is not private: " + std::to_string(info.st_mode & 0777));
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos) problems.push_back("the game found a broken file: " + name);
            if (::lstat(entry.path().c_str(), &info) == 0 && (info.st_mode & 077))
                problems.push_back(name + " is readable by others");
        }
    }

    void CheckSettings(std::vector<std::string>& problems) {
        engine::Settings settings(dir_);
        if (!settings.QuarantinedFile().empty()) return;  // reported through the log
        const int total = settings.GetInt("TotalAttempts");
        // headless runs stay on the first stage, so its counter is the sum of them all
        const int perStage = settings.GetInt("ATTEMPTS_KEY_LEVEL0");
        if (total != perStage)
            problems.push_back("TotalAttempts is " + std::to_string(total) + " but the stage counters add up to " +
                               std::to_string(perStage));
        if (total < total_) problems.push_back("TotalAttempts went back from " + std::to_string(total_) + " to " + std::to_string(total));
        if (total > total_ + 1)
            problems.push_back("TotalAttempts went up by more than one launch: " + std::to_string(total_) + " to " + std::to_string(total));
        total_ = std::max(total_, total);
    }

    void CheckNotifications(std::vector<std::string>& problems) const {
        engine::LocalNotificationService notifications(dir_);
        if (notifications.All().size() > 3)
            problems.push_back(std::to_string(notifications.All().size()) + " reminders are scheduled, at most 3 expected");
        for (const auto& scheduled : notifications.All())
            if (!notifications.FindChannel(scheduled.channelId))
                problems.push_back("reminder " + std::to_string(scheduled.id) + " has no channel");
    }

    void CheckDeviceId(std::vector<std::string>& problems) {
        const fs::path path = dir_ / engine::LocalAppInfo::c_DeviceIdFileName;
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            if (!deviceId_.empty()) problems.push_back("the device identifier is gone");
            return;
        }
        std::string id = ReadAll(path);
        if (!id.empty() && id.back() == '\n') id.pop_back();
        if (!engine::LocalAppInfo::IsWellFormedDeviceId(id)) problems.push_back("device_id holds \"" + id + "\"");
        if (!deviceId_.empty() && id != deviceId_) problems.push_back("the device identifier changed");
        deviceId_ = id;
    }

    void CheckAnalytics(std::vector<std::string>& problems) {
        const auto events = engine::LocalAnalyticsService::ReadFile(dir_ / engine::LocalAnalyticsService::c_FileName);
        int lastAttempt = 0;
        for (const auto& event : events) {
            if (event.kind != engine::AnalyticsEventKind::LevelStarted) continue;
            if (event.attempt <= lastAttempt)
                problems.push_back("LevelStarted attempt " + std::to_string(event.attempt) + " after " + std::to_string(lastAttempt));
            lastAttempt = event.attempt;
        }
        if (lastAttempt > total_)
            problems.push_back("analytics saw attempt " + std::to_string(lastAttempt) + " but the settings hold " + std::to_string(total_));
    }

    fs::path dir_;
    int total_ = 0;
    std::string deviceId_;
};

struct Figures {
    int launches = 0;
    int insideWrites = 0;
    int fromOutside = 0;
    int ranToEnd = 0;
    int failedLaunches = 0;
    std::map<std::string, int> moments;  // "settings.json (renamed)" -> kills there
    std::vector<std::string> problems;
    int highestTotal = 0;
};

void RunLane(const Config& config, int lane, int kills, const fs::path& root, Figures& figures, std::mutex& mutex) {
    const fs::path scratch = root / ("lane" + std::to_string(lane));
    const fs::path saveDir = scratch / "save";  // made by the game itself
    fs::create_directories(scratch);
    StoredFilesCheck check(saveDir);
    std::mt19937 random(config.seed * 7919u + static_cast<unsigned>(lane));
    long moment = 1;
    double longestRun = 0.3;
    int done = 0;
    for (int n = 0; done < kills; ++n) {
        const unsigned seed = config.seed * 100000u + static_cast<unsigned>(lane) * 1000u + static_cast<unsigned>(n);
        const bool fromOutside = n % 3 == 2;
        std::optional<long> at;
        std::optional<double> delay;
        if (fromOutside)
            delay = std::uniform_real_distribution<double>(0.0, longestRun)(random);
        else
            at = moment;
        Launch launch = RunOnce(config, saveDir, scratch, seed, at, delay);

        std::vector<std::string> problems;
        if (launch.ending == Ending::Failed) problems.push_back("the launch failed: " + launch.output);
        {
            // the readers log through one engine log: one lane checks at a time
            std::lock_guard lock(mutex);
            auto found = check.Check();
            problems.insert(problems.end(), found.begin(), found.end());
        }
        if (launch.ending == Ending::RanToItsEnd) {
            longestRun = std::max(longestRun, launch.seconds);
            if (!fromOutside) moment = 1;  // every moment of a launch was tried: start over
        } else if (launch.ending == Ending::KilledInsideWrite) {
            ++moment;
        }
        if (launch.ending == Ending::KilledInsideWrite || launch.ending == Ending::KilledFromOutside) ++done;

        std::lock_guard lock(mutex);
        ++figures.launches;
        switch (launch.ending) {
            case Ending::RanToItsEnd: ++figures.ranToEnd; break;
            case Ending::KilledInsideWrite: ++figures.insideWrites; ++figures.moments[launch.where]; break;
            case Ending::KilledFromOutside: ++figures.fromOutside; break;
            case Ending::Failed: ++figures.failedLaunches; break;
        }
        for (auto& p : problems)
            figures.problems.push_back("lane " + std::to_string(lane) + ", launch " + std::to_string(n) + " (seed " +
                                       std::to_string(seed) + (at ? ", moment " + std::to_string(*at) : std::string()) + "): " + p);
        if (launch.ending == Ending::Failed) return;  // nothing further to learn from this lane
    }
    engine::Settings settings(saveDir);
    std::lock_guard lock(mutex);
    figures.highestTotal = std::max(figures.highestTotal, settings.GetInt("TotalAttempts"));
}

bool ParseArguments(int argc, char** argv, Config& config) {
    if (argc < 2) return false;
    config.douse = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (value <= 0) return false;
        if (name == "--kills") config.kills = value;
        else if (name == "--lanes") config.lanes = value;
        else if (name == "--frames") config.frames = value;
        else if (name == "--seed") config.seed = static_cast<unsigned>(value);
        else return false;
    }
    return argc % 2 == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Config config;
    if (!ParseArguments(argc, argv, config)) {
        std::fprintf(stderr, "usage: douse_kill_test <douse> [--kills N] [--lanes L] [--frames F] [--seed S]\n");
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::string pattern = (fs::temp_directory_path() / "douse-kill-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("douse_kill_test: mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    ::umask(0);

    Figures figures;
    std::mutex mutex;
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < config.lanes; ++lane) {
        const int share = config.kills / config.lanes + (lane < config.kills % config.lanes ? 1 : 0);
        lanes.emplace_back(RunLane, std::cref(config), lane, share, root, std::ref(figures), std::ref(mutex));
    }
    for (auto& lane : lanes) lane.join();

    std::printf("kill test: %d lanes, %d launches: %d killed inside a write, %d killed from outside at a random moment, "
                "%d ran to their end, %d failed; highest TotalAttempts of a lane %d\n",
                config.lanes, figures.launches, figures.insideWrites, figures.fromOutside, figures.ranToEnd,
                figures.failedLaunches, figures.highestTotal);
    for (const auto& [where, count] : figures.moments) std::printf("  inside %s: %d\n", where.c_str(), count);
    for (const auto& problem : figures.problems) std::printf("FAIL: %s\n", problem.c_str());
    std::error_code ec;
    if (figures.problems.empty()) fs::remove_all(root, ec);
    else std::printf("the save folders are kept in %s\n", root.c_str());
    if (figures.insideWrites == 0) std::printf("FAIL: no kill landed inside a write\n");
    return figures.problems.empty() && figures.insideWrites > 0 && figures.failedLaunches == 0 ? 0 : 1;
}
