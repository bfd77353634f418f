/*
 * Turns polled playback into events: once a frame the invoker updates a small state machine, whose
 * state callbacks ask the concrete invoker whether its animation plays or has looped. The answers
 * set triggers, the triggers move the machine, and entering a state raises the matching event with
 * the watched component. The time remembered from the previous frame is shared by those checks, so
 * it is stored only after the machine has run. Keyframe and clip events bypass the machine and are
 * raised as they arrive.
 */
#include "foundation/component_events/animation_invokers.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"
#include "foundation/animation_events/animation_events_handler.h"
#include "foundation/state_machines/state_machine.h"

namespace Quarn::Corvane::ComponentEvents {

class BaseAnimationEventInvoker::AnimationStateMachine : public StateMachines::StateMachine {
public:
    explicit AnimationStateMachine(BaseAnimationEventInvoker& invoker)
        : StateMachine("BaseAnimationAudioEventTrigger"), _invoker(invoker) {
        // A state tries the transition added last first, so stopping wins.
        InitialState().AddTransition(_stop);
        _play.AddTransition(_loop)->RequireTrigger(_loopTrigger);
        _play.AddTransition(_stop)->RequireTrigger(_stopTrigger);
        _loop.AddTransition(_play)->RequireTrigger(_playTrigger);
        _loop.AddTransition(_stop)->RequireTrigger(_stopTrigger);
        _stop.AddTransition(_play)->RequireTrigger(_playTrigger);
        // Runs before the listeners are attached, so settling into the stop state during
        // construction raises no stop event.
        Evaluate();

        // Coming back from the loop state is the same playback going on, so play is reported only
        // on entry from another state.
        _play.OnEntry.AddListener(this, [this](const StateMachines::Transition& transition) {
            if (&transition.StartState() != &_loop) Report(_invoker._onAnimationPlay);
        });
        _loop.OnEntry.AddListener(this, [this] { Report(_invoker._onAnimationLoop); });
        _stop.OnEntry.AddListener(this, [this] { Report(_invoker._onAnimationStop); });

        // Stopping is checked first, so an animation that has ended is never asked about a loop.
        _play.OnUpdate.AddListener(this, [this] {
            if (!_invoker.IsAnimationPlaying()) {
                _stopTrigger.Set();
            } else if (_invoker.HasJustLooped()) {
                _loopTrigger.Set();
            }
        });
        // The loop state is only a stopover: its next update leaves for play or stop, which makes
        // the machine ready to report the following loop.
        _loop.OnUpdate.AddListener(this,
                                   [this] { (_invoker.IsAnimationPlaying() ? _playTrigger : _stopTrigger).Set(); });
        _stop.OnUpdate.AddListener(this, [this] {
            if (_invoker.IsAnimationPlaying()) _playTrigger.Set();
        });
    }

private:
    void Report(const BaseInvokerEvent& event) const { event.Raise(_invoker.RequiredComponent()); }

    BaseAnimationEventInvoker& _invoker;
    StateMachines::SimpleState _play{*this, "PlayState"};
    StateMachines::SimpleState _loop{*this, "LoopState"};
    StateMachines::SimpleState _stop{*this, "StopState"};
    StateMachines::Trigger _playTrigger{*this, "PlayTrigger"};
    StateMachines::Trigger _loopTrigger{*this, "LoopTrigger"};
    StateMachines::Trigger _stopTrigger{*this, "StopTrigger"};
};

// `EventType::GetEngineEvent` finds an event through these descriptions, so one left out here
// cannot be listened to by name.
QUARN_DESCRIBE(BaseAnimationEventInvoker) {
    QUARN_FIELD(_onAnimationPlay);
    QUARN_FIELD(_onAnimationLoop);
    QUARN_FIELD(_onAnimationKeyframe);
    QUARN_FIELD(_onAnimationEvent);
    QUARN_FIELD(_onAnimationStop);
    QUARN_FIELD(_keyframeName);
    QUARN_METHOD(OnAnimationKeyframe);
}

BaseAnimationEventInvoker::BaseAnimationEventInvoker() = default;

// Defined here, where `AnimationStateMachine` is complete, because the `unique_ptr` has to be able
// to delete it.
BaseAnimationEventInvoker::~BaseAnimationEventInvoker() = default;

void BaseAnimationEventInvoker::OnAnimationKeyframe(const std::string& keyframeName) {
    if (keyframeName.empty()) {
        throw std::invalid_argument(
            fmt::format("{}.OnAnimationKeyframe() Requires non-null for keyframeName=.", GetType().Name()));
    }
    if (keyframeName == _keyframeName) _onAnimationKeyframe.Raise(RequiredComponent());
}

std::string BaseAnimationEventInvoker::CurrentStateName() const {
    return _animationStateMachine ? _animationStateMachine->CurrentState().Name() : "null";
}

void BaseAnimationEventInvoker::Initialize() {
    _animationStateMachine = std::make_unique<AnimationStateMachine>(*this);
    // The handler is optional and looked up only this once, so it must be on the node by now for
    // its clip events to be passed on.
    if (auto* handler = GetComponent<AnimationEventsHandler>()) {
        handler->OnAnimationClipEvent.AddListener(this, [this] { _onAnimationEvent.Raise(RequiredComponent()); });
    }
}

void BaseAnimationEventInvoker::OnUpdate() {
    if (!IsInitialized() || !RequiredComponent()) return;
    _animationStateMachine->Update();
    // Must follow the machine's update. Stored earlier, it would equal the current time, and
    // neither a loop nor an animator's movement would show.
    _animationPreviousTimeCapped = AnimationCurrentTimeCapped();
}

QUARN_DESCRIBE(AnimationEventInvoker) {}

void AnimationEventInvoker::Initialize() {
    // `Require` throws before the base creates the machine, so no machine exists without a target.
    _target = Require<Animation>();
    BaseAnimationEventInvoker::Initialize();
}

Component* AnimationEventInvoker::RequiredComponent() const { return _target; }

float AnimationEventInvoker::AnimationDuration() const {
    const AnimationState* state = _target->State();
    return state ? state->Length() : 0.0f;
}

float AnimationEventInvoker::AnimationCurrentTimeCapped() const {
    const float duration = AnimationDuration();
    // A positive duration also proves that `State()` is not null, and it keeps `fmod` from
    // dividing by zero. At 2.5 s in a 2 s clip the result is 0.5.
    return duration > 0.0f ? std::fmod(_target->State()->Time(), duration) : 0.0f;
}

bool AnimationEventInvoker::IsAnimationPlaying() const { return _target->IsPlaying(); }

bool AnimationEventInvoker::HasJustLooped() const {
    const float previous = AnimationPreviousTimeCapped();
    return AnimationCurrentTimeCapped() < previous && AnimationDuration() - previous < AnimationTimeCloseEnough;
}

QUARN_DESCRIBE(AnimatorEventInvoker) {}

void AnimatorEventInvoker::Initialize() {
    _target = Require<Animator>();
    BaseAnimationEventInvoker::Initialize();
}

Component* AnimatorEventInvoker::RequiredComponent() const { return _target; }

float AnimatorEventInvoker::AnimationCurrentTime() const { return _target->GetCurrentStateInfo().normalizedTime; }

// Drops the completed passes: 2.25 becomes 0.25.
float AnimatorEventInvoker::AnimationCurrentTimeCapped() const { return std::fmod(AnimationCurrentTime(), 1.0f); }

bool AnimatorEventInvoker::IsAnimationPlaying() const {
    return !Math::Approximately(AnimationCurrentTimeCapped(), AnimationPreviousTimeCapped());
}

// The uncapped time tells a loop from a restart. Going from 0.98 to 1.03 counts, with a capped
// time of 0.03; going from 0.6 back to 0.03 does not, because the uncapped time is itself below
// 0.1.
bool AnimatorEventInvoker::HasJustLooped() const {
    const float capped = AnimationCurrentTimeCapped();
    return capped < AnimationPreviousTimeCapped() && capped < AnimationTimeCloseEnough &&
           AnimationCurrentTime() >= AnimationTimeCloseEnough;
}

}  // namespace Quarn::Corvane::ComponentEvents
