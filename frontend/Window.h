#pragma once

#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace frontend {

enum class GLDialect { Desktop330, ES300 };

// The SDL window with its OpenGL context: portrait by default, resizable, high-DPI aware (the
// drawing size is the drawable size, which may be larger than the window's size in points).
// Tries an OpenGL 3.3 core context first and an OpenGL ES 3.0 one after it.
class Window {
public:
    struct Settings {
        std::string title = "Douse";
        int width = 540;
        int height = 960;
        bool vsync = true;
        bool hidden = false;  // for off-screen checks: never shown on the desktop
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with the reason logged, when SDL or the context can't be made.
    bool Open(const Settings& settings);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    void SwapBuffers();
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }

    // Pixels drawn (the drawable) and the window's size in points (what mouse events use).
    glm::ivec2 DrawableSize() const;
    glm::ivec2 PointSize() const;
    GLDialect Dialect() const { return dialect_; }
    SDL_Window* Handle() const { return window_; }
    uint32_t Id() const;

private:
    bool CreateContext(GLDialect dialect);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GLDialect dialect_ = GLDialect::Desktop330;
    bool fullscreen_ = false;
    bool videoInitialised_ = false;
};

}  // namespace frontend
