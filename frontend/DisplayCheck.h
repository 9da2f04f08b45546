#pragma once

#include <string>

namespace frontend {

// Whether a window would be seen: SDL's video is started once to learn which driver it picks.
// With no display SDL quietly falls back to a driver that draws into memory and shows nothing,
// so a program meant to be played would run on unseen.
struct DisplayCheck {
    bool shows = false;  // the driver puts windows on a screen
    std::string driver;  // SDL's video driver; empty when none would start
    std::string reason;  // when it doesn't show: why, in plain words ("DISPLAY is not set")

    static DisplayCheck Run();
};

}  // namespace frontend
