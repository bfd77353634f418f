#pragma once

#include <functional>
#include <memory>

#include "engine/tween/ease.h"

namespace Quarn {

struct AnimationCurve;
class SequencePlayback;
class TweenPlayback;

enum class LoopType { Restart, Yoyo };

/// A handle to a change over time, made by the functions of `Tweens`.
///
/// A tween plays by itself from the next tween pass, so there is time to configure it, and reads its start value when
/// it begins. It goes on while its target is inactive and ends silently once the target is destroyed. Dropping the
/// handle does not stop it. Every call is safe on a finished tween and on an empty handle.
class Tween {
public:
    static constexpr int Endless = -1;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenPlayback> playback) : _playback(std::move(playback)) {}

    Tween& SetEase(Ease ease);
    /// The curve is played from time 0 to its last key, and its values are used as progress. An empty one is ignored.
    Tween& SetEase(const AnimationCurve& curve);
    /// Seconds to wait before the first loop.
    Tween& SetDelay(float seconds);
    /// How often it plays in all, or `Endless`. Each way of a yoyo counts as one.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on real time, and so during a pause.
    Tween& SetUnscaled(bool unscaled = true);
    /// Runs after the late updates instead of before the animators.
    Tween& SetLateUpdate(bool late = true);
    /// Each of these replaces the callback set before.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    Tween& Pause();
    Tween& Play();
    /// With `complete`, first jumps to the end and calls what is due; an endless tween has no end and just stops.
    void Kill(bool complete = false);

    /// Neither finished nor killed.
    bool IsActive() const;
    /// Active and not paused; also true during the delay.
    bool IsPlaying() const;
    /// Seconds for all loops, without the delay; infinite for an endless tween.
    float Duration() const;
    /// Whether the handle was ever given a tween. It stays true after the tween has ended.
    explicit operator bool() const { return _playback != nullptr; }

protected:
    friend class Sequence;

    std::shared_ptr<TweenPlayback> _playback;
};

/// Tweens, waits and callbacks on one time line. A tween that is added stops playing by itself and follows the
/// sequence's clock; give it its delay and loops before adding it.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequencePlayback>& playback);

    /// Starts after all that was added so far.
    Sequence& Append(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    /// Starts together with what was appended last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& InsertCallback(float time, std::function<void()> callback);
};

}  // namespace Quarn
