/*
 * Runs tweens and sequences, and implements the handles that configure them. `Advance` adds frame
 * time to a playback's clock, and `Seek` turns that time into a loop and a position, calls the
 * callbacks that are due and passes the position to `Show`. A progress playback eases it for its
 * function, while a sequence seeks its children with it, so nested sequences work the same way.
 * Handles share the playback with whoever drives it, and a playback must be dead before it is
 * released.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/tween/tween_playback.h"

namespace Quarn {
namespace {

/// Seconds. Frame times that add up to a duration only on paper must still reach its end.
constexpr double TimeTolerance = 1e-5;

/// Calls a copy, as a callback may replace itself.
void Call(const std::function<void()>& callback) {
    if (callback) std::function<void()>{callback}();
}

// The wait has no target and is known to no runner, so it moves only once a sequence holds it.
std::shared_ptr<TweenPlayback> MakeWait(float seconds, std::function<void()> then) {
    auto wait = std::make_shared<TweenPlayback>(nullptr);
    wait->settings.duration = std::max(seconds, 0.0f);
    wait->settings.onComplete = std::move(then);
    return wait;
}

// The cast holds because a `Sequence` handle is constructed from a `SequencePlayback`.
SequencePlayback& TimeLine(TweenPlayback& playback) { return static_cast<SequencePlayback&>(playback); }

}  // namespace

// The flag tells a tween made without a target, which may live on, from one whose target is gone.
// The reference is empty in both cases.
TweenPlayback::TweenPlayback(Object* target) : _target(target), _hasTarget(target != nullptr) {}

double TweenPlayback::Duration() const {
    if (settings.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(settings.duration) * settings.loops;
}

void TweenPlayback::Advance(float seconds) {
    _elapsed += seconds;
    Seek(_elapsed);
}

void TweenPlayback::Seek(double time) {
    const double played = time - settings.delay;
    const bool atEnd = played + TimeTolerance >= Duration();
    // Before the delay is over nothing happens, but a tween that has begun accepts earlier times,
    // so that a sequence going back can return it to its start.
    if (!IsAlive() || (atEnd && _complete) || (!_begun && played + TimeTolerance < 0.0)) return;
    // Marked as begun before the call, so a callback that seeks again does not start it twice.
    if (!std::exchange(_begun, true)) Call(settings.onStart);

    const double duration = settings.duration;
    int64_t loop = duration > 0.0 ? static_cast<int64_t>(std::max(played, 0.0) / duration) : 0;
    // The division would give one loop too many at the end: two loops of 1 s at 2 s give index 2,
    // but the last is 1.
    if (atEnd) loop = settings.loops - 1;
    // A frame rarely lands on a loop's edge, so the edge is shown before the next loop takes over.
    if (loop != _loop && IsAlive()) LeaveLoop(loop > _loop);
    _loop = loop;

    // With loops of 2 s, 2.5 s played is loop 1 at 0.5 s, which a yoyo shows as 1.5 s. Each step
    // checks `IsAlive` again, as the one before may have killed the tween.
    const double position = atEnd ? duration : played - static_cast<double>(loop) * duration;
    if (IsAlive()) Show(IsReversed(loop) ? duration - position : position);
    if (IsAlive() && settings.onUpdate) settings.onUpdate();

    const bool completesNow = atEnd && !_complete;
    // Going back from the end clears this, so a nested tween completes, and calls back, again on
    // the next pass.
    _complete = atEnd;
    if (!completesNow || !IsAlive()) return;
    // Ended before the callback, which may ask whether the tween still plays.
    if (!settings.nested) _killed = true;
    Call(settings.onComplete);
}

void TweenPlayback::LeaveLoop(bool forwards) {
    // Leaving a normal loop forwards or a reversed one backwards shows its end, the other two
    // cases its beginning.
    Show(forwards != IsReversed(_loop) ? settings.duration : 0.0);
    if (forwards && settings.loopType == LoopType::Restart) Rewind();
}

void TweenPlayback::Kill(bool complete) {
    // Must come before `_killed` is set, as `Seek` ignores a dead playback.
    if (complete && settings.loops >= 0) Seek(settings.delay + Duration());
    _killed = true;
}

void TweenPlayback::Release() { settings.onStart = settings.onUpdate = settings.onComplete = nullptr; }

ProgressPlayback::ProgressPlayback(Object* target, std::function<void(float)> show)
    : TweenPlayback(target), _show(std::move(show)) {}

void ProgressPlayback::Release() {
    TweenPlayback::Release();
    // Calling an empty function throws, so the playback must already be dead, which keeps `Seek`
    // from reaching `Show`.
    _show = nullptr;
}

void ProgressPlayback::Show(double position) {
    // Without a duration there is nothing to divide by: progress is 0 before the start and 1 from
    // then on.
    float progress = position < -TimeTolerance ? 0.0f : 1.0f;
    if (settings.duration > 0.0f) progress = Math::Clamp01(static_cast<float>(position / settings.duration));
    const AnimationCurve& curve = settings.curve;
    // Progress is stretched over the curve's own length: halfway, a curve that ends at 2 is read
    // at 1.
    _show(curve.keys.empty() ? ApplyEase(settings.ease, progress) : curve.Evaluate(progress * curve.EndTime()));
}

void SequencePlayback::Append(std::shared_ptr<TweenPlayback> child) {
    // The duration is the latest end so far. After appending 1 s and then 2 s, this is 1, where
    // `Join` puts its tween too.
    _lastAppendedAt = settings.duration;
    Join(std::move(child));
}

void SequencePlayback::Insert(float time, std::shared_ptr<TweenPlayback> child) {
    if (!child || !child->IsAlive() || child.get() == this) return;
    child->settings.nested = true;
    // An endless child would make the sequence's duration infinite.
    if (child->settings.loops < 0) child->settings.loops = 1;
    // A child at 0.5 with a delay of 0.25 and two loops of 1 s ends at 2.75. This is computed
    // once, so later changes to the child do not move the end.
    const float end = time + child->settings.delay + static_cast<float>(child->Duration());
    settings.duration = std::max(settings.duration, end);
    // The upper bound keeps entries with equal starts in the order they were added.
    const auto place = std::ranges::upper_bound(_entries, double{time}, {}, &Entry::start);
    _entries.insert(place, {time, std::move(child)});
}

void SequencePlayback::Release() {
    TweenPlayback::Release();
    for (const Entry& entry : _entries) {
        entry.playback->Kill(false);
        entry.playback->Release();
    }
    _entries.clear();
}

void SequencePlayback::Show(double position) {
    const double previous = std::exchange(_position, position);
    const bool forwards = position >= previous;
    // By index, as callbacks may add entries. Going back, the earliest tween of a value must have the last word.
    for (size_t i = 0; i < _entries.size() && IsAlive(); ++i) {
        const Entry& entry = _entries[forwards ? i : _entries.size() - 1 - i];
        const double start = entry.start + entry.playback->settings.delay;
        // The later of both positions also reaches children that are being left backwards: from 3
        // to 1, a child at 2 is sought to -1 and shows its start. The child's delay stays in the
        // time passed, because its own `Seek` subtracts it.
        if (start <= std::max(position, previous) + TimeTolerance) entry.playback->Seek(position - entry.start);
    }
}

Tween& Tween::SetEase(Ease ease) {
    if (_playback) {
        _playback->settings.ease = ease;
        // A curve with keys would win over the ease.
        _playback->settings.curve = {};
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (_playback) _playback->settings.curve = curve;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_playback) _playback->settings.delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_playback) {
        _playback->settings.loops = loops == 0 ? 1 : loops;
        _playback->settings.loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (_playback) _playback->settings.unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLateUpdate(bool late) {
    if (_playback) _playback->settings.lateUpdate = late;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    // An ended tween may already have been released, and a callback stored afterwards that holds
    // this handle could keep both alive for good.
    if (IsActive()) _playback->settings.onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (IsActive()) _playback->settings.onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (IsActive()) _playback->settings.onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Pause() {
    if (_playback) _playback->settings.paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (_playback) _playback->settings.paused = false;
    return *this;
}

void Tween::Kill(bool complete) {
    if (_playback) _playback->Kill(complete);
}

bool Tween::IsActive() const { return _playback && _playback->IsAlive(); }
bool Tween::IsPlaying() const { return IsActive() && !_playback->settings.paused; }
float Tween::Duration() const { return _playback ? static_cast<float>(_playback->Duration()) : 0.0f; }

Sequence::Sequence(const std::shared_ptr<SequencePlayback>& playback) : Tween(playback) {}

Sequence& Sequence::Append(const Tween& tween) {
    if (IsActive()) TimeLine(*_playback).Append(tween._playback);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) { return Append(Tween(MakeWait(seconds, nullptr))); }

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A wait of no length completes as soon as the clock reaches it, so its callback runs once in
    // each restarted loop.
    return Append(Tween(MakeWait(0.0f, std::move(callback))));
}

Sequence& Sequence::Join(const Tween& tween) {
    if (IsActive()) TimeLine(*_playback).Join(tween._playback);
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (IsActive()) TimeLine(*_playback).Insert(time, tween._playback);
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    return Insert(time, Tween(MakeWait(0.0f, std::move(callback))));
}

}  // namespace Quarn
