/*
 * Settles once per process which X display the window tests use. The first Ensure call takes a
 * non-empty DISPLAY as it is, or else spawns Xvfb, reads the chosen display number from a pipe and
 * puts it into the environment for windows opened later. Further calls return the stored answer, a
 * failure included. Stop ends the spawned server and is reached from the test environment, from a
 * failed start and from the destructor.
 */
#include "tests/frontend/XvfbDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that the server
// inherits the environment.
extern char** environ;

namespace frontend::testing {

namespace {

constexpr int c_StartTimeoutMs = 15000;

// Returns the first executable match in PATH order, or an empty string when there is none. Empty
// entries are skipped.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // A PATH ending in a colon leaves start equal to the size; substr still accepts that and
    // yields an empty entry.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// Stops the private server after the last test, before static objects go.
class StopAtEnd : public ::testing::Environment {
public:
    void TearDown() override { XvfbDisplay::Shared().Stop(); }
};
// Registration happens during static initialisation, before the tests run, and googletest takes
// ownership of the object.
[[maybe_unused]] const auto* const g_stopAtEnd = ::testing::AddGlobalTestEnvironment(new StopAtEnd);

}  // namespace

XvfbDisplay& XvfbDisplay::Shared() {
    static XvfbDisplay display;
    return display;
}

bool XvfbDisplay::Ensure() {
    if (tried_) return available_;
    // Set before the attempt, so a failed start, which can take the full timeout, is not repeated
    // for each suite and test.
    tried_ = true;
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    const char* display = std::getenv("DISPLAY");
    // No server is started in this case, so pid_ stays -1 and Stop leaves the user's display
    // alone.
    if (display && display[0]) {
        available_ = true;
        return true;
    }
    available_ = Start();
    return available_;
}

bool XvfbDisplay::Start() {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
        reason_ = "no DISPLAY and no Xvfb on the PATH (install the xvfb package); the window checks are skipped";
        return false;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        reason_ = std::string("could not make a pipe for Xvfb: ") + std::strerror(errno);
        return false;
    }
    // The child keeps the pipe's write end open under the same number, so the number can be passed
    // as text.
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
                                     "-noreset"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn call
    // returns.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        // A failed spawn leaves the pid unspecified; -1 keeps Stop from signalling an unrelated
        // process.
        pid_ = -1;
        // posix_spawn returns its error code instead of setting errno.
        reason_ = std::string("could not start Xvfb: ") + std::strerror(spawned);
        return false;
    }

    // Xvfb writes its display number once it accepts connections
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    int waited = 0;
    while (waited < c_StartTimeoutMs) {
        const int ready = ::poll(&pfd, 1, 100);
        // Each round counts as a full 100 ms even if poll returned early, so there are at most 150
        // rounds.
        waited += 100;
        if (ready > 0) {
            char buffer[32];
            // The parent has closed its own write end by now; otherwise an Xvfb that exits early
            // would not show up here as end of file.
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;  // it closed the pipe without a number: it failed
            number.append(buffer, static_cast<size_t>(n));
            // The number may arrive in pieces, so reading goes on until the newline that ends it.
            if (number.find('\n') != std::string::npos) break;
        }
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
    if (number.empty()) {
        Stop();
        reason_ = "Xvfb started but never reported a display";
        return false;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
}

// Waits for the server after the signal so that no zombie remains. Resetting pid_ makes repeated
// calls do nothing.
void XvfbDisplay::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace frontend::testing
