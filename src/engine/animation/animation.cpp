/*
 * Plays clips on a node tree from the frame's animation phase. Each tick advances the enabled
 * states, writes their pose to the nodes, sends the clip events passed on the way, finishes clips
 * that play once and then starts the next queued one. A clip gets its state on first lookup and
 * keeps it, so times and event marks persist between plays. Events and listeners may call back
 * into the component in mid-tick, and the order of the steps allows for that.
 */
#include "engine/animation/animation.h"

#include <algorithm>

#include "engine/animation/pose.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/scene/application.h"

namespace Quarn {

void AnimationState::SetTime(float time) {
    // Going back from 2.0 to 0.5 moves the mark to 0.5, so later events are sent again. Going
    // forward leaves the mark, and the next tick covers the gap. The -1 lies before the start, so
    // an event at time 0 is included.
    if (time < _time || time <= 0.0f) _eventsSentUntil = time > 0.0f ? time : -1.0f;
    _time = time;
    _timeWasSet = true;
}

QUARN_DESCRIBE(Animation) {
    QUARN_FIELD(_clip);
    QUARN_FIELD(_clips);
    QUARN_FIELD(_playAutomatically);
    QUARN_FIELD(_unscaledTime);
    type.Method("Play", &Animation::PlayByName);
    QUARN_METHOD(Stop);
    QUARN_METHOD(Rewind);
}

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::OnEnable() {
    Application::Current().Phase(FramePhase::Animation).AddListener(this, &Animation::Tick);
    // Not sampled here: a clip may switch nodes, and the tree is still being switched on.
    if (_playAutomatically && Clip() && !IsPlaying()) Start(*State());
}

// Switching off only the component pauses it: the states stay enabled and go on when it is enabled
// again. Switching off the node stops and rewinds them.
void Animation::OnDisable() {
    Application::Current().Phase(FramePhase::Animation).RemoveListener(this, &Animation::Tick);
    if (!GetNode()->ActiveInHierarchy()) Stop();
}

AnimationClip* Animation::Clip() const { return _clip || _clips.empty() ? _clip : _clips.front(); }

void Animation::AddClip(AnimationClip* clip) {
    if (std::ranges::count(_clips, clip) == 0) _clips.push_back(clip);
}

// Creates the state if the clip has none yet. The default clip wins over a listed clip of the same
// name, and null entries in the list are skipped.
AnimationState* Animation::State(std::string_view name) {
    if (Clip() && (name.empty() || Clip()->Name() == name)) return &StateOf(*Clip());
    for (AnimationClip* clip : _clips) {
        if (clip && clip->Name() == name) return &StateOf(*clip);
    }
    return nullptr;
}

AnimationState& Animation::StateOf(AnimationClip& clip) {
    const auto known = std::ranges::find(_states, &clip, &AnimationState::Clip);
    return known != _states.end() ? *known : _states.emplace_back(clip);
}

// An unknown name leaves the current clip and the queue untouched.
bool Animation::Play(std::string_view name) {
    AnimationState* state = State(name);
    if (!state) {
        EngineLog::Warning("Animation", "{} has no clip \"{}\"", GetNode()->Path(), name);
        return false;
    }
    _queue.clear();
    Start(*state);
    if (IsActiveAndEnabled()) Sample();
    return true;
}

bool Animation::PlayQueued(std::string_view name) {
    // Play handles both cases: it starts at once when nothing is playing, and warns and returns
    // false for an unknown name.
    if (!IsPlaying() || !State(name)) return Play(name);
    _queue.push_back(State(name));
    return true;
}

void Animation::Start(AnimationState& state) {
    for (AnimationState& other : _states) {
        if (&other != &state) Finish(other);
    }
    state.enabled = true;
    state.weight = 1.0f;
    // Finishing a state sets this flag through SetTime; left on, it would hold the clip still for
    // its first tick. The time itself is kept, so a clip that is already playing does not jump.
    state._timeWasSet = false;
}

void Animation::Finish(AnimationState& state) {
    state.enabled = false;
    state.SetTime(0.0f);
}

void Animation::Stop() {
    _queue.clear();
    for (AnimationState& state : _states) Finish(state);
}

void Animation::Rewind() {
    for (AnimationState& state : _states) state.SetTime(0.0f);
}

bool Animation::IsPlaying() const { return std::ranges::any_of(_states, &AnimationState::enabled); }

bool Animation::IsPlaying(std::string_view name) const {
    return std::ranges::any_of(_states,
                               [name](const AnimationState& state) { return state.enabled && state.Name() == name; });
}

void Animation::Sample() {
    // Writing a pose can switch nodes on, and code that runs then may call Play and come back here
    // while the pose is in use.
    if (std::exchange(_isSampling, true)) return;
    if (!_pose) _pose = std::make_unique<Pose>(*GetNode(), Pose::Release::Keep);
    for (const AnimationState& state : _states) {
        if (!state.enabled || !state._clip) continue;
        const bool loops = state.wrapMode == WrapMode::Loop;
        // A loop of 2 seconds at time 5 shows second 1; other modes pass the time on unwrapped.
        _pose->Add(*state._clip, loops ? Math::Repeat(state._time, state.Length()) : state._time, state.weight);
    }
    _pose->EndLayer(1.0f);
    Guarded([this] { _pose->Write(); });
    _isSampling = false;
}

void Animation::Tick() {
    if (!IsActiveAndEnabled() || !IsPlaying()) return;
    const float deltaTime = _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    for (AnimationState& state : _states) {
        // A time that was set is shown once without the delta, and the clip moves on from the next
        // tick.
        if (state.enabled && !std::exchange(state._timeWasSet, false)) state._time += deltaTime * state.speed;
    }
    Sample();

    // By index, because an event may play a clip that has no state yet.
    for (size_t index = 0; index < _states.size(); ++index) {
        // The reference stays valid when an event adds a state, because appending to a deque does
        // not move its elements.
        AnimationState& state = _states[index];
        if (!state.enabled) continue;
        // The mark moves before the events go out, so a handler that rewinds or restarts the clip
        // has its own mark kept.
        const float from = std::exchange(state._eventsSentUntil, state._time);
        state._clip->SendEvents(*GetNode(), from, state._time, state.wrapMode == WrapMode::Loop);

        const bool isAtEnd = state.speed < 0.0f ? state._time <= 0.0f : state._time >= state.Length();
        // Checked again because an event may have stopped the clip, which then must not be
        // reported as finished.
        if (!state.enabled || state.wrapMode != WrapMode::Once || !isAtEnd) continue;
        // Finished before the listeners hear of it, so one that plays the same clip again is not
        // undone.
        Finish(state);
        OnFinished.RaiseGuarded(state._clip);
    }
    if (!IsPlaying() && !_queue.empty()) {
        // Not Play, which would clear the rest of the queue. This comes after sampling, so the
        // clip first shows on the next tick.
        Start(*_queue.front());
        _queue.erase(_queue.begin());
    }
}

}  // namespace Quarn
