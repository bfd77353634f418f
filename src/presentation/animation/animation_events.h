#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/state_behaviour.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "foundation/systems/key_config_asset.h"

namespace Quarn::Corvane {

/// Names a moment in a character's animation, such as the end of a roll.
class CharacterAnimationEventType : public KeyConfigAsset {
    QUARN_OBJECT(CharacterAnimationEventType, KeyConfigAsset)
};

class ICharacterAnimationEventListener {
public:
    virtual ~ICharacterAnimationEventListener() = default;
    virtual void OnEventTriggered(CharacterAnimationEventType* eventType) = 0;
};

/// Runs its bound calls for one type of event.
struct CharacterAnimationEventHandler {
    QUARN_VALUE(CharacterAnimationEventHandler)

    void OnEventTriggered(const CharacterAnimationEventType* type) const;

private:
    Ref<CharacterAnimationEventType> _eventType;
    BoundEvent<> _onTriggered;
};

struct AnimatorTimeEventInfo {
    QUARN_VALUE(AnimatorTimeEventInfo)

    float Time = 0.0f;  ///< 1 is one pass of the state's clip.
};

struct AnimatorTimeBoolEventInfo : AnimatorTimeEventInfo {
    QUARN_VALUE(AnimatorTimeBoolEventInfo)

    bool State = false;
};

struct CharacterAnimationEventInfo : AnimatorTimeEventInfo {
    QUARN_VALUE(CharacterAnimationEventInfo)

    Ref<CharacterAnimationEventType> EventType;
};

/// The events of one clip, and how far they have been played. Of several at the same time only the first fires.
struct AnimationClipEventInfo {
    QUARN_VALUE(AnimationClipEventInfo)

    void Initialize(bool debug);
    void Update(float stateTime, ICharacterAnimationEventListener* listener, float weight, bool isStateExit);
    void Reset(float stateTime);
    /// Drops the sorted events, so that the next `Initialize` reads `Events` again.
    void Cleanup() { _runtimeEvents.reset(); }
    void CopyFrom(const AnimationClipEventInfo& other);

    Ref<AnimationClip> Clip;
    float MinimumTriggerWeight = 1.0f;
    std::vector<CharacterAnimationEventInfo> Events;  ///< In any order.
    bool TriggerOnExit = false;                       ///< Events that are due still fire when the state is left.

private:
    /// An index into the sorted events, which is past their end when none is left.
    size_t GetNextEvent() const;

    std::optional<std::vector<CharacterAnimationEventInfo>> _runtimeEvents;
    size_t _nextEvent = 0;
    float _lastTriggeredEventTime = 0.0f;
    bool _debug = false;
};

/// The events with which an outfit replaces those of one state.
struct CharacterAnimatorStateEvents {
    QUARN_VALUE(CharacterAnimatorStateEvents)

    std::string State;
    std::vector<AnimationClipEventInfo> EventsByClip;
};

/// A state behaviour that reports character animation events. It is silent until it has a listener.
class BaseAnimationEventTrigger : public StateBehaviour {
    QUARN_OBJECT(BaseAnimationEventTrigger, StateBehaviour)

public:
    virtual void SetListener(ICharacterAnimationEventListener* listener);

protected:
    bool _debug = false;
    Ref<ICharacterAnimationEventListener> _listener;
};

/// Reports the timed events of the clips that play in its state.
class CharacterAnimationEventTrigger : public BaseAnimationEventTrigger {
    QUARN_OBJECT(CharacterAnimationEventTrigger, BaseAnimationEventTrigger)

public:
    /// Remembers the events as the defaults, the first time.
    void Initialize();
    void ResetToDefaultEvents();
    /// Does nothing when the events are for another state.
    void OverrideEvents(const CharacterAnimatorStateEvents& stateEvents);
    /// Null for a clip without events.
    AnimationClipEventInfo* GetClipEvents(const AnimationClip* clip);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

private:
    std::string _state;
    std::vector<AnimationClipEventInfo> _eventsByClip;

    std::optional<std::vector<AnimationClipEventInfo>> _defaultEventsByClip;
    std::vector<AnimatorClipInfo> _animationClipInfoData;
};

/// Reports one event once in each visit of its state.
class AnimatorStateTimeEvent : public BaseAnimationEventTrigger {
    QUARN_OBJECT(AnimatorStateTimeEvent, BaseAnimationEventTrigger)

public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) override;

private:
    void Trigger();

    Ref<CharacterAnimationEventType> _eventType;
    float _triggerTime = 0.0f;  ///< Normalized.
    bool _triggerOnEarlyExit = true;

    bool _triggered = false;
    bool _fadesIntoItself = false;  ///< Two visits overlap, and the new one is armed when the old one ends.
};

/// Turns a clip's event "Raise" into bound calls.
class AnimationEventBridge : public Component {
    QUARN_OBJECT(AnimationEventBridge, Component)

public:
    void Raise() { Event.Raise(); }

    BoundEvent<> Event;
};

}  // namespace Quarn::Corvane
