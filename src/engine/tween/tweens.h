#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Quarn {

class CanvasGroup;
class Graphic;
class Node;
class Object;
class RectTransform;

/// Starts tweens. Durations are in seconds. Each tween has a target whose destruction ends it; a tween of a null
/// node or component has ended already.
///
///     Tweens::Scale(node, 1.2f, 0.15f).SetLoops(2, LoopType::Yoyo).SetUnscaled();
///     Tweens::To(this, [this] { return _shown; }, [this](int value) { Show(value); }, score, 1.0f);
namespace Tweens {

/// Calls `show` with eased progress from 0 to 1. For these four a null target means "until it ends or is killed".
Tween Progress(Object* target, float duration, std::function<void(float)> show);
/// Calls back after a time.
Tween Delay(Object* target, float seconds, std::function<void()> callback);
Sequence NewSequence(Object* target);

/// Takes a number, vector, colour or rotation from what `get` gives when the tween begins to `end`.
template <class Get, class Set, class Value = std::remove_cvref_t<std::invoke_result_t<Get>>>
Tween To(Object* target, Get get, Set set, std::type_identity_t<Value> end, float duration) {
    return Progress(target, duration, [get, set, end, start = std::optional<Value>()](float progress) mutable {
        if (!start) start = get();
        if (progress == 1.0f) {
            set(end);
        } else if constexpr (std::is_integral_v<Value>) {
            const double distance = static_cast<double>(end) - static_cast<double>(*start);
            set(static_cast<Value>(Math::Round(static_cast<double>(*start) + distance * progress)));
        } else if constexpr (std::is_same_v<Value, Quaternion>) {
            set(Math::SlerpUnclamped(*start, end, progress));
        } else {
            set(*start + (end - *start) * progress);
        }
    });
}

/// Kills the tweens and sequences of a target, but not those inside a sequence.
void Kill(const Object* target, bool complete = false);
/// Whether such a tween is playing.
bool IsTweening(const Object* target);

/// In the world.
Tween Move(Node* node, Vector3 position, float duration);
Tween LocalMove(Node* node, Vector3 position, float duration);
/// These leave the other coordinates free.
Tween LocalMoveX(Node* node, float x, float duration);
Tween LocalMoveY(Node* node, float y, float duration);
Tween LocalMoveZ(Node* node, float z, float duration);
Tween Scale(Node* node, Vector3 scale, float duration);
Tween Scale(Node* node, float scale, float duration);
/// The shortest way.
Tween LocalRotate(Node* node, Quaternion rotation, float duration);
/// Turns by Euler degrees, which may be more than a full turn.
Tween LocalRotateBy(Node* node, Vector3 degrees, float duration);

/// Kicks the scale by `punch` and lets it swing back. `vibrato` is swings a second; `elasticity`, in 0..1, is how far
/// it swings to the other side.
Tween PunchScale(Node* node, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
/// Shakes by up to `strength` on each axis and ends where it began. `vibrato` is jolts a second; `randomness` is how
/// many degrees a jolt may differ from going straight back.
Tween ShakePosition(Node* node, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);
Tween ShakeRotation(Node* node, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);

Tween AnchoredMove(RectTransform* rect, Vector2 position, float duration);
Tween AnchoredMoveX(RectTransform* rect, float x, float duration);
Tween AnchoredMoveY(RectTransform* rect, float y, float duration);
Tween Resize(RectTransform* rect, Vector2 sizeDelta, float duration);
Tween Fade(Graphic* graphic, float alpha, float duration);
Tween Fade(CanvasGroup* group, float alpha, float duration);
Tween Tint(Graphic* graphic, Color color, float duration);

}  // namespace Tweens
}  // namespace Quarn
