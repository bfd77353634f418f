#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace Quarn {

/// What the caller configures through a `Tween`.
struct TweenSettings {
    float duration = 0.0f;  ///< Of one loop.
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    AnimationCurve curve;  ///< Replaces the ease when it has keys.
    bool unscaled = false;
    bool lateUpdate = false;
    bool paused = false;
    bool nested = false;  ///< Driven by a sequence.
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

/// The running state behind a `Tween`: delay, loops and callbacks. By itself it only lets time pass.
class TweenPlayback {
public:
    /// Without a target it lives until it ends.
    explicit TweenPlayback(Object* target);
    virtual ~TweenPlayback() = default;

    /// Seconds for all loops, without the delay.
    double Duration() const;
    bool IsAlive() const { return !_killed && (!_hasTarget || _target); }
    bool Targets(const Object* object) const { return _hasTarget && _target.Get() == object; }

    /// Moves on by its own clock and ends once complete.
    void Advance(float seconds);
    /// Shows the state at a time that includes the delay. Only sequences go backwards.
    void Seek(double time);
    void Kill(bool complete);
    /// Drops the callbacks of an ended tween, which may hold its own handle. Never called from inside one of them.
    virtual void Release();

    TweenSettings settings;

protected:
    /// Shows a position within one loop, in seconds.
    virtual void Show(double /*position*/) {}
    /// Prepares the next loop when loops restart.
    virtual void Rewind() {}

private:
    void LeaveLoop(bool forwards);
    bool IsReversed(int64_t loop) const { return settings.loopType == LoopType::Yoyo && loop % 2 == 1; }

    Ref<Object> _target;
    bool _hasTarget;
    double _elapsed = 0.0;
    int64_t _loop = 0;
    bool _begun = false;
    bool _complete = false;
    bool _killed = false;
};

/// Hands eased progress to a function.
class ProgressPlayback : public TweenPlayback {
public:
    ProgressPlayback(Object* target, std::function<void(float)> show);
    void Release() override;

protected:
    void Show(double position) override;

private:
    std::function<void(float)> _show;
};

class SequencePlayback : public TweenPlayback {
public:
    using TweenPlayback::TweenPlayback;

    void Append(std::shared_ptr<TweenPlayback> child);
    void Join(std::shared_ptr<TweenPlayback> child) { Insert(_lastAppendedAt, std::move(child)); }
    void Insert(float time, std::shared_ptr<TweenPlayback> child);
    void Release() override;

protected:
    void Show(double position) override;
    void Rewind() override { Show(-1.0); }

private:
    struct Entry {
        double start = 0.0;
        std::shared_ptr<TweenPlayback> playback;
    };

    std::vector<Entry> _entries;  ///< In order of start.
    float _lastAppendedAt = 0.0f;
    double _position = -1.0;
};

}  // namespace Quarn
