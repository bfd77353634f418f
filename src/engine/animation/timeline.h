#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"

namespace Quarn {

/// A stretch of a track. Each kind of track derives its own, with what it needs to show.
struct TimelineClip : Record {
    QUARN_RECORD(TimelineClip, Record)

    float start = 0.0f;  ///< Seconds.
    float duration = 1.0f;
};

/// A clip that is under the play head.
struct TimelineInput {
    const TimelineClip* clip = nullptr;
    float time = 0.0f;  ///< Seconds since its start, up to and including its duration.
};

/// A row of clips that drives one bound object.
struct TimelineTrack : Record {
    QUARN_RECORD(TimelineTrack, Record)

    /// Called for every evaluated frame, with the inputs in the order of `clips`. `binding` may be null.
    virtual void ProcessFrame(std::span<const TimelineInput> inputs, Object* binding) const = 0;

    std::string name;  ///< Its key in a director's `bindings`.
    std::vector<std::shared_ptr<TimelineClip>> clips;
};

class Timeline : public Asset {
    QUARN_OBJECT(Timeline, Asset)

public:
    /// Seconds up to the end of the last clip.
    float Duration() const;

    std::vector<std::shared_ptr<TimelineTrack>> tracks;
};

/// Plays a timeline on objects of its scene.
class PlayableDirector : public Component {
    QUARN_OBJECT(PlayableDirector, Component)

public:
    void SetTimeline(Timeline* timeline) { _timeline = timeline; }
    void SetBinding(const std::string& track, Object* target) { _bindings[track] = target; }

    /// From the start.
    void Play();
    void Stop() { _isPlaying = false; }
    bool IsPlaying() const { return _isPlaying; }
    /// Seconds.
    float Time() const { return _time; }
    /// Moves the play head and shows that frame.
    void Evaluate(float time);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();

    Ref<Timeline> _timeline;
    OrderedMap<std::string, Ref<Object>> _bindings;
    bool _playAutomatically = true;
    bool _loop = false;
    bool _unscaledTime = false;

    bool _isPlaying = false;
    float _time = 0.0f;
    std::vector<TimelineInput> _inputs;
};

}  // namespace Quarn
