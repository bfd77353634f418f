/*
 * Creates the tweens that callers ask for and plays them all from one runner. Each function wraps
 * what it changes in a function of progress, or hands a getter and a setter to `To`, and returns a
 * handle to a playback. The runner advances its playbacks in two frame phases, then drops those
 * that have ended or that a sequence has taken over. Start values are read when a tween first
 * shows, not when it is made, so tweens can be set up ahead and chained.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/application.h"
#include "engine/tween/tween_playback.h"

namespace Quarn::Tweens {
namespace {

class TweenRunner : public Tracked {
public:
    TweenRunner() {
        // Both passes walk the same list, and `Run` picks from it by the `lateUpdate` setting.
        Application::Current().Phase(FramePhase::Tweens).AddListener(this, [this] { Run(false); });
        Application::Current().Phase(FramePhase::LateTweens).AddListener(this, [this] { Run(true); });
    }

    ~TweenRunner() {
        for (const auto& playback : _playbacks) {
            // Handles may outlive the runner. Killing makes them report an ended tween, and
            // releasing frees callbacks that hold such a handle.
            playback->Kill(false);
            playback->Release();
        }
    }

    template <class Playback, class... Args>
    std::shared_ptr<Playback> Start(float duration, Args&&... args) {
        auto playback = std::make_shared<Playback>(std::forward<Args>(args)...);
        playback->settings.duration = std::max(duration, 0.0f);
        // Listed at once but advanced only by a pass, which leaves the caller time to configure
        // it.
        _playbacks.push_back(playback);
        return playback;
    }

    /// Visits those that play by themselves, but not what the visits start.
    template <class Visit>
    void ForEachRunning(Visit visit) {
        // The count is fixed up front and the list is walked by index, as a visit may start tweens
        // and make the vector reallocate. The reference stays valid because it points to the
        // playback, not to its slot.
        for (size_t i = 0, count = _playbacks.size(); i < count; ++i) {
            TweenPlayback& playback = *_playbacks[i];
            if (playback.IsAlive() && !playback.settings.nested) visit(playback);
        }
    }

    RandomStream random;

private:
    void Run(bool late) {
        ForEachRunning([late](TweenPlayback& playback) {
            if (playback.settings.paused || playback.settings.lateUpdate != late) return;
            try {
                playback.Advance(playback.settings.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
            } catch (...) {
                // Killed so that it does not throw again every frame; the other tweens still get
                // their turn.
                playback.Kill(false);
                EngineLog::Uncaught(std::current_exception());
            }
        });
        // Removal waits until all visits are over, so no index shifts during the walk and no
        // callback is released while it runs. Nested playbacks leave without being released,
        // because their sequence now owns them.
        std::erase_if(_playbacks, [](const auto& playback) {
            if (playback->settings.nested) return true;
            if (playback->IsAlive()) return false;
            playback->Release();
            return true;
        });
    }

    std::vector<std::shared_ptr<TweenPlayback>> _playbacks;
};

TweenRunner& Runner() { return Service<TweenRunner>(); }

/// Tweens what a getter and a setter of the target give access to.
template <class Target, class Get, class Set, class Value>
Tween Property(Target* target, Get get, Set set, Value end, float duration) {
    // The empty handle accepts all further calls, so callers need not check the target themselves.
    if (!target) return {};
    return To(
        target, [=]() -> Value { return (target->*get)(); }, [=](Value value) { (target->*set)(value); }, end,
        duration);
}

/// The same for one coordinate of a vector.
template <class Target, class Get, class Set>
Tween Coordinate(Target* target, Get get, Set set, int axis, float end, float duration) {
    if (!target) return {};
    const auto setCoordinate = [=](float value) {
        // The vector is read afresh on every step and only one coordinate replaced, so tweens of x
        // and y can run side by side.
        auto vector = (target->*get)();
        vector[axis] = value;
        (target->*set)(vector);
    };
    return To(target, [=]() -> float { return (target->*get)()[axis]; }, setCoordinate, end, duration);
}

/// Plays a list of offsets from the pose that the node has when the tween begins; `show` takes both.
template <class Get, class Show>
Tween Wobble(Node* node, float duration, std::vector<Vector3> offsets, Get get, Show show) {
    if (!node) return {};
    // Zero offsets at both ends make the motion leave from the node's pose and return to it.
    offsets.insert(offsets.begin(), Math::Zero);
    offsets.push_back(Math::Zero);
    using Pose = std::remove_cvref_t<std::invoke_result_t<Get, Node*>>;
    const auto play = [=, start = std::optional<Pose>()](float progress) mutable {
        // Kept from the first call on, so later loops swing around the same pose instead of
        // drifting.
        if (!start) start = (node->*get)();
        // Two offsets become four points and three stretches: progress 0.5 gives position 1.5,
        // halfway between the two offsets.
        const float position = Math::Clamp01(progress) * static_cast<float>(offsets.size() - 1);
        // At progress 1 the position is the last point, which has no successor, so the last
        // stretch is used with a share of 1.
        const size_t from = std::min(static_cast<size_t>(position), offsets.size() - 2);
        const float share = ApplyEase(Ease::InOutSine, position - static_cast<float>(from));
        show(*start, Math::Lerp(offsets[from], offsets[from + 1], share));
    };
    // Each stretch is eased by itself already. Linear replaces the default ease, so that all
    // stretches take equally long.
    return Progress(node, duration, play).SetEase(Ease::Linear);
}

int SwingCount(float duration, int vibrato) {
    // 0.5 s at a vibrato of 10 gives 5 swings; very short durations still get 2.
    return std::max(Math::RoundToInt(duration * static_cast<float>(vibrato)), 2);
}

// The jolts are drawn when the tween is made, so its loops repeat the same shake.
std::vector<Vector3> Jolts(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    RandomStream& random = Runner().random;
    const int count = SwingCount(duration, vibrato);
    std::vector<Vector3> jolts;
    Vector3 direction = random.OnUnitSphere();
    for (int i = 0; i < count; ++i) {
        // Four fading jolts have the strengths 1, 0.75, 0.5 and 0.25.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        jolts.push_back(direction * strength * fade);
        const float turn = random.Range(-randomness, randomness);
        // Each jolt points roughly opposite to the last, turned by up to `randomness` around a
        // random axis. With 0 it swings back and forth on one line.
        direction = Math::AngleAxis(turn, random.OnUnitSphere()) * -direction;
    }
    return jolts;
}

}  // namespace

Tween Progress(Object* target, float duration, std::function<void(float)> show) {
    // A null target is allowed here: the tween then lives until it ends or is killed.
    return Tween(Runner().Start<ProgressPlayback>(duration, target, std::move(show)));
}

Tween Delay(Object* target, float seconds, std::function<void()> callback) {
    // The callback takes the tween's only completion slot, so calling `OnComplete` on the returned
    // handle replaces it.
    return Tween(Runner().Start<TweenPlayback>(seconds, target)).OnComplete(std::move(callback));
}

// It has no length until something is added. If it is still empty at its first pass, it completes
// there and ignores later additions.
Sequence NewSequence(Object* target) { return Sequence(Runner().Start<SequencePlayback>(0.0f, target)); }

void Kill(const Object* target, bool complete) {
    // Tweens inside a sequence are not visited; the sequence itself is matched by its own target.
    // Tweens that completion callbacks start on the same target survive.
    Runner().ForEachRunning([&](TweenPlayback& playback) {
        if (playback.Targets(target)) playback.Kill(complete);
    });
}

bool IsTweening(const Object* target) {
    bool found = false;
    Runner().ForEachRunning(
        [&](TweenPlayback& playback) { found = found || (playback.Targets(target) && !playback.settings.paused); });
    return found;
}

Tween Move(Node* node, Vector3 position, float duration) {
    return Property(node, &Node::Position, &Node::SetPosition, position, duration);
}

Tween LocalMove(Node* node, Vector3 position, float duration) {
    return Property(node, &Node::LocalPosition, &Node::SetLocalPosition, position, duration);
}

Tween LocalMoveX(Node* node, float x, float duration) {
    return Coordinate(node, &Node::LocalPosition, &Node::SetLocalPosition, 0, x, duration);
}

Tween LocalMoveY(Node* node, float y, float duration) {
    return Coordinate(node, &Node::LocalPosition, &Node::SetLocalPosition, 1, y, duration);
}

Tween LocalMoveZ(Node* node, float z, float duration) {
    return Coordinate(node, &Node::LocalPosition, &Node::SetLocalPosition, 2, z, duration);
}

Tween Scale(Node* node, Vector3 scale, float duration) {
    return Property(node, &Node::LocalScale, &Node::SetLocalScale, scale, duration);
}

Tween Scale(Node* node, float scale, float duration) { return Scale(node, Vector3(scale), duration); }

Tween LocalRotate(Node* node, Quaternion rotation, float duration) {
    return Property(node, &Node::LocalRotation, &Node::SetLocalRotation, rotation, duration);
}

Tween LocalRotateBy(Node* node, Vector3 degrees, float duration) {
    if (!node) return {};
    return Progress(node, duration, [=, start = std::optional<Quaternion>()](float progress) mutable {
        if (!start) start = node->LocalRotation();
        // Scaling the angles rather than blending two rotations keeps full turns: 360 degrees is
        // 180 at half progress, whereas its end rotation equals its start.
        node->SetLocalRotation(*start * Math::FromEuler(degrees * progress));
    });
}

Tween PunchScale(Node* node, Vector3 punch, float duration, int vibrato, float elasticity) {
    const int count = SwingCount(duration, vibrato);
    std::vector<Vector3> swings;
    for (int i = 0; i < count; ++i) {
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        // Every second swing goes the other way, weakened by the elasticity. Four swings at 0.5
        // have the factors 1, -0.375, 0.5 and -0.125.
        swings.push_back(punch * fade * (i % 2 == 0 ? 1.0f : -Math::Clamp01(elasticity)));
    }
    return Wobble(node, duration, std::move(swings), &Node::LocalScale,
                  [node](Vector3 start, Vector3 offset) { node->SetLocalScale(start + offset); });
}

Tween ShakePosition(Node* node, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Offsets are added to the stored start pose, so other changes to the local position are
    // overwritten while it shakes.
    return Wobble(node, duration, Jolts(duration, strength, vibrato, randomness, fadeOut), &Node::LocalPosition,
                  [node](Vector3 start, Vector3 offset) { node->SetLocalPosition(start + offset); });
}

Tween ShakeRotation(Node* node, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // The offsets are blended as angles and only then turned into a rotation on top of the
    // starting one.
    return Wobble(node, duration, Jolts(duration, strength, vibrato, randomness, fadeOut), &Node::LocalRotation,
                  [node](Quaternion start, Vector3 turn) { node->SetLocalRotation(start * Math::FromEuler(turn)); });
}

Tween AnchoredMove(RectTransform* rect, Vector2 position, float duration) {
    return Property(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, position, duration);
}

Tween AnchoredMoveX(RectTransform* rect, float x, float duration) {
    return Coordinate(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, 0, x, duration);
}

Tween AnchoredMoveY(RectTransform* rect, float y, float duration) {
    return Coordinate(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, 1, y, duration);
}

Tween Resize(RectTransform* rect, Vector2 sizeDelta, float duration) {
    return Property(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, sizeDelta, duration);
}

Tween Fade(Graphic* graphic, float alpha, float duration) {
    return Property(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, duration);
}

Tween Fade(CanvasGroup* group, float alpha, float duration) {
    return Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

Tween Tint(Graphic* graphic, Color color, float duration) {
    // `Property` takes its value type from the end value, so that must be the type the setter
    // expects.
    return Property(graphic, &Graphic::GetColor, &Graphic::SetColor, color, duration);
}

}  // namespace Quarn::Tweens
