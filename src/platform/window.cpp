#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/application.h"
#include "platform/packaged_files.h"
#include "platform/platform.h"
#include "platform/system_ui.h"

namespace Quarn {
namespace {

constexpr int MouseFinger = 0;

// By place rather than by letter, so that WASD is a cross on every layout.
constexpr std::pair<SDL_Scancode, Key> Keys[] = {
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_0, Key::Digit0},
};

class DesktopUi : public SystemUi {
public:
    explicit DesktopUi(SDL_Window* window) : _window(window) {}

    // SDL's box sets each line of the message as it stands, however long, and centres itself on the window: the
    // message is wrapped so that the box keeps inside the window, with a margin, on a screen of any shape.
    void ShowAlert(const Alert& alert) override {
        constexpr int Margin = 40;               // pixels between the box and each side of the window
        constexpr int BoxPadding = 50;           // pixels between the box's sides and its text, both together
        constexpr int PixelsPerColumn = 9;       // a little more than a letter of the box's font takes
        constexpr int WidthWithoutWindow = 720;  // pixels that the box may take
        int width = WidthWithoutWindow;
        if (_window) SDL_GetWindowSize(_window, &width, nullptr);
        const std::string message = WrapToColumns(alert.message, (width - 2 * Margin - BoxPadding) / PixelsPerColumn);
        const SDL_MessageBoxButtonData button{
            SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, alert.button.c_str()};
        const SDL_MessageBoxData box{
            SDL_MESSAGEBOX_INFORMATION, _window, alert.title.c_str(), message.c_str(), 1, &button, nullptr};
        int pressed = 0;
        if (SDL_ShowMessageBox(&box, &pressed) != 0) {
            EngineLog::Warning("Alert", "{}: {} ({})", alert.title, alert.message, SDL_GetError());
        }
    }

    std::string Clipboard() const override {
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        return text ? text.get() : "";
    }

    void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
    void SetNeverSleep(bool neverSleep) override { neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

protected:
    // SDL passes the address to the desktop's opener as one argument, without a shell.
    bool Launch(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }

private:
    SDL_Window* _window;
};

}  // namespace

namespace {

/// Without the video part, SDL asks a desktop program for its boxes, which may not be there.
class WindowlessDesktopUi : public DesktopUi {
public:
    WindowlessDesktopUi() : DesktopUi(nullptr) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                                SDL_HINT_DEFAULT);
        _hasVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~WindowlessDesktopUi() override {
        if (_hasVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    bool _hasVideo = false;
};

}  // namespace

std::unique_ptr<SystemUi> WindowlessUi() { return std::make_unique<WindowlessDesktopUi>(); }

namespace {

Vector2Int PortraitSizeThatFits() {
    SDL_Rect usable{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    // The tenth that is left over holds the title bar.
    const int unit = std::min({usable.h * 9 / 10 / 16, usable.w / 9, 80});
    return {9 * unit, 16 * unit};
}

void SetIcon(SDL_Window* window) {
    Bitmap icon = Bitmap::Decode(PackagedFiles::ReadAll("ui/brand/window_icon.png"));
    std::vector<Color32> topRowFirst;
    for (int y = icon.height - 1; y >= 0; --y) {
        for (int x = 0; x < icon.width; ++x) topRowFirst.push_back(icon.At(x, y));
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topRowFirst.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void FeedFinger(const SDL_TouchFingerEvent& finger) {
    // A touchpad reports its fingers too, but speaks through the mouse.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    TouchPhase phase = TouchPhase::Moved;
    if (finger.type != SDL_FINGERMOTION) phase = finger.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Ended;
    Input::FeedTouch(MouseFinger + 1 + static_cast<int>(finger.fingerId & 0xffff), phase,
                     Vector2(finger.x, 1.0f - finger.y) * Vector2(Screen::Size()));
}

/// Text fields read the keys themselves, since SDL's text input stays off: an input method would swallow the letter
/// keys of the game. Letters, digits, space and the ASCII marks, as on a US keyboard.
void FeedTypedCharacter(const SDL_Keysym& key) {
    if (key.sym == SDLK_BACKSPACE) return Input::FeedText("\b");
    if (key.sym < 32 || key.sym > 126 || (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return;
    auto character = static_cast<char>(key.sym);
    if (key.mod & KMOD_SHIFT) {
        constexpr std::string_view plain = "`1234567890-=[]\\;',./";
        constexpr std::string_view shifted = "~!@#$%^&*()_+{}|:\"<>?";
        if (character >= 'a' && character <= 'z') {
            character = static_cast<char>(character - 'a' + 'A');
        } else if (const size_t at = plain.find(character); at != std::string_view::npos) {
            character = shifted[at];
        }
    }
    Input::FeedText(std::string_view(&character, 1));
}

}  // namespace

Window::Video::Video() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to itself, SDL falls back on a driver that shows nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                            SDL_HINT_DEFAULT);
    // This also turns SIGINT and SIGTERM into quit events.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("There is no display to open a window on ({}).", SDL_GetError()));
    }
}

Window::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

Window::Window(const std::string& title, Vector2Int size)
    : _display(Display::OpenWindow(title, size.x > 0 ? size : PortraitSizeThatFits())),
      _window(SDL_GL_GetCurrentWindow()) {
    SDL_SetWindowMinimumSize(_window, 180, 320);
    // Otherwise an input method may swallow the letter keys.
    SDL_StopTextInput();
    Guarded([this] { SetIcon(_window); });
    Screen::SetSize(_display->Size());
    Platform::Current().SetUi(std::make_shared<DesktopUi>(_window));
    Application::Current().Phase(FramePhase::Draw).AddListener(this, &Window::Draw);
}

Window::~Window() { Platform::Current().SetUi(std::make_shared<RecordingSystemUi>()); }

void Window::Run() {
    Application& application = Application::Current();
    Stopwatch frame = Stopwatch::StartNew();
    while (!application.QuitRequested()) {
        if (!application.TakeHurry()) {
            std::this_thread::sleep_for(
                std::chrono::duration<double>(ShortestFrame() - frame.Elapsed().TotalSeconds()));
        }
        const auto seconds = static_cast<float>(frame.Elapsed().TotalSeconds());
        frame.Restart();

        for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
        Screen::SetSize(_display->Size());
        application.RunFrame(seconds);
        if (!_minimized) _display->Present();
    }
}

void Window::Draw() {
    if (!_minimized) Graphics::DrawFrame();
}

double Window::ShortestFrame() const {
    if (_minimized) return 0.1;
    const int reported = Display::Current()->RefreshRate();
    const int refreshRate = reported > 0 ? reported : 60;
    const int target = Application::Current().TargetFrameRate();
    // A little short, so that where the monitor sets the pace this never makes a frame miss its turn.
    return 0.97 / (target > 0 ? std::min(target, refreshRate) : refreshRate);
}

Vector2 Window::ToPixels(int x, int y) const {
    Vector2Int points;
    SDL_GetWindowSize(_window, &points.x, &points.y);
    return Vector2(x, points.y - y) * Vector2(_display->Size()) / Vector2(glm::max(points, 1));
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Application::Current().RequestQuit();
        case SDL_APP_LOWMEMORY:
            return Application::Current().OnLowMemory.RaiseGuarded();
        case SDL_WINDOWEVENT:
            return HandleWindowEvent(event.window.event);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return Input::FeedTouch(MouseFinger,
                                    event.button.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended,
                                    ToPixels(event.button.x, event.button.y));
        case SDL_MOUSEMOTION:
            return Input::FeedTouch(MouseFinger, TouchPhase::Moved, ToPixels(event.motion.x, event.motion.y));
        case SDL_MOUSEWHEEL:
            return Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY},
                                    ToPixels(event.wheel.mouseX, event.wheel.mouseY));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return FeedFinger(event.tfinger);
        case SDL_KEYDOWN:
            FeedTypedCharacter(event.key.keysym);
            [[fallthrough]];
        case SDL_KEYUP:
            for (const auto& [scancode, key] : Keys) {
                if (scancode == event.key.keysym.scancode) Input::FeedKey(key, event.key.state == SDL_PRESSED);
            }
            return;
    }
}

void Window::HandleWindowEvent(int kind) {
    Application& application = Application::Current();
    switch (kind) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return application.SetFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::FeedReleaseAll();
            return application.SetFocus(false);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            _minimized = kind == SDL_WINDOWEVENT_MINIMIZED;
            return application.SetPaused(_minimized);
    }
}

}  // namespace Quarn
