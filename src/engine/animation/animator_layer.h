#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace Quarn {

class AnimatorMachine;
class Pose;

/// One running state machine of an animator.
class AnimatorLayer {
public:
    AnimatorLayer(AnimatorMachine& machine, int index);

    float Weight() const { return _index == 0 ? 1.0f : _weight; }
    void SetWeight(float weight) { _weight = Math::Clamp01(weight); }
    bool IsFading() const { return _next.has_value(); }
    AnimatorStateInfo CurrentInfo() const;
    AnimatorStateInfo NextInfo() const { return _next ? InfoOf(*_next) : AnimatorStateInfo(); }
    void CurrentClips(std::vector<AnimatorClipInfo>& clips) const;

    /// Takes effect with the next `ChangeState`. False when there is no such state.
    bool RequestState(AnimatorId name, std::optional<float> normalizedTime);
    void CancelRequest() { _request.reset(); }
    /// Calls the exit hooks of the states that it is in, and then forgets them.
    void Leave();
    /// The next `ChangeState` starts from the beginning.
    void Forget();

    // The steps of an update, in order.
    void ChangeState();
    void Advance(float deltaTime);
    void AddTo(Pose& pose);
    void Notify();

private:
    using Hook = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&, int);

    struct Playback {
        int state = -1;
        float time = 0.0f;  ///< Normalized.
        float previousTime = 0.0f;
        float share = 1.0f;  ///< Of all that is being faded out.
        bool isFresh = true;
    };

    /// The one or two clips that a state shows now. A missing one has no weight.
    using Blend = std::array<AnimatorClipInfo, 2>;

    const AnimatorGraph::State& StateAt(int index) const { return _layer.states[index]; }
    Blend BlendOf(const Playback& playback) const;
    AnimatorStateInfo InfoOf(const Playback& playback) const;
    float FadeProgress() const { return _next ? Math::InverseLerp(0.0f, _fadeLength, _fadeTime) : 0.0f; }

    const AnimatorGraph::Transition* FindTransition(const Playback& from, int owner) const;
    bool IsDue(const AnimatorGraph::Transition& transition, const Playback& from) const;
    void Take(const AnimatorGraph::Transition& transition);
    int EnterGroups(int target, int from);
    void EnterGroupsAbove(int state, int from);
    void NotifyGroupEntered(int group);
    void CutFadeShort();
    void Call(Hook hook, const Playback& playback);
    void AddTo(Pose& pose, const Playback& playback, float weight) const;
    void SendEvents(Playback& playback) const;

    AnimatorMachine& _machine;
    const AnimatorGraph::Layer& _layer;
    int _index;
    float _weight;
    std::vector<Ref<Node>> _mask;

    std::optional<Playback> _current;
    std::optional<Playback> _next;
    std::vector<Playback>
        _echoes;  ///< States that a cut-short fade has left, still shown so that the pose never jumps.
    float _fadeTime = 0.0f;
    float _fadeLength = 0.0f;
    std::optional<AnimatorGraph::Transition> _request;
};

}  // namespace Quarn
