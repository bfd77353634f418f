#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Quarn {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger during one frame. The mouse is finger 0 while its left button is held.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};  ///< In pixels from the lower left corner.
    Vector2 delta{0.0f};     ///< Since the last frame.

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class Key { Escape, Space, Enter, Left, Right, Up, Down, W, A, S, D, LeftControl, Digit0 };

/// What the keyboard does in place of a finger. It is never a touch, so it cannot press a button.
enum class KeyGesture { None, SwipeUp, SwipeDown, SwipeLeft, SwipeRight, DoubleTap };

/// The touches, keys and wheel of this frame. What is fed becomes visible when the next frame starts.
class Input {
public:
    /// Oldest finger first. Every touch shows as Began for one frame and as lifted for a later one, however short it
    /// was.
    static std::span<const Touch> Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }

    /// Whether the oldest finger came down in this frame.
    static bool PointerDown();
    /// Whether the oldest finger lifted in this frame.
    static bool PointerUp();
    static bool PointerHeld();
    /// Where the oldest finger is or last was, or the mouse when the wheel turned.
    static Vector2 PointerPosition();
    /// Notches turned in this frame; positive y is away from the user.
    static Vector2 Wheel();

    static bool KeyHeld(Key key);
    /// Whether the key went down in this frame.
    static bool KeyDown(Key key);
    /// The back key, which is Escape on a desktop.
    static bool BackPressed() { return KeyDown(Key::Escape); }
    /// Arrows and WASD swipe, Space double-taps. Keys pressed within one frame are handed out one a frame.
    static KeyGesture Gesture();
    /// What was typed in this frame, as UTF-8; a backspace is '\b'. For text fields.
    static std::string_view TypedText();

    /// `Moved` for a finger that is not down is ignored, so all mouse motion may be fed.
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
    /// Auto-repeat is ignored.
    static void FeedKey(Key key, bool down);
    static void FeedWheel(Vector2 notches, Vector2 position);
    static void FeedText(std::string_view text);
    /// Cancels every touch and lets go of every key, for when the window loses focus.
    static void FeedReleaseAll();
    /// By the name of the enumerator in lower case, such as "escape" or "left"; "0" and "ctrl" for the last two.
    static std::optional<Key> KeyNamed(std::string_view name);
};

}  // namespace Quarn
