#pragma once

#include "engine/platform/Settings.h"

namespace engine {
class AssetRegistry;
}

namespace content {

// The values of the shared variable assets (flags, whole numbers, floats; the saved integers
// live in the stored settings), by asset name: what one run leaves behind for the next one of
// the same process.
class SharedVariables {
public:
    static engine::Settings::Entries Capture(const engine::AssetRegistry& assets);
    // Writes each value into the asset of its name and kind; a name this game does not have is
    // logged and left.
    static void Restore(engine::AssetRegistry& assets, const engine::Settings::Entries& values);
};

}  // namespace content
