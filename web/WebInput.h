#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Input.h"
#include "frontend/PointerInput.h"

namespace web {

// The page's touches, mouse and keys, through emscripten's html5 callbacks, into the game view's
// pointer input: touches and mouse presses on the canvas (a drag may leave it: moves and releases
// are followed on the whole window), keys anywhere on the page. Touches and the game's keys are
// kept from the browser (no scrolling, zooming or synthetic mouse events); other keys reach it.
class WebInput {
public:
    WebInput(frontend::PointerInput& pointer, std::string canvasSelector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The game's key for a KeyboardEvent.code ("ArrowLeft", "KeyW"), if it has one.
    static std::optional<engine::Key> KeyFor(std::string_view code);

    frontend::PointerInput& Pointer() { return pointer_; }

private:
    frontend::PointerInput& pointer_;
    std::string canvas_;
};

}  // namespace web
