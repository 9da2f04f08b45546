#pragma once

#include "tests/engine/platform/TempDirectory.h"

namespace douse_test {

// A fresh directory under the system's temporary folder, removed with everything in it at the end.
using ScratchDirectory = engine::testing::TempDirectory;

}  // namespace douse_test
