/*
 * Plays a Timeline by moving a play head over its tracks once a frame. While enabled, the director
 * listens to the animation phase; Tick advances the time, and Evaluate collects the clips under
 * the head for each track and hands them over with the bound object. Tracks do the showing
 * themselves in ProcessFrame.
 */
#include "engine/animation/timeline.h"

#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"

namespace Quarn {

QUARN_DESCRIBE(TimelineClip) {
    QUARN_FIELD(start);
    QUARN_FIELD(duration);
}

QUARN_DESCRIBE(TimelineTrack) {
    QUARN_FIELD(name);
    QUARN_FIELD(clips);
}

QUARN_DESCRIBE(Timeline) { QUARN_FIELD(tracks); }

float Timeline::Duration() const {
    float duration = 0.0f;
    for (const auto& track : tracks) {
        for (const auto& clip : track->clips) duration = std::max(duration, clip->start + clip->duration);
    }
    return duration;
}

QUARN_DESCRIBE(PlayableDirector) {
    QUARN_FIELD(_timeline);
    QUARN_FIELD(_bindings);
    QUARN_FIELD(_playAutomatically);
    QUARN_FIELD(_loop);
    QUARN_FIELD(_unscaledTime);
    QUARN_METHOD(Play);
    QUARN_METHOD(Stop);
}

void PlayableDirector::OnEnable() {
    Application::Current().Phase(FramePhase::Animation).AddListener(this, &PlayableDirector::Tick);
    if (_playAutomatically) Play();
}

void PlayableDirector::OnDisable() {
    Application::Current().Phase(FramePhase::Animation).RemoveListener(this, &PlayableDirector::Tick);
    Stop();
}

void PlayableDirector::Play() {
    if (!_timeline) return;
    _isPlaying = true;
    // Shows the first frame at once instead of at the next tick.
    Evaluate(0.0f);
}

void PlayableDirector::Evaluate(float time) {
    _time = time;
    for (const auto& track : _timeline->tracks) {
        _inputs.clear();
        for (const auto& clip : track->clips) {
            // Both ends count, so clips that meet at 2 s are both inputs at exactly 2 s.
            const bool isUnderHead = time >= clip->start && time <= clip->start + clip->duration;
            if (isUnderHead) _inputs.push_back({clip.get(), time - clip->start});
        }
        const auto binding = _bindings.find(track->name);
        // Tracks are called even with no clip under the head, and with null when nothing is bound
        // to their name.
        track->ProcessFrame(_inputs, binding != _bindings.end() ? binding->second.Get() : nullptr);
    }
}

void PlayableDirector::Tick() {
    if (!_isPlaying || !_timeline) return;
    const float time = _time + (_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    const float duration = _timeline->Duration();
    // Decided before the time is clamped: at 5.02 of 5 s, playing ends but the frame at 5 is still
    // shown.
    _isPlaying = _loop || time < duration;
    Evaluate(_loop ? Math::Repeat(time, duration) : std::min(time, duration));
}

}  // namespace Quarn
