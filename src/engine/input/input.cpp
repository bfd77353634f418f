/*
 * Collects fed input between frames and turns it into one snapshot at the input phase, so every
 * query gives the same answer throughout a frame. Touch events wait in a queue and may be spread
 * over several frames, while key states, wheel and text are taken over whole. Gestures have a
 * queue of their own that gives up one entry a frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <vector>

#include "engine/scene/application.h"

namespace Quarn {
namespace {

struct KeyInfo {
    std::string_view name;
    Key key;
    KeyGesture gesture = KeyGesture::None;
};

// Every `Key` needs an entry: `FeedKey` uses the entry it finds without a check, and the key sets,
// indexed by the enumerator's value, are as large as this table.
constexpr KeyInfo Keys[] = {
    {"escape", Key::Escape},
    {"space", Key::Space, KeyGesture::DoubleTap},
    {"enter", Key::Enter},
    {"left", Key::Left, KeyGesture::SwipeLeft},
    {"right", Key::Right, KeyGesture::SwipeRight},
    {"up", Key::Up, KeyGesture::SwipeUp},
    {"down", Key::Down, KeyGesture::SwipeDown},
    {"w", Key::W, KeyGesture::SwipeUp},
    {"a", Key::A, KeyGesture::SwipeLeft},
    {"s", Key::S, KeyGesture::SwipeDown},
    {"d", Key::D, KeyGesture::SwipeRight},
    {"ctrl", Key::LeftControl},
    {"0", Key::Digit0},
};

using KeySet = std::bitset<std::size(Keys)>;

/// What can be seen of the input during one frame.
struct Snapshot {
    std::vector<Touch> touches;
    Vector2 pointer{0.0f};
    Vector2 wheel{0.0f};
    KeySet held;
    KeySet pressed;
    KeyGesture gesture = KeyGesture::None;
    std::string text;
};

class InputQueue : public Tracked {
public:
    InputQueue() { Application::Current().Phase(FramePhase::Input).AddListener(this, &InputQueue::BeginFrame); }

    const Snapshot& Frame() const { return _frame; }

    void FeedTouch(const Touch& touch) {
        const auto down = std::ranges::find(_fingersDown, touch.fingerId, &Touch::fingerId);
        if (touch.phase == TouchPhase::Began) {
            // A finger that comes down twice without lifting has its first touch cancelled where
            // it last was, so each Began is paired with a lift.
            if (down != _fingersDown.end()) FeedTouch({down->fingerId, TouchPhase::Canceled, down->position});
            _fingersDown.push_back(touch);
        } else if (down == _fingersDown.end()) {
            return;
        } else if (touch.IsLifted()) {
            _fingersDown.erase(down);
        } else {
            *down = touch;
        }
        _touchEvents.push_back(touch);
    }

    void FeedKey(Key key, bool down) {
        const auto index = static_cast<size_t>(key);
        if (down && !_held[index]) {
            // Kept apart from `_held`, so a key that goes down and up between two frames still
            // shows as pressed, though not as held.
            _pressed.set(index);
            const KeyGesture gesture = std::ranges::find(Keys, key, &KeyInfo::key)->gesture;
            if (gesture != KeyGesture::None) _gestures.push_back(gesture);
        }
        _held[index] = down;
    }

    void FeedWheel(Vector2 notches, Vector2 position) {
        _wheel += notches;
        _wheelPosition = position;
    }

    void FeedText(std::string_view text) { _text += text; }

    void ReleaseAll() {
        for (const Touch& touch : std::exchange(_fingersDown, {})) {
            // Queued like any other event, so a touch that has not been shown yet still appears as
            // Began before it is cancelled.
            _touchEvents.push_back({touch.fingerId, TouchPhase::Canceled, touch.position});
        }
        _held.reset();
        _gestures.clear();
    }

private:
    void BeginFrame() {
        // Lifted touches have been visible for one frame and go now. This must come before the
        // queue is applied, or a new touch of the same finger could not begin.
        std::erase_if(_frame.touches, [](const Touch& touch) { return touch.IsLifted(); });
        // Also sets the delta back to zero, so a finger without events this frame reads as
        // resting.
        for (Touch& touch : _frame.touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};
        while (!_touchEvents.empty() && TryApply(_touchEvents.front())) _touchEvents.pop_front();

        _frame.wheel = std::exchange(_wheel, Vector2(0.0f));
        if (_frame.wheel != Vector2(0.0f)) _frame.pointer = _wheelPosition;
        // Set after the wheel position, so a touch wins over it. With neither, the pointer stays
        // where it was.
        if (!_frame.touches.empty()) _frame.pointer = _frame.touches.front().position;

        _frame.held = _held;
        _frame.pressed = std::exchange(_pressed, {});
        _frame.gesture = _gestures.empty() ? KeyGesture::None : _gestures.front();
        if (!_gestures.empty()) _gestures.pop_front();
        _frame.text = std::exchange(_text, {});
    }

    /// False when the event must wait, because it would hide that its finger came down or lifted in this frame.
    bool TryApply(const Touch& event) {
        const auto touch = std::ranges::find(_frame.touches, event.fingerId, &Touch::fingerId);
        // Only a Began gets here, because `FeedTouch` drops events of fingers that are not down
        // and a shown touch stays until it lifts.
        if (touch == _frame.touches.end()) {
            _frame.touches.push_back(event);
            return true;
        }
        // For a tap fed whole between two frames, the first frame shows Began and leaves Ended at
        // the front of the queue; the second applies Ended; the third removes the touch. Events
        // behind the waiting one wait too, even those of other fingers, which keeps their order.
        if (touch->phase == TouchPhase::Began || touch->IsLifted()) return false;
        // A move to the same position leaves the touch Stationary.
        if (event.IsLifted() || event.position != touch->position) touch->phase = event.phase;
        // Moves within a frame add up: from x = 10 to 14 and then 20 gives a delta of 4 + 6 = 10.
        touch->delta += event.position - std::exchange(touch->position, event.position);
        return true;
    }

    Snapshot _frame;
    // Decides which fed events are accepted, since the snapshot may still show a finger that has
    // already lifted.
    std::vector<Touch> _fingersDown;  ///< As fed, which may be ahead of the frame.
    std::deque<Touch> _touchEvents;
    std::deque<KeyGesture> _gestures;
    KeySet _held;
    KeySet _pressed;
    Vector2 _wheel{0.0f};
    Vector2 _wheelPosition{0.0f};
    std::string _text;
};

const Snapshot& Frame() { return Service<InputQueue>().Frame(); }

}  // namespace

// The span points into the snapshot, which changes when the next frame starts, so it must not be
// kept longer.
std::span<const Touch> Input::Touches() { return Frame().touches; }
bool Input::PointerDown() { return TouchCount() > 0 && Touches().front().phase == TouchPhase::Began; }
bool Input::PointerUp() { return TouchCount() > 0 && Touches().front().IsLifted(); }
bool Input::PointerHeld() { return TouchCount() > 0 && !Touches().front().IsLifted(); }
Vector2 Input::PointerPosition() { return Frame().pointer; }
Vector2 Input::Wheel() { return Frame().wheel; }
bool Input::KeyHeld(Key key) { return Frame().held[static_cast<size_t>(key)]; }
bool Input::KeyDown(Key key) { return Frame().pressed[static_cast<size_t>(key)]; }
KeyGesture Input::Gesture() { return Frame().gesture; }
std::string_view Input::TypedText() { return Frame().text; }

void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Service<InputQueue>().FeedTouch({fingerId, phase, position});
}

void Input::FeedKey(Key key, bool down) { Service<InputQueue>().FeedKey(key, down); }
void Input::FeedWheel(Vector2 notches, Vector2 position) { Service<InputQueue>().FeedWheel(notches, position); }
void Input::FeedText(std::string_view text) { Service<InputQueue>().FeedText(text); }
void Input::FeedReleaseAll() { Service<InputQueue>().ReleaseAll(); }

std::optional<Key> Input::KeyNamed(std::string_view name) {
    const auto* info = std::ranges::find(Keys, name, &KeyInfo::name);
    // The name must match exactly, upper and lower case included.
    return info == std::end(Keys) ? std::nullopt : std::optional(info->key);
}

}  // namespace Quarn
