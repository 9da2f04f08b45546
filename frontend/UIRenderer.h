#pragma once

#include <array>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "frontend/GLState.h"
#include "frontend/SpriteBatch.h"
#include "frontend/TextRenderer.h"
#include "frontend/TextureLibrary.h"

namespace engine {
class Canvas;
class Image;
class Scene;
class TextLabel;
}  // namespace engine

namespace frontend {

class ViewLayout;
struct CameraMatrices;

// Draws the UI model: every active root canvas in its order, every graphic below it in draw
// order. Images show their fill and colour (times the tint of their control's state and the
// "_Alpha" of their material); labels show their text in the font and alignment asked for.
// Screen-space canvases cover the reference rectangle of the window; world-space ones are panels
// in the world, seen through the camera.
class UIRenderer {
public:
    UIRenderer(GLState& state, SpriteBatch& batch, TextureLibrary& textures, TextRenderer& text)
        : state_(state), batch_(batch), textures_(textures), text_(text) {}

    void DrawScreenCanvases(const engine::Scene& scene, const ViewLayout& layout);
    void DrawWorldCanvases(const engine::Scene& scene, const CameraMatrices& camera, glm::vec2 drawableSize);
    // One line on a dark rounded panel, centred low on the reference screen, over everything.
    void DrawNotice(const std::string& text, const ViewLayout& layout);

    static constexpr float c_NoticeFontSize = 44.0f;  // reference pixels
    static constexpr float c_NoticeCentreY = 330.0f;  // reference pixels from the bottom

private:
    // canvasToClip: the canvas's own units to clip space; pixelsPerUnit: how many drawn pixels one
    // canvas unit covers (for crisp text).
    void DrawCanvas(const engine::Canvas& canvas, const glm::mat4& canvasToClip, float pixelsPerUnit);
    void DrawImage(const engine::Image& image, const std::array<glm::vec2, 4>& corners);
    void DrawLabel(const engine::TextLabel& label, const std::array<glm::vec2, 4>& corners, float pixelsPerUnit);

    GLState& state_;
    SpriteBatch& batch_;
    TextureLibrary& textures_;
    TextRenderer& text_;
};

}  // namespace frontend
