#pragma once

#include "app/Options.h"

namespace app {

// `douse` without --headless: plays the game in a window until it is closed (or for --frames
// frames; with --screenshot FILE the last frame is written as a PNG). Answers the exit code.
int RunWindowed(const Options& options);

}  // namespace app
