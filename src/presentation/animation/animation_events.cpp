#include "presentation/animation/animation_events.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "presentation/animation/animation_selectors.h"

namespace Quarn::Corvane {
namespace {

constexpr std::string_view LogTag = "Animation";

std::string_view NameOf(const Object* object) { return object ? std::string_view(object->Name()) : "null"; }

}  // namespace

QUARN_DESCRIBE(CharacterAnimationEventType) {}

QUARN_DESCRIBE_VALUE(CharacterAnimationEventHandler) {
    QUARN_FIELD(_eventType, Required);
    QUARN_FIELD(_onTriggered);
}

void CharacterAnimationEventHandler::OnEventTriggered(const CharacterAnimationEventType* type) const {
    if (SameKey(type, _eventType)) _onTriggered.Raise();
}

QUARN_DESCRIBE_VALUE(AnimatorTimeEventInfo) { QUARN_FIELD(Time); }

QUARN_DESCRIBE_VALUE(AnimatorTimeBoolEventInfo) {
    QUARN_FIELD(Time);
    QUARN_FIELD(State);
}

QUARN_DESCRIBE_VALUE(CharacterAnimationEventInfo) {
    QUARN_FIELD(Time);
    QUARN_FIELD(EventType);
}

QUARN_DESCRIBE_VALUE(AnimationClipEventInfo) {
    QUARN_FIELD(Clip);
    QUARN_FIELD(MinimumTriggerWeight);
    QUARN_FIELD(Events);
    QUARN_FIELD(TriggerOnExit);
}

void AnimationClipEventInfo::Initialize(bool debug) {
    if (!_runtimeEvents) {
        _runtimeEvents = Events;
        std::ranges::stable_sort(*_runtimeEvents, {}, &CharacterAnimationEventInfo::Time);
    }
    _debug = debug;
    _nextEvent = 0;
}

void AnimationClipEventInfo::Update(float stateTime, ICharacterAnimationEventListener* listener, float weight,
                                    bool isStateExit) {
    if (!listener || !_runtimeEvents) return;
    if (_debug && _nextEvent < _runtimeEvents->size()) {
        const CharacterAnimationEventInfo& next = (*_runtimeEvents)[_nextEvent];
        EngineLog::Info(LogTag, "{3}: Next event = {0} at {2}. weight {1}", NameOf(next.EventType), weight, next.Time,
                        stateTime);
    }
    if (isStateExit ? !TriggerOnExit : weight < MinimumTriggerWeight) return;

    if (stateTime > 1.0f && Clip && Clip->IsLooping()) stateTime = Math::Repeat(stateTime, 1.0f);
    if (stateTime < _lastTriggeredEventTime) {
        _nextEvent = 0;
        _lastTriggeredEventTime = 0.0f;
    }
    while (_nextEvent < _runtimeEvents->size() && stateTime >= (*_runtimeEvents)[_nextEvent].Time) {
        const CharacterAnimationEventInfo event = (*_runtimeEvents)[_nextEvent];
        _lastTriggeredEventTime = event.Time;
        _nextEvent = GetNextEvent();
        if (_debug) {
            EngineLog::Info(LogTag, "{3}: Triggering event = {0} time({2}). weight({1}). State exit? {4}",
                            NameOf(event.EventType), weight, event.Time, stateTime, isStateExit);
        }
        listener->OnEventTriggered(event.EventType);
    }
}

void AnimationClipEventInfo::Reset(float stateTime) {
    _lastTriggeredEventTime = 0.0f;
    if (_debug) EngineLog::Info(LogTag, "Resetting animation events for {0} at {1}", NameOf(Clip), stateTime);
}

void AnimationClipEventInfo::CopyFrom(const AnimationClipEventInfo& other) {
    Clip = other.Clip;
    MinimumTriggerWeight = other.MinimumTriggerWeight;
    Events = other.Events;
}

size_t AnimationClipEventInfo::GetNextEvent() const {
    return std::ranges::upper_bound(*_runtimeEvents, _lastTriggeredEventTime, {}, &CharacterAnimationEventInfo::Time) -
           _runtimeEvents->begin();
}

QUARN_DESCRIBE_VALUE(CharacterAnimatorStateEvents) {
    QUARN_FIELD(State);
    QUARN_FIELD(EventsByClip);
}

QUARN_DESCRIBE(BaseAnimationEventTrigger) { QUARN_FIELD(_debug); }

void BaseAnimationEventTrigger::SetListener(ICharacterAnimationEventListener* listener) {
    if (_debug) EngineLog::Info(LogTag, "Setting listener {}", NameOf(dynamic_cast<const Object*>(listener)));
    _listener = listener;
}

QUARN_DESCRIBE(CharacterAnimationEventTrigger) {
    QUARN_FIELD(_state);
    QUARN_FIELD(_eventsByClip);
}

void CharacterAnimationEventTrigger::Initialize() {
    if (!_defaultEventsByClip) _defaultEventsByClip = _eventsByClip;
}

void CharacterAnimationEventTrigger::ResetToDefaultEvents() {
    if (_defaultEventsByClip) _eventsByClip = *_defaultEventsByClip;
}

void CharacterAnimationEventTrigger::OverrideEvents(const CharacterAnimatorStateEvents& stateEvents) {
    if (stateEvents.State != _state) return;
    _eventsByClip = stateEvents.EventsByClip;
    for (AnimationClipEventInfo& entry : _eventsByClip) entry.Cleanup();
}

AnimationClipEventInfo* CharacterAnimationEventTrigger::GetClipEvents(const AnimationClip* clip) {
    const auto found = std::ranges::find_if(_eventsByClip, [clip](const auto& entry) { return entry.Clip == clip; });
    return found == _eventsByClip.end() ? nullptr : &*found;
}

void CharacterAnimationEventTrigger::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    for (AnimationClipEventInfo& entry : _eventsByClip) entry.Initialize(_debug);
}

void CharacterAnimationEventTrigger::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    if (!AnimatorStateUtility::IsLayerActive(animator, layerIndex)) return;
    animator.GetCurrentClipInfo(layerIndex, _animationClipInfoData);
    for (const auto& [clip, weight] : _animationClipInfoData) {
        if (auto* entry = GetClipEvents(clip)) entry->Update(state.normalizedTime, _listener, weight, false);
    }
}

void CharacterAnimationEventTrigger::OnStateExit(Animator&, const AnimatorStateInfo& state, int) {
    for (AnimationClipEventInfo& entry : _eventsByClip) {
        entry.Update(state.normalizedTime, _listener, 1.0f, true);
        entry.Reset(state.normalizedTime);
    }
}

QUARN_DESCRIBE(AnimatorStateTimeEvent) {
    QUARN_FIELD(_eventType, Required);
    QUARN_FIELD(_triggerTime);
    QUARN_FIELD(_triggerOnEarlyExit);
}

// Armed at once, because a visit that is cut short while it fades in still owes its event.
void AnimatorStateTimeEvent::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    _fadesIntoItself =
        animator.IsInTransition(layerIndex) && animator.GetCurrentStateInfo(layerIndex).IsName(state.shortNameHash);
    if (!_fadesIntoItself) _triggered = false;
}

void AnimatorStateTimeEvent::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
    if (!AnimatorStateUtility::IsLayerActive(animator, layerIndex)) return;
    if (state.normalizedTime >= _triggerTime) {
        Trigger();
    } else if (!animator.IsInTransition(layerIndex)) {
        _triggered = false;
    }
}

void AnimatorStateTimeEvent::OnStateExit(Animator& animator, const AnimatorStateInfo&, int layerIndex) {
    if (_triggerOnEarlyExit && AnimatorStateUtility::IsLayerActive(animator, layerIndex)) Trigger();
    if (std::exchange(_fadesIntoItself, false)) _triggered = false;
}

void AnimatorStateTimeEvent::Trigger() {
    if (!std::exchange(_triggered, true) && _listener) _listener->OnEventTriggered(_eventType);
}

QUARN_DESCRIBE(AnimationEventBridge) {
    QUARN_FIELD(Event);
    QUARN_METHOD(Raise);
}

}  // namespace Quarn::Corvane
