#include "frontend/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include "frontend/Window.h"

namespace frontend {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Why SDL found no display, from what the environment asked for.
std::string NoDisplayReason(const std::string& driver) {
    const std::string asked = Variable("SDL_VIDEODRIVER");
    if (!asked.empty() && asked.find(',') == std::string::npos && Window::DriverShowsNothing(asked))
        return "SDL_VIDEODRIVER=" + asked + " shows nothing";
    const std::string display = Variable("DISPLAY"), wayland = Variable("WAYLAND_DISPLAY");
    std::string reason;
    if (display.empty() && wayland.empty())
        reason = "DISPLAY is not set";
    else if (!display.empty())
        reason = "DISPLAY=" + display + " can't be opened";
    else
        reason = "WAYLAND_DISPLAY=" + wayland + " can't be opened";
    return driver.empty() ? reason : reason + "; SDL would draw with its \"" + driver + "\" driver, unseen";
}

// Keeps what the libraries below SDL print while it tries driver after driver ("XDG_RUNTIME_DIR
// is invalid" from a Wayland client with no Wayland) off the terminal: the check says in one line
// what it found.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

DisplayCheck DisplayCheck::Run() {
    DisplayCheck check;
    int started = 0;
    {
        QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        check.reason = NoDisplayReason("") + " (" + SDL_GetError() + ")";
        return check;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    check.driver = driver ? driver : "";
    check.shows = !check.driver.empty() && !Window::DriverShowsNothing(check.driver);
    if (!check.shows) check.reason = NoDisplayReason(check.driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return check;
}

}  // namespace frontend
