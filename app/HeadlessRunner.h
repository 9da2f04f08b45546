#pragma once

#include "app/Options.h"

namespace app {

// `douse --headless`: plays one run with the autopilot and prints one summary line. Answers the
// exit code.
int RunHeadless(const Options& options);

}  // namespace app
