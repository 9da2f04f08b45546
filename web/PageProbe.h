#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Scene;
}

namespace frontend {
class ViewLayout;
}

namespace web {

class WebGame;
// The page's game, or null before it started (or when it could not).
WebGame* CurrentGame();

// What the page's own checks may ask about the running game, as JSON, in the page's CSS pixels
// from the canvas's top left: the UI elements of the screen canvases by name (with their text and
// whether they can be pressed), a scene object by name, the frame and pause state. Read-only: it
// changes nothing in the game.
class PageProbe {
public:
    static std::string Elements(const engine::Scene& scene, const frontend::ViewLayout& layout);
    static std::string Object(const engine::Scene& scene, const frontend::ViewLayout& layout, const std::string& name);
    static std::string State(const WebGame& game);

    // A point of the engine's reference screen (origin bottom left) in CSS pixels of the canvas.
    static glm::vec2 ReferenceToPage(const frontend::ViewLayout& layout, glm::vec2 reference);
};

}  // namespace web
