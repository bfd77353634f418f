/*
 * Opens the OpenGL ES 3 context, either with an SDL window or with EGL and no surface, and reports
 * on the GPU behind it. The base constructor claims the single `current` slot before a derived
 * class creates anything, and the base destructor frees it after the derived one has destroyed the
 * context. The GPU queries read the context that is current on the calling thread.
 */
#include "engine/render/display.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <stdexcept>

#include "engine/render/gl_object.h"

namespace Quarn {
namespace {

Display* current = nullptr;

class WindowDisplay : public Display {
public:
    WindowDisplay(const std::string& title, Vector2Int size) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail();
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

        _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (_window) _context = SDL_GL_CreateContext(_window);
        if (!_context) Fail();
        // Makes the swap in Present wait for the monitor's refresh.
        SDL_GL_SetSwapInterval(1);
    }

    ~WindowDisplay() override { Close(); }

    Vector2Int Size() const override {
        Vector2Int size(0);
        // Asks for the drawable size, since on a high-density screen the window's own size can be
        // smaller than its pixels.
        SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
        return size;
    }
    bool HasWindow() const override { return true; }
    void Present() override { SDL_GL_SwapWindow(_window); }
    int RefreshRate() const override {
        // Zeroed, so a failed query reports 0, which stands for unknown.
        SDL_DisplayMode mode{};
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window), &mode);
        return mode.refresh_rate;
    }

private:
    [[noreturn]] void Fail() {
        // Copied before Close, whose SDL calls could replace the message.
        const std::string reason = SDL_GetError();
        // A constructor that throws never reaches its own destructor, so the cleanup happens here.
        // The base destructor still runs and frees the `current` slot.
        Close();
        throw std::runtime_error("Cannot open a window with OpenGL ES 3: " + reason);
    }

    // Copes with a half-built display, as either pointer may still be null. The context goes
    // before the window it was made for.
    void Close() {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

class OffscreenDisplay : public Display {
public:
    explicit OffscreenDisplay(Vector2Int size) : _size(size) {
        // The EGL display is shared by the process and stays initialized, which keeps the driver loaded.
        _display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (eglInitialize(_display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
            const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
            _context = eglCreateContext(_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, version);
        }
        // With no surface there is no default framebuffer to draw into, so drawing needs a
        // framebuffer object.
        if (_context == EGL_NO_CONTEXT || !eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
            throw std::runtime_error("Cannot draw off screen: EGL offers no OpenGL ES 3 context");
        }
    }

    ~OffscreenDisplay() override {
        // EGL puts off destroying a context while it is current, so it is released first.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
    }

    Vector2Int Size() const override { return _size; }
    bool HasWindow() const override { return false; }
    // There is nothing to swap; glFinish blocks until the GPU has carried out all earlier
    // commands.
    void Present() override { glFinish(); }

private:
    Vector2Int _size;
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
};

}  // namespace

Display::Display() {
    // Throwing here leaves `current` with the display that is already open, because the destructor
    // of an unfinished base does not run.
    if (current) throw std::logic_error("A display is open already");
    current = this;
}

Display::~Display() {
    GlObject::ForgetAll();
    current = nullptr;
}

std::unique_ptr<Display> Display::OpenWindow(const std::string& title, Vector2Int size) {
    return std::make_unique<WindowDisplay>(title, size);
}

std::unique_ptr<Display> Display::OpenOffscreen(Vector2Int size) { return std::make_unique<OffscreenDisplay>(size); }

Display* Display::Current() { return current; }

int Display::MaxTextureSize() const {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

std::string_view Display::GpuName() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }
std::string_view Display::GpuVendor() const { return reinterpret_cast<const char*>(glGetString(GL_VENDOR)); }
std::string_view Display::GpuVersion() const { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }

// Both names belong to Mesa's software renderers.
bool Display::IsSoftware() const {
    const std::string_view name = GpuName();
    return name.starts_with("llvmpipe") || name.starts_with("softpipe");
}

}  // namespace Quarn
