#pragma once

#include <string>

#include <emscripten/html5_webgl.h>

#include "frontend/Surface.h"

namespace web {

// The page's canvas with a WebGL 2 context: the surface the game view draws on. Its drawing
// buffer follows the canvas's size on the page times the device's pixel ratio, so a phone's
// screen gets every one of its pixels.
class WebCanvas : public frontend::Surface {
public:
    explicit WebCanvas(std::string selector) : selector_(std::move(selector)) {}
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // False (logged) when the browser gives no WebGL 2 context.
    bool Open();
    // Sizes the drawing buffer to the canvas's place on the page; answers whether it changed.
    bool FitToPage();

    glm::ivec2 DrawableSize() const override { return drawable_; }
    glm::ivec2 PointSize() const override { return points_; }
    frontend::GLDialect Dialect() const override { return frontend::GLDialect::ES300; }

    const std::string& Selector() const { return selector_; }
    // Device pixels per CSS pixel.
    double PixelRatio() const { return ratio_; }

private:
    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    glm::ivec2 drawable_{1};
    glm::ivec2 points_{1};
    double ratio_ = 1.0;
};

}  // namespace web
