/*
 * Runs one layer of an animator as a state machine: requests and transitions pick the state,
 * normalized time moves it on, its clips go into the pose, and events and hooks follow. `_current`
 * is the state shown, `_next` the one fading in, and `_echoes` hold what earlier, interrupted
 * fades left behind. The shares of `_current` and the echoes add up to 1, and `FadeProgress`
 * splits the layer between them and `_next`. `ChangeState` has to run before the other steps of an
 * update, since it fills `_current`, which `Advance` and `AddTo` dereference unchecked.
 */
#include "engine/animation/animator_layer.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/animator_machine.h"
#include "engine/animation/pose.h"

namespace Quarn {
namespace {

constexpr int AllStates = 0;
constexpr size_t MaxEchoes = 3;
/// How many states without a clip one update may pass through.
constexpr int MaxHops = 4;

}  // namespace

// One slot more than `MaxEchoes`, because `CutFadeShort` adds the new echo before it merges the
// oldest.
AnimatorLayer::AnimatorLayer(AnimatorMachine& machine, int index)
    : _machine(machine), _layer(machine.graph.layers[index]), _index(index), _weight(_layer.weight) {
    _echoes.reserve(MaxEchoes + 1);
}

// Before the first `ChangeState` this describes the first state that is not a group, at time 0.
// The search ends because the first member of a group follows it directly. Entries are not
// consulted.
AnimatorStateInfo AnimatorLayer::CurrentInfo() const {
    if (_current) return InfoOf(*_current);
    int first = AllStates;
    while (StateAt(first).isGroup) ++first;
    return InfoOf({first});
}

// The weights include the fade, so they add up to less than 1 while `_next` or echoes take part of
// the layer.
void AnimatorLayer::CurrentClips(std::vector<AnimatorClipInfo>& clips) const {
    if (!_current) return;
    for (const auto& [clip, weight] : BlendOf(*_current)) {
        if (weight > 0.0f) clips.push_back({clip, weight * _current->share * (1.0f - FadeProgress())});
    }
}

AnimatorLayer::Blend AnimatorLayer::BlendOf(const Playback& playback) const {
    const AnimatorGraph::State& state = StateAt(playback.state);
    if (state.clips.empty()) return {};
    const auto value = static_cast<float>(state.blendParameter >= 0 ? _machine.Get(state.blendParameter) : 0.0);
    // Counts the thresholds that are not above the value. With thresholds 0, 1 and 3 and a value
    // of 2 it is 2, so `low` is 1, `high` is 2 and `mix` is 0.5. Below the first or from the last
    // threshold on, both indices name the same clip, whose two weights still add up to 1.
    const auto above =
        static_cast<size_t>(std::ranges::upper_bound(state.thresholds, value) - state.thresholds.begin());
    const size_t low = std::max<size_t>(above, 1) - 1;
    const size_t high = std::min(above, state.clips.size() - 1);
    const float mix = Math::InverseLerp(state.thresholds[low], state.thresholds[high], value);

    const auto weighted = [&](size_t index, float weight) {
        // A clip without weight is reported as null, and a null substitute gets no weight. Callers
        // can therefore test the weight alone before they use the clip.
        AnimationClip* clip = weight > 0.0f ? _machine.controller->Substitute(state.clips[index]) : nullptr;
        return AnimatorClipInfo{clip, clip ? weight : 0.0f};
    };
    return {weighted(low, 1.0f - mix), weighted(high, mix)};
}

AnimatorStateInfo AnimatorLayer::InfoOf(const Playback& playback) const {
    const AnimatorGraph::State& state = StateAt(playback.state);
    AnimatorStateInfo info{state.nameHash, playback.time, 0.0f, state.speed};
    if (state.speedParameter >= 0) info.speed *= static_cast<float>(_machine.Get(state.speedParameter));
    for (const auto& [clip, weight] : BlendOf(playback)) {
        if (weight <= 0.0f) continue;
        // The length is the weighted mean: clips of 1 and 2 seconds at 0.75 and 0.25 give 1.25.
        // Both clips share one normalized time, so they stay in phase while the mix changes.
        info.length += clip->Length() * weight;
        info.loop = info.loop || clip->IsLooping();
    }
    if (info.length <= 0.0f) info.length = state.emptyLength;
    return info;
}

bool AnimatorLayer::RequestState(AnimatorId name, std::optional<float> normalizedTime) {
    const int state = _layer.FindState(name);
    if (state < 0) return false;
    // With a time given, the layer must be in the state at exactly that time to count as there.
    // Without one, a fade under way is enough to make the request, even if it leads away from this
    // very state.
    const bool isThere =
        _current && _current->state == state && (normalizedTime ? _current->time == *normalizedTime : !_next);
    _request.reset();
    // The request has no fade, so `Take` cuts straight to the state.
    if (!isThere) _request = {.target = state, .offset = normalizedTime.value_or(0.0f)};
    return true;
}

// Echoes get no exit hook here, since `CutFadeShort` called it when they became echoes.
void AnimatorLayer::Leave() {
    if (_current) Call(&StateBehaviour::OnStateExit, *_current);
    if (_next) Call(&StateBehaviour::OnStateExit, *_next);
    Forget();
}

void AnimatorLayer::Forget() {
    _current.reset();
    _next.reset();
    _echoes.clear();
    // The next `AddTo` looks the mask's nodes up again. A pending request is kept.
    _mask.clear();
}

void AnimatorLayer::ChangeState() {
    if (_request) {
        Take(*std::exchange(_request, std::nullopt));
    } else if (!_current) {
        Take({.target = AllStates});
    }
    // The first hop may leave any state, later ones only a state without clips. From A to B to C,
    // where B has no clip, both transitions are taken in one update, and the third hop stops at C.
    // The limit ends a ring of empty states.
    for (int hop = 0; hop < MaxHops; ++hop) {
        const Playback& newest = _next ? *_next : *_current;
        if (hop > 0 && !StateAt(newest.state).clips.empty()) return;
        const AnimatorGraph::Transition* transition = FindTransition(newest, newest.state);
        if (!transition) return;
        // Taken before the next hop, or the same trigger could carry the layer through a second
        // transition.
        _machine.TakeTriggers(*transition, _index);
        Take(*transition);
    }
}

/// The transitions of the outermost group come first, the state's own last.
const AnimatorGraph::Transition* AnimatorLayer::FindTransition(const Playback& from, int owner) const {
    if (owner < 0) return nullptr;
    if (const auto* outer = FindTransition(from, StateAt(owner).group)) return outer;
    for (const AnimatorGraph::Transition& transition : StateAt(owner).transitions) {
        // A group's transition would otherwise restart its target on every frame for as long as a bool is set.
        const bool restarts = owner != from.state && _layer.IsWithin(from.state, transition.target);
        if (restarts && !transition.exitTime && !_machine.NeedsTrigger(transition)) continue;
        if (_machine.Allows(transition, _index) && IsDue(transition, from)) return &transition;
    }
    return nullptr;
}

// For a looping state the exit time has to be crossed in this update. With 0.75, going from 1.7 to
// 1.8 is due, as the floors of 0.95 and 1.05 differ, but from 1.8 to 1.9 is not. A condition that
// comes true later waits for the next pass. Otherwise the transition stays due once the time is
// reached.
bool AnimatorLayer::IsDue(const AnimatorGraph::Transition& transition, const Playback& from) const {
    if (!transition.exitTime) return true;
    const float exitTime = *transition.exitTime;
    if (from.time < exitTime) return false;
    const bool comesEachLoop = exitTime > 0.0f && exitTime <= 1.0f && InfoOf(from).loop;
    return !comesEachLoop || std::floor(from.previousTime - exitTime) < std::floor(from.time - exitTime);
}

void AnimatorLayer::Take(const AnimatorGraph::Transition& transition) {
    if (_next) CutFadeShort();
    // Read after the cut, which may have changed the current state, and before `Leave` forgets it.
    const int from = _current ? _current->state : -1;
    const bool fades = _current && transition.fade > 0.0f;
    // Without a fade the exit hooks run now, ahead of the enter hooks. With one, the old state's
    // exit waits until the fade ends or is cut.
    if (!fades) Leave();

    const Playback entered{EnterGroups(transition.target, from), transition.offset, transition.offset};
    (fades ? _next : _current) = entered;
    _fadeTime = 0.0f;
    _fadeLength = transition.fade;
    Call(&StateBehaviour::OnStateEnter, entered);
}

/// Returns the state that a transition to `target` ends in.
int AnimatorLayer::EnterGroups(int target, int from) {
    EnterGroupsAbove(target, from);
    // Each pass goes one level deeper, to the first entry whose conditions hold or else to the
    // group's first state. An entry's fade, offset and exit time are ignored here.
    while (StateAt(target).isGroup) {
        NotifyGroupEntered(target);
        const auto& entries = StateAt(target).entries;
        const auto entry =
            std::ranges::find_if(entries, [this](const auto& way) { return _machine.Allows(way, _index); });
        if (entry != entries.end()) _machine.TakeTriggers(*entry, _index);
        target = entry != entries.end() ? entry->target : target + 1;
    }
    return target;
}

// Notifies the outermost new group first and stops at one that already holds `from`, so moving
// between two states of a group does not enter it again.
void AnimatorLayer::EnterGroupsAbove(int state, int from) {
    const int group = StateAt(state).group;
    if (group < 0 || _layer.IsWithin(from, group)) return;
    EnterGroupsAbove(group, from);
    NotifyGroupEntered(group);
}

void AnimatorLayer::NotifyGroupEntered(int group) {
    for (const int behaviour : StateAt(group).behaviours) {
        Guarded([&] { _machine.behaviours[behaviour]->OnStateMachineEnter(_machine.animator); });
    }
}

// If A fades to B and is cut at 0.25, A becomes an echo with share 0.75 and B the current state
// with share 0.25. These are the weights they had, so the pose goes on unbroken.
void AnimatorLayer::CutFadeShort() {
    const float progress = FadeProgress();
    const Playback left = *_current;
    _echoes.push_back(left);
    for (Playback& echo : _echoes) echo.share *= 1.0f - progress;
    if (_echoes.size() > MaxEchoes) {
        // Passing the oldest share to the next echo keeps the sum at 1.
        _echoes[1].share += _echoes[0].share;
        _echoes.erase(_echoes.begin());
    }
    _current = std::exchange(_next, std::nullopt);
    _current->share = progress;
    Call(&StateBehaviour::OnStateExit, left);
}

void AnimatorLayer::Call(Hook hook, const Playback& playback) {
    // Goes from the state outwards to the layer's root, so behaviours of a group hear of the
    // states inside it.
    for (int owner = playback.state; owner >= 0; owner = StateAt(owner).group) {
        for (const int index : StateAt(owner).behaviours) {
            Guarded([&] { (*_machine.behaviours[index].*hook)(_machine.animator, InfoOf(playback), _index); });
        }
    }
}

void AnimatorLayer::Advance(float deltaTime) {
    const auto advance = [&](Playback& playback) {
        const AnimatorStateInfo info = InfoOf(playback);
        playback.previousTime = playback.time;
        // At speed 2 and a length of 0.5 seconds, a step of 0.1 seconds adds 0.4 to the normalized
        // time.
        if (info.length > 0.0f) playback.time += deltaTime * info.speed / info.length;
    };
    advance(*_current);
    if (_next) advance(*_next);
    for (Playback& echo : _echoes) advance(echo);
    // The fade runs in seconds whatever the speed of the states, and goes forward even when time
    // runs backwards.
    _fadeTime += std::abs(deltaTime);
}

void AnimatorLayer::AddTo(Pose& pose) {
    if (Weight() <= 0.0f) return;
    // Starts where the list ends, so the nodes are searched for once and then kept until `Forget`.
    for (size_t index = _mask.size(); index < _layer.mask.size(); ++index) {
        _mask.push_back(_machine.animator.GetNode()->FindDescendant(_layer.mask[index]));
    }
    const float progress = FadeProgress();
    for (const Playback& echo : _echoes) AddTo(pose, echo, echo.share * (1.0f - progress));
    AddTo(pose, *_current, _current->share * (1.0f - progress));
    if (_next) AddTo(pose, *_next, progress);
    pose.EndLayer(Weight());
}

void AnimatorLayer::AddTo(Pose& pose, const Playback& playback, float weight) const {
    for (const auto& [clip, share] : BlendOf(playback)) {
        if (share <= 0.0f) continue;
        // A looping clip of 2 seconds at time 2.3 is sampled at 0.6 seconds. A clip that does not
        // loop gets its time unwrapped.
        const float phase = clip->IsLooping() ? Math::Repeat(playback.time, 1.0f) : playback.time;
        pose.Add(*clip, phase * clip->Length(), share * weight, _mask);
    }
}

void AnimatorLayer::Notify() {
    for (std::optional<Playback>* playback : {&_current, &_next}) {
        if (!*playback) continue;
        SendEvents(**playback);
        Call(&StateBehaviour::OnStateUpdate, **playback);
    }
    // Comes after the loop, so that the state being left still gets its events and update in the
    // last step of the fade. Its echoes go with it, and the new current state has the full share
    // of 1.
    if (!_next || _fadeTime < _fadeLength) return;
    const Playback left = *_current;
    _current = std::exchange(_next, std::nullopt);
    _echoes.clear();
    Call(&StateBehaviour::OnStateExit, left);
}

/// Of two blended clips only the heavier sends its events, or a footstep would sound twice.
void AnimatorLayer::SendEvents(Playback& playback) const {
    // The exchange stands first so that the flag is cleared whatever the time. A state begun at 0
    // passes -1 as the start, which puts an event at time 0 inside the range.
    const bool isAtStart = std::exchange(playback.isFresh, false) && playback.previousTime == 0.0f;
    const Blend blend = BlendOf(playback);
    const AnimationClip* clip = blend[blend[1].weight > blend[0].weight].clip;
    if (!clip || Weight() <= 0.0f) return;
    const float from = isAtStart ? -1.0f : playback.previousTime * clip->Length();
    clip->SendEvents(*_machine.animator.GetNode(), from, playback.time * clip->Length(), clip->IsLooping());
}

}  // namespace Quarn
