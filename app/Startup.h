#pragma once

#include <memory>

#include "app/Options.h"
#include "content/ContentData.h"
#include "engine/core/Engine.h"

namespace app {

// The engine for these options with the game's content installed, or nullptr after printing why
// the data files can't be used.
std::unique_ptr<engine::Engine> StartEngine(const Options& options);
// The same, handing out the content's data too.
std::unique_ptr<engine::Engine> StartEngine(const Options& options, std::shared_ptr<const content::ContentData>& data);

}  // namespace app
