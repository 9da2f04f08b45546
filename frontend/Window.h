#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "frontend/Surface.h"

struct SDL_Window;

namespace frontend {

// The SDL window with its OpenGL context: portrait by default, resizable, high-DPI aware (the
// drawing size is the drawable size, which may be larger than the window's size in points).
// Tries an OpenGL 3.3 core context first and an OpenGL ES 3.0 one after it.
class Window : public Surface {
public:
    static constexpr int c_UnknownRefreshRate = 60;

    struct Settings {
        std::string title = "Douse";
        int width = 540;
        int height = 960;
        bool vsync = true;
        bool hidden = false;  // for off-screen checks: never shown on the desktop
    };

    Window() = default;
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with the reason logged, when SDL or the context can't be made.
    bool Open(const Settings& settings);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    void SwapBuffers();
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }

    // SDL's video driver ("x11", "wayland", "offscreen", ...), empty before Open.
    const std::string& VideoDriver() const { return driver_; }
    // True for the drivers that put nothing on a screen (offscreen renders, the dummy driver).
    bool ShowsNothing() const { return DriverShowsNothing(driver_); }
    static bool DriverShowsNothing(const std::string& driver);
    // Whether the swap waits for the display (vsync asked for and granted).
    bool VsyncActive() const { return vsync_; }
    // The refresh rate of the display the window is on, in frames per second; 60 when the
    // display does not tell.
    int RefreshRate() const;

    // Pixels drawn (the drawable) and the window's size in points (what mouse events use).
    glm::ivec2 DrawableSize() const override;
    glm::ivec2 PointSize() const override;
    GLDialect Dialect() const override { return dialect_; }
    SDL_Window* Handle() const { return window_; }
    uint32_t Id() const;

private:
    bool CreateContext(GLDialect dialect);
    void SetIcon();

    static constexpr int c_IconSize = 64;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GLDialect dialect_ = GLDialect::Desktop330;
    std::string driver_;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool videoInitialised_ = false;
};

}  // namespace frontend
