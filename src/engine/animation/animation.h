#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace Quarn {

class Pose;

/// How one clip of an `Animation` is playing. It plays while it is enabled and has weight.
class AnimationState : public Tracked {
public:
    explicit AnimationState(AnimationClip& clip) : wrapMode(clip.WrapMode()), _clip(&clip) {}

    AnimationClip* Clip() const { return _clip; }
    const std::string& Name() const { return _clip->Name(); }
    float Length() const { return _clip->Length(); }

    /// Seconds; counts on through loops.
    float Time() const { return _time; }
    /// The next frame shows exactly this time. Events that it skips forward over are sent.
    void SetTime(float time);
    float NormalizedTime() const { return Length() > 0.0f ? _time / Length() : 0.0f; }
    void SetNormalizedTime(float normalizedTime) { SetTime(normalizedTime * Length()); }

    bool enabled = false;
    float weight = 0.0f;
    float speed = 1.0f;
    WrapMode wrapMode;

private:
    friend class Animation;

    Ref<AnimationClip> _clip;
    float _time = 0.0f;
    float _eventsSentUntil = -1.0f;
    bool _timeWasSet = false;
};

/// Plays clips by name, one at a time. Whatever a clip changed stays as the clip left it.
class Animation : public Component {
    QUARN_OBJECT(Animation, Component)

public:
    Animation();
    ~Animation() override;

    /// The default clip: the one named `clip`, else the first of `clips`.
    AnimationClip* Clip() const;
    void SetClip(AnimationClip* clip) { _clip = clip; }
    /// Whether the default clip starts whenever this is enabled.
    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }

    void AddClip(AnimationClip* clip);
    /// Null for an unknown name. Here and below, an empty name means the default clip.
    AnimationState* State(std::string_view name = {});

    /// Stops the other clips and the queue, and shows the first frame. A clip that is already playing goes on.
    /// False for an unknown name.
    bool Play(std::string_view name = {});
    /// Plays once nothing else is playing.
    bool PlayQueued(std::string_view name);
    /// Stops and rewinds every clip, leaving the nodes as they are.
    void Stop();
    void Rewind();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// Applies the enabled clips now. Call it after setting a time if the clip is stopped in the same frame.
    void Sample();

    /// A clip that plays once has reached its end.
    Event<AnimationClip*> OnFinished;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();
    void Start(AnimationState& state);
    void Finish(AnimationState& state);
    void PlayByName(const std::string& name) { Play(name); }
    AnimationState& StateOf(AnimationClip& clip);

    Ref<AnimationClip> _clip;
    std::vector<Ref<AnimationClip>> _clips;
    bool _playAutomatically = false;
    bool _unscaledTime = false;

    std::deque<AnimationState> _states;
    std::vector<Ref<AnimationState>> _queue;
    std::unique_ptr<Pose> _pose;
    bool _isSampling = false;
};

}  // namespace Quarn
