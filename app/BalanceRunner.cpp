/*
 * Plays a series of seeded runs in forked worker processes and gathers their answers into
 * runs.jsonl and report.html. Fork starts a worker that sends its text through a pipe, and
 * WaitForOne collects from the live workers until one has ended or run out of time. RunBalance
 * drives this: options, scratch folder, a first worker that reads the data facts, output folder,
 * the runs, then the files. The parent starts no engine itself, so each worker is forked from a
 * process without game state. A run that crashes, hangs or sends nothing readable becomes a
 * failure entry, so every run keeps its line.
 */
#include "app/BalanceRunner.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>

#include "app/BalanceOptions.h"
#include "app/Options.h"
#include "app/Startup.h"
#include "content/BalanceReport.h"
#include "content/BalanceRun.h"
#include "content/HeadlessRun.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TextFile.h"
#include "game/data/GameData.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
using Levels = std::vector<std::pair<std::string, int>>;

// Standard output is left to the summary line at the end, so messages go to standard error.
void Say(const std::string& line) { std::fprintf(stderr, "douse balance: %s\n", line.c_str()); }

// A pipe may take only part of the text at once, and a full one blocks until the parent reads, so
// this writes on from where the last call stopped. An interrupted call is repeated; any other
// error answers false.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// The folder every worker's save folder goes in, removed at the end; never the player's.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        // mkdtemp writes the final name over the X's, so it needs a string it can change. If it
        // fails the path stays empty, which RunBalance checks before starting anything.
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "douse-balance-XXXXXX").string();
        if (ec) pattern = "/tmp/douse-balance-XXXXXX";
        if (::mkdtemp(pattern.data())) m_Path = pattern;
    }
    // Runs in the parent only: workers leave through _Exit, which skips destructors, so a finished
    // worker can't delete the folder under the others. The error code keeps a file that can't be
    // removed from throwing here.
    ~ScratchFolder() {
        std::error_code ec;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// The engine of one worker, with the content installed, on a save folder of its own. Prints the
// data loader's message and answers nullptr when the data files can't be used.
std::unique_ptr<engine::Engine> StartWorkerEngine(const BalanceOptions& balance, const std::filesystem::path& saveDir,
                                                  uint64_t seed, std::shared_ptr<const content::ContentData>& data) {
    // Called in the forked child, so the log level set here does not reach the parent.
    engine::Log::SetConsoleLevel(balance.logLevel);
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);
    Options options;
    options.headless = true;
    options.seed = seed;
    options.saveDir = saveDir;
    options.saveDirGiven = true;
    options.dataDir = balance.dataDir;
    options.dataDirGiven = balance.dataDirGiven;
    return StartEngine(options, data);
}

// A process that runs `work` and sends what it answers through a pipe.
struct Worker {
    pid_t pid = -1;
    // The read end of the worker's pipe. The parent holds it from Fork until WaitForOne closes it.
    int fd = -1;
    // Stays -1 for the data check, which is not a run of the series.
    int run = -1;
    // Taken right after the fork, so the timeout covers starting the engine as well as playing.
    Clock::time_point started;
    std::string received;
};

// The parent gets a Worker with the read end of the pipe, or nothing when the pipe or the process
// can't be made. The child never returns from here: it runs `work`, sends the answer and exits.
// `others` are the workers still live in the parent.
template <class Work>
std::optional<Worker> Fork(int run, const std::map<pid_t, Worker>& others, Work work) {
    int ends[2];
    if (::pipe(ends) != 0) return std::nullopt;
    // Text still in the buffers would be copied into the child and appear twice if the child
    // flushed them.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(ends[0]);
        // The child inherits the read ends of the other workers' pipes. Kept open here, they would
        // let another worker block on a full pipe after the parent is gone, instead of failing.
        for (const auto& [otherPid, other] : others) ::close(other.fd);
        const std::optional<std::string> answer = work();
        // The exit code tells the cases apart: 0 when the answer was sent, 3 when it could not be
        // sent, 1 when `work` had none.
        const bool sent = answer && WriteAll(ends[1], *answer);
        ::close(ends[1]);
        // the worker's state dies with it; nothing of it is worth tearing down
        std::_Exit(answer ? (sent ? 0 : 3) : 1);
    }
    ::close(ends[1]);
    // The parent's copy of the write end was closed just above. While it stayed open, reading
    // would never reach the end of the file and a finished worker would look alive.
    Worker worker;
    worker.pid = pid;
    worker.fd = ends[0];
    worker.run = run;
    worker.started = Clock::now();
    return worker;
}

// How a finished worker ended, in words; empty when it exited cleanly.
std::string Ending(int status) {
    // Expects a status from waitpid. The -1 that WaitForOne answers for a timeout is not one, so
    // callers sort it out first. A worker that exits with 3 gives "failed: the worker exited with
    // code 3".
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const char* name = ::strsignal(signal);
        return "crashed: killed by signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : "");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return "failed: the worker exited with code " + std::to_string(WEXITSTATUS(status));
    return {};
}

// Reads what every live worker sent until one ends; answers it with its exit status. Workers past
// the timeout are killed and answered with status -1.
std::pair<Worker, int> WaitForOne(std::map<pid_t, Worker>& workers, int timeoutSeconds) {
    // Each pass waits up to 200 ms for data, reads what is there and then looks at the clocks, so
    // a silent worker is noticed soon after its timeout. The map must hold at least one worker;
    // with none the loop would never end.
    while (true) {
        std::vector<pollfd> fds;
        for (const auto& [pid, worker] : workers) fds.push_back({worker.fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 200);
        for (const pollfd& entry : fds) {
            // If poll was interrupted, `revents` is still 0 everywhere and the pass goes straight
            // to the timeouts. A hang-up is read like data, because bytes may still be waiting in
            // the pipe.
            if (!(entry.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            // Always finds its worker: the list was built from the map in this pass, and the
            // function returns as soon as it erases one.
            auto found = std::find_if(workers.begin(), workers.end(), [&](const auto& w) { return w.second.fd == entry.fd; });
            Worker& worker = found->second;
            char buffer[65536];
            // One read per ready worker and pass keeps a talkative one from holding up the rest.
            // An answer of 200000 bytes takes at least four reads, and draining it while the
            // worker runs keeps the worker from blocking on a full pipe.
            const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                worker.received.append(buffer, static_cast<size_t>(n));
                continue;
            }
            ::close(worker.fd);
            // Reading hit the end of the file or an error. Waiting collects the exit status and
            // keeps the ended worker from staying behind as a zombie.
            int status = 0;
            while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
            }
            // `worker` refers into the map, so it is moved out before its entry is erased.
            Worker done = std::move(worker);
            workers.erase(found);
            return {std::move(done), status};
        }
        const auto now = Clock::now();
        for (auto it = workers.begin(); it != workers.end(); ++it) {
            if (now - it->second.started < std::chrono::seconds(timeoutSeconds)) continue;
            ::kill(it->second.pid, SIGKILL);
            ::close(it->second.fd);
            // SIGKILL can't be caught, so this wait ends. The real status is dropped and -1
            // answered, which tells a timeout from a crash by some other signal.
            int status = 0;
            while (::waitpid(it->second.pid, &status, 0) < 0 && errno == EINTR) {
            }
            Worker done = std::move(it->second);
            workers.erase(it);
            return {std::move(done), -1};
        }
    }
}

// What the data files hold, read by a worker so that this process never holds any game state
// (the workers are forked from it). None after the loader's message when the files are broken.
std::optional<BalanceDataFacts> ReadDataFacts(const BalanceOptions& options, const std::filesystem::path& scratch) {
    // No other worker is live yet, so the child has no pipe ends to close.
    std::map<pid_t, Worker> none;
    auto probe = Fork(-1, none, [&]() -> std::optional<std::string> {
        std::shared_ptr<const content::ContentData> data;
        auto engine = StartWorkerEngine(options, scratch / "data-check", options.seed, data);
        if (!engine) return std::nullopt;
        // The facts travel as lines that begin with their kind, such as "stages 12". Missing stage
        // data is sent as 0, which makes CheckAgainstData refuse any stage.
        std::string facts = "stages " + std::to_string(data->game.stages ? data->game.stages->StageCount() : 0) + "\n";
        for (const game::UpgradeDataBase* upgrade : data->game.permanentUpgrades) {
            // A null entry or another kind of upgrade casts to null and is left out. The order
            // sent here becomes the order of the permanent levels everywhere else.
            const auto* passive = dynamic_cast<const game::UpgradeDataPermanentPassive*>(upgrade);
            if (passive) facts += "permanent " + passive->Name() + " " + std::to_string(passive->MaxLevel()) + "\n";
        }
        // a title is the rest of its line, so a line break in it would start a fact of its own
        auto oneLine = [](std::string text) {
            std::replace(text.begin(), text.end(), '\n', ' ');
            return text;
        };
        for (const auto* list : {&data->game.runUpgrades, &data->game.weaponUpgrades})
            for (const game::UpgradeDataBase* upgrade : *list)
                if (upgrade) facts += "card " + upgrade->Name() + " " + oneLine(upgrade->Title()) + "\n";
        return facts;
    });
    if (!probe) {
        Say("can't start a worker process: " + std::string(std::strerror(errno)));
        return std::nullopt;
    }
    std::map<pid_t, Worker> workers{{probe->pid, *probe}};
    auto [done, status] = WaitForOne(workers, options.timeout);
    if (status != 0) {
        // Exit code 1 means the engine did not start and the loader has already printed why, so
        // only other endings get a message here.
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 1))
            Say("the data check " + (status == -1 ? std::string("hung") : Ending(status)));
        return std::nullopt;
    }
    BalanceDataFacts facts;
    std::istringstream lines(done.received);
    std::string kind;
    while (lines >> kind) {
        if (kind == "stages") {
            lines >> facts.stageCount;
        } else if (kind == "card") {
            std::string name, title;
            lines >> name;
            std::getline(lines >> std::ws, title);
            // When both card lists hold the same name, the later title wins.
            facts.cardTitles[name] = title;
        } else {
            std::string name;
            int max = 0;
            lines >> name >> max;
            facts.permanentMaxLevels.emplace_back(name, max);
        }
    }
    return facts;
}

std::optional<std::string> PlayOneRun(const BalanceOptions& options, const Levels& levels, int run,
                                      const std::filesystem::path& saveDir) {
    // With --seed 5, run 3 plays seed 8. ReadBalanceOptions has made sure that the last run's sum
    // doesn't wrap around.
    const uint64_t seed = options.seed + static_cast<uint64_t>(run);
    std::shared_ptr<const content::ContentData> data;
    auto engine = StartWorkerEngine(options, saveDir, seed, data);
    if (!engine) return std::nullopt;
    engine::Settings& settings = engine::Settings::Current();
    // Each level is stored under its upgrade's name, zeros included, and all before the play
    // starts. The settings belong to this worker's scratch save folder.
    for (const auto& [name, level] : levels) settings.SetInt(name, level);
    settings.Save();
    // The option counts stages from 1 and the stored number from 0, so --stage 3 is stored as 2.
    if (data->game.currentStageNumber) data->game.currentStageNumber->SetValue(options.stage - 1);
    content::HeadlessRunOptions play;
    play.frames = options.frames;
    play.policy = options.policy;
    content::BalanceRun entry;
    entry.run = run;
    entry.seed = seed;
    entry.summary = content::HeadlessRun::Play(*engine, play);
    if (entry.summary.stage != options.stage)
        entry.failure = "played stage " + std::to_string(entry.summary.stage) + " instead of " + std::to_string(options.stage);
    // The entry carries the requested stage even after a mismatch; the stage really played then
    // survives only in the failure text.
    entry.summary.stage = options.stage;
    return entry.ToJsonLine() + "\n";
}

// Draws one line that a carriage return rewrites in place, and only on a terminal, so a redirected
// standard error stays free of bars.
class Progress {
public:
    Progress(int total) : m_Total(total), m_Shown(::isatty(STDERR_FILENO) == 1) {}
    void Update(int done, int failed) {
        if (!m_Shown) return;
        constexpr int c_Width = 30;
        // 50 of 200 runs fill 50 * 30 / 200 = 7 of the 30 places, rounded down. A total of 0 shows
        // a full bar instead of dividing by it.
        const int filled = m_Total ? done * c_Width / m_Total : c_Width;
        std::string bar(static_cast<size_t>(filled), '#');
        bar.resize(c_Width, '.');
        // Both counts only grow, so a new line is never shorter than the one it covers and leaves
        // no old characters behind.
        std::fprintf(stderr, "\r[%s] %d/%d runs%s", bar.c_str(), done, m_Total,
                     failed ? (", " + std::to_string(failed) + " failed").c_str() : "");
        std::fflush(stderr);
    }
    void Finish() {
        // Moves off the bar's line, so the messages that follow start on their own.
        if (m_Shown) std::fprintf(stderr, "\n");
    }

private:
    int m_Total;
    bool m_Shown;
};

// Leaves out upgrades at level 0: A=2, B=0 and C=1 give "A=2, C=1". RunBalance compares the answer
// with "none" to tell that no level was raised.
std::string LevelsText(const Levels& levels) {
    std::string text;
    for (const auto& [name, level] : levels)
        if (level > 0) text += (text.empty() ? "" : ", ") + name + "=" + std::to_string(level);
    return text.empty() ? "none" : text;
}

}  // namespace

int RunBalance(int argc, char** argv) {
    BalanceOptions options;
    if (auto code = ReadBalanceOptions(argc, argv, options, std::cout, std::cerr)) return *code;
    // Lives until RunBalance returns, so every return below also removes the workers' saves.
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        Say("can't make a scratch folder for the workers' saves: " + std::string(std::strerror(errno)));
        return 1;
    }
    const std::optional<BalanceDataFacts> facts = ReadDataFacts(options, scratch.Path());
    if (!facts) return 1;
    Levels levels;
    if (auto code = CheckAgainstData(options, *facts, levels, std::cerr)) return *code;
    if (auto code = PrepareOutFolder(options, std::cerr)) return *code;

    // Workers end in any order, so each run has a slot of its own and the file comes out in run
    // order. Every slot is filled once `done` reaches the number of runs, which the loop that
    // joins them relies on.
    std::vector<std::optional<std::string>> lines(static_cast<size_t>(options.runs));
    std::map<pid_t, Worker> workers;
    Progress progress(options.runs);
    int next = 0, done = 0, failed = 0;
    progress.Update(0, 0);
    while (done < options.runs) {
        // Tops the workers up to --jobs before waiting, so a place that became free is used at
        // once.
        while (next < options.runs && static_cast<int>(workers.size()) < options.jobs) {
            const int run = next++;
            const std::filesystem::path saveDir = scratch.Path() / ("run-" + std::to_string(run));
            // Capturing by reference works because the child calls this inside Fork, on its own
            // copy of these variables.
            auto worker = Fork(run, workers, [&]() { return PlayOneRun(options, levels, run, saveDir); });
            // A worker that can't be started costs only its own run: it is recorded as failed and
            // the series goes on.
            if (!worker) {
                content::BalanceRun entry;
                entry.run = run;
                entry.seed = options.seed + static_cast<uint64_t>(run);
                entry.summary.stage = options.stage;
                entry.failure = "failed: no worker process could be started";
                lines[static_cast<size_t>(run)] = entry.ToJsonLine() + "\n";
                ++done;
                ++failed;
                continue;
            }
            workers.emplace(worker->pid, std::move(*worker));
        }
        // When every start just failed there is nobody to wait for, and WaitForOne must not be
        // given an empty map.
        if (workers.empty()) continue;
        auto [worker, status] = WaitForOne(workers, options.timeout);
        std::error_code ec;
        // The worker has been waited for, so nothing writes there any more. Removing each folder
        // now keeps only the live runs' saves on disk.
        std::filesystem::remove_all(scratch.Path() / ("run-" + std::to_string(worker.run)), ec);
        std::string problem;
        std::optional<content::BalanceRun> entry;
        if (status == 0) {
            entry = content::BalanceRun::FromJsonLine(worker.received, problem);
            if (!entry) problem = "failed: the worker sent no readable run (" + problem + ")";
        } else {
            // The timeout's -1 is handled before Ending, which only understands real exit
            // statuses.
            problem = status == -1 ? "hung: stopped after " + std::to_string(options.timeout) + " s" : Ending(status);
            if (problem.empty()) problem = "failed: the worker sent nothing";
        }
        // Covers both a worker without a readable answer and one that reported a failure itself.
        // Either way a fresh entry with only run, seed, stage and reason takes its place, so
        // figures from a broken run don't get into the report.
        if (!entry || !entry->Played()) {
            content::BalanceRun failure;
            failure.run = worker.run;
            failure.seed = options.seed + static_cast<uint64_t>(worker.run);
            failure.summary.stage = options.stage;
            failure.failure = entry ? entry->failure : problem;
            entry = failure;
            ++failed;
        }
        lines[static_cast<size_t>(worker.run)] = entry->ToJsonLine() + "\n";
        ++done;
        progress.Update(done, failed);
    }
    progress.Finish();

    std::string jsonl;
    std::vector<content::BalanceRun> runs;
    for (const auto& line : lines) {
        // The figures are built by reading back the same lines that go into runs.jsonl, so both
        // files rest on the same data.
        jsonl += *line;
        std::string problem;
        if (auto entry = content::BalanceRun::FromJsonLine(*line, problem)) runs.push_back(std::move(*entry));
    }
    // Failures are named after the bar is finished, so they don't break into it, and in run order.
    for (const content::BalanceRun& run : runs)
        if (!run.Played()) Say("run " + std::to_string(run.run) + " (seed " + std::to_string(run.seed) + ") " + run.failure);

    content::BalanceSettings settings;
    settings.stage = options.stage;
    settings.runs = options.runs;
    settings.seed = options.seed;
    settings.permanent = LevelsText(levels);
    settings.noPermanent = settings.permanent == "none";
    settings.policy = content::Autopilot::ToString(options.policy);
    settings.frames = options.frames;
    settings.cardTitles = facts->cardTitles;
    const content::BalanceFigures figures = content::BalanceFigures::From(runs);
    std::string error;
    std::error_code ec;
    // The report is written only if runs.jsonl was; when the report fails, the new runs.jsonl
    // stays.
    if (!engine::TextFile::WriteAtomically(options.out / "runs.jsonl", jsonl, error) ||
        !engine::TextFile::WriteAtomically(options.out / "report.html", content::BalanceReport::Html(settings, figures), error)) {
        Say("--out: can't write to \"" + options.out.string() + "\": " + error);
        return 1;
    }
    // a report is for sharing, unlike the player's own files
    for (const char* name : {"runs.jsonl", "report.html"})
        std::filesystem::permissions(options.out / name, std::filesystem::perms(0644), ec);
    std::printf("%s\n", content::BalanceReport::SummaryLine(settings, figures).c_str());
    // One failed run is enough for exit code 1, even though both files were written.
    return failed ? 1 : 0;
}

}  // namespace app
