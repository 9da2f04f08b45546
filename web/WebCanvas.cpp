/*
 * Puts a WebGL 2 context on the canvas that the selector names and keeps its drawing buffer
 * matched to the element's CSS size. Open makes the context current before anything uses GL, then
 * takes the first measurements through FitToPage. Later calls to FitToPage refresh the sizes that
 * the getters return.
 */
#include "web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "frontend/GL.h"

namespace web {

// Open sets the handle back to 0 when creation fails, so only a real context is destroyed,
// including one that couldn't be made current.
WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    if (context_ <= 0) {
        engine::Log::Error("[WebCanvas] The browser gives no WebGL 2 context for {} (error {})", selector_,
                           static_cast<int>(context_));
        context_ = 0;
        return false;
    }
    if (emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::Log::Error("[WebCanvas] The WebGL 2 context can't be made current");
        return false;
    }
    frontend::gl::LoadLinked();
    FitToPage();
    engine::Log::Info("[WebCanvas] {} on {}", reinterpret_cast<const char*>(frontend::gl::GetString(GL_VERSION)),
                      reinterpret_cast<const char*>(frontend::gl::GetString(GL_RENDERER)));
    return true;
}

bool WebCanvas::FitToPage() {
    double width = 0.0, height = 0.0;
    // When the element can't be measured, the previous sizes and ratio stay in force.
    if (emscripten_get_element_css_size(selector_.c_str(), &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    ratio_ = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    // Each side is at least 1, even for a collapsed element. A 390 by 844 canvas at ratio 3 gets
    // 1170 by 2532 pixels.
    const glm::ivec2 points(std::max(1, static_cast<int>(std::lround(width))), std::max(1, static_cast<int>(std::lround(height))));
    const glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(width * ratio_))),
                            std::max(1, static_cast<int>(std::lround(height * ratio_))));
    // Setting a canvas's size clears it, so an unchanged one is left alone. The points are
    // compared too because 800 by 600 at ratio 2 and 1600 by 1200 at ratio 1 give the same pixels.
    if (pixels == drawable_ && points == points_) return false;
    emscripten_set_canvas_element_size(selector_.c_str(), pixels.x, pixels.y);
    drawable_ = pixels;
    points_ = points;
    return true;
}

}  // namespace web
