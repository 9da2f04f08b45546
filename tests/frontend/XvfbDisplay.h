#pragma once

#include <string>
#include <sys/types.h>

namespace frontend::testing {

// An X display for the window checks: the one in $DISPLAY, or a private Xvfb started on a free
// display number (Xvfb picks it and tells through -displayfd, so parallel test processes never
// collide) and stopped when the process ends. Mesa's software renderer is forced, so the
// pictures do not depend on a GPU.
class XvfbDisplay {
public:
    static XvfbDisplay& Shared();

    // Makes sure a display is there; false with Reason() when none can be had.
    bool Ensure();
    const std::string& Reason() const { return reason_; }
    void Stop();

    ~XvfbDisplay() { Stop(); }

private:
    XvfbDisplay() = default;
    bool Start();

    bool tried_ = false;
    bool available_ = false;
    std::string reason_;
    pid_t pid_ = -1;
};

}  // namespace frontend::testing
