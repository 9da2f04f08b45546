/*
 * Owns the SDL window and its OpenGL context, from starting SDL's video to shutting it down.
 * Opening tries desktop OpenGL first and OpenGL ES second, with a fresh window for each, and
 * leaves the context current with the GL functions loaded; vsync, the icon and the log line that
 * follow depend on that. Failed opens and the destructor go through the same closing step, which
 * copes with a half-opened state. The size, refresh rate and id queries also work with no window,
 * answering zero or a fallback.
 */
#include "frontend/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "frontend/AppIcon.h"
#include "frontend/GL.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#define DOUSE_PIN_LIBRARIES 1
#endif

#if defined(DOUSE_PIN_LIBRARIES)
// The GL driver and the desktop's libraries keep a few allocations for the life of the process
// and are unloaded at exit; the leak checker can't name an unloaded library, so the drivers stay
// loaded, and their known one-off allocations are not reported as ours.
extern "C" const char* __lsan_default_suppressions() {
    // Each pattern matches any part of a module's name, so "libX11.so" also covers "libX11.so.6";
    // libLLVM goes without ".so" because a version may come in between.
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLX.so\n"
           "leak:libGLdispatch.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libfontconfig.so\n";
}
#endif

namespace frontend {

namespace {

#if defined(DOUSE_PIN_LIBRARIES)
int PinLibrary(struct dl_phdr_info* info, size_t, void*) {
    // RTLD_NOLOAD loads nothing new: it finds the library already in memory, and RTLD_NODELETE
    // then marks it to stay there. The main program is listed with an empty name and is skipped.
    // Returning 0 keeps the iteration going.
    if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}
#endif

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const Settings& settings) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error("[Window] SDL could not start its video: {}", SDL_GetError());
        return false;
    }
    // Set as soon as the video has started, so that Close on a later failure gives back exactly
    // this one start.
    videoInitialised_ = true;
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    for (GLDialect dialect : {GLDialect::Desktop330, GLDialect::ES300}) {
        // Without the reset, attributes from the failed first attempt could carry over into the
        // second.
        SDL_GL_ResetAttributes();
        if (dialect == GLDialect::Desktop330) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        } else {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        }
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        // The window is made inside the loop, after the attributes, because SDL picks its pixel
        // format from them at creation. Failing to get a window ends the attempt at once; only a
        // missing context moves on to the next dialect.
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags);
        if (!window_) {
            engine::Log::Error("[Window] SDL could not open a {}x{} window: {}", settings.width, settings.height,
                               SDL_GetError());
            Close();
            return false;
        }
        if (CreateContext(dialect)) break;
        SDL_DestroyWindow(window_);
        // Still null after the loop means that both dialects failed, which the check below relies
        // on.
        window_ = nullptr;
    }
    if (!window_) {
        engine::Log::Error("[Window] Neither an OpenGL 3.3 core nor an OpenGL ES 3.0 context could be made");
        Close();
        return false;
    }
#if defined(DOUSE_PIN_LIBRARIES)
    // Has to come after the context is made, since that is what brings the GL driver into the
    // process.
    dl_iterate_phdr(PinLibrary, nullptr);
#endif
    // True only if vsync was asked for and also granted. The swap interval belongs to the current
    // context, so this can't move above the loop.
    vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    if (settings.vsync && !vsync_) engine::Log::Info("[Window] No vsync here: {}", SDL_GetError());
    SetIcon();
    engine::Log::Info("[Window] {} on {}, SDL's \"{}\" video driver{}", reinterpret_cast<const char*>(gl::GetString(GL_VERSION)),
                      reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)), driver_,
                      ShowsNothing() ? " (nothing is shown: each frame is finished before the next)" : "");
    return true;
}

bool Window::CreateContext(GLDialect dialect) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        engine::Log::Info("[Window] No {} context: {}", dialect == GLDialect::Desktop330 ? "OpenGL 3.3 core" : "OpenGL ES 3.0",
                          SDL_GetError());
        return false;
    }
    // A context whose functions can't be loaded counts as a failure too and is deleted, so the
    // caller can try the next dialect. On success it stays current.
    if (SDL_GL_MakeCurrent(window_, context_) != 0 || !gl::Load(SDL_GL_GetProcAddress)) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return false;
    }
    dialect_ = dialect;
    return true;
}

// Takes things down in reverse order: the context before its window, the window before the video.
// Each handle is cleared once released, so a second call does nothing more.
void Window::Close() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInitialised_ = false;
    }
    fullscreen_ = false;
    vsync_ = false;
    driver_.clear();
}

void Window::SwapBuffers() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    // nothing ever shows such a frame, so nothing waits for it either: the software renderer
    // would queue frame after frame in memory (gigabytes within seconds)
    if (ShowsNothing()) gl::Finish();
}

bool Window::DriverShowsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it doesn't know it, so that case falls through to the constant
    // as well.
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return c_UnknownRefreshRate;
}

void Window::SetIcon() {
    const ImageRgba icon = AppIcon::Draw(c_IconSize);
    // The surface borrows the icon's pixels, so the image must outlive it. Rows are tightly packed
    // at four bytes a pixel, and RGBA32 means R, G, B, A in byte order on any machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Log::Info("[Window] No window icon: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    // SDL keeps its own copy of the icon, so the surface can go right away.
    SDL_FreeSurface(surface);
}

void Window::ToggleFullscreen() {
    if (!window_) return;
    const bool want = !fullscreen_;
    // The desktop variant keeps the screen's current resolution, and 0 returns to a window. The
    // flag below changes only on success, so it stays true to what is shown.
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::Warning("[Window] Could not {} full screen: {}", want ? "enter" : "leave", SDL_GetError());
        return;
    }
    fullscreen_ = want;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    // Counted in pixels, unlike PointSize: on a display with two pixels per point, a window 540
    // points wide gives 1080 here.
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::PointSize() const {
    glm::ivec2 size{0};
    if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

// SDL's window ids start at 1, so 0 matches no window.
uint32_t Window::Id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

}  // namespace frontend
