#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

struct SDL_Window;
union SDL_Event;

namespace Quarn {

class Display;
class SystemUi;

/// The system's dialogs for when there is no window, as when the game cannot start.
std::unique_ptr<SystemUi> WindowlessUi();

/// The game's window: it runs the application's frames, feeds its input and shows its alerts.
class Window : public Tracked {
public:
    /// A size of zero gives a portrait window that fits the screen. Throws std::runtime_error without a display.
    Window(const std::string& title, Vector2Int size);
    ~Window();

    /// Returns when the window is closed, SIGINT or SIGTERM arrives, or the game asks to quit.
    void Run();

private:
    /// Keeps SDL's video part running.
    struct Video {
        Video();
        ~Video();
    };

    void Draw();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(int kind);
    /// From the window's points, counted from the upper left, to the picture's pixels, from the lower left.
    Vector2 ToPixels(int x, int y) const;
    /// In seconds.
    double ShortestFrame() const;

    Video _video;
    std::unique_ptr<Display> _display;
    SDL_Window* _window = nullptr;
    bool _minimized = false;
};

}  // namespace Quarn
