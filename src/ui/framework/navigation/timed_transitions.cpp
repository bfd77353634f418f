// The transitions that take time. Only content names them, so they need no header.

#include "engine/animation/animator.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "ui/framework/effects/propagators.h"
#include "ui/framework/navigation/transition.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {

/// The side of the screen that a slice slides in from and out to.
QUARN_ENUM(SlideDirection, Left, Right, Up, Down);

namespace {

/// Done when all its tweens are.
class TweenedTransition : public Transition {
public:
    explicit TweenedTransition(float time) : _time(time) {}
    // The tween callbacks hold a bare pointer to this object, so the tweens must not outlive it.
    ~TweenedTransition() override { TweenedTransition::StopTransition(); }

    void StopTransition() override {
        for (Tween& tween : _tweeners) tween.Kill();
        _tweeners.clear();
    }

protected:
    virtual void StartTweens(AnimationTargets& targets) = 0;

    // Adds a tween to those that must end before the transition does. With two tracked, the count
    // goes from 2 to 1 to 0, and only the last completion reports.
    void Track(Tween tween) {
        _tweeners.push_back(tween.OnComplete([this] {
            // Nothing here may touch a member after NotifyOnDone, since a listener may have
            // dropped the last reference.
            if (--_running == 0) NotifyOnDone();
        }));
        ++_running;
    }

    const float _time;

private:
    // Subclasses only supply StartTweens. When that tracks nothing, no completion will ever come,
    // so the end is reported here. The count therefore has to be read after StartTweens.
    void DoTransition(AnimationTargets& targets) final {
        StartTweens(targets);
        if (_running == 0) NotifyOnDone();
    }

    std::vector<Tween> _tweeners;
    // Tweens that were tracked and have not completed yet.
    int _running = 0;
};

/// Runs on the game's clock, so it does not finish during a pause.
class ScaleShowTransition : public TweenedTransition {
    using TweenedTransition::TweenedTransition;

    void StartTweens(AnimationTargets& targets) override {
        // With a _time of 0.4 the background is full after 0.1 seconds and the default target
        // after 0.4, so the default target, if there is one, decides when the transition is done.
        Grow(targets.BackgroundTarget(), _time * 0.25f);
        Grow(targets.DefaultTarget(), _time);
    }

    void Grow(const RectTransform* target, float time) {
        if (!target) return;
        // Starts from nothing, whatever scale an earlier transition left behind.
        target->GetNode()->SetLocalScale(Vector3(0.0f));
        Track(Tweens::Scale(target->GetNode(), 1.0f, time));
    }
};

// Shrinks both targets over the same time. Unlike the show, it uses unscaled time, so a pause does
// not hold it up, and it sets no starting scale, so a half-grown target does not jump first.
class ScaleHideTransition : public TweenedTransition {
    using TweenedTransition::TweenedTransition;

    void StartTweens(AnimationTargets& targets) override {
        for (const RectTransform* target : {targets.BackgroundTarget(), targets.DefaultTarget()}) {
            if (target) Track(Tweens::Scale(target->GetNode(), 0.0f, _time).SetUnscaled());
        }
    }
};

/// Moves each target between two places, given in canvas sizes from its resting place.
class SlideTransition : public TweenedTransition {
public:
    // With Left, a show goes from (-1, 0) to (0, 0), and a hide has no start and goes to (-1, 0).
    SlideTransition(float time, std::optional<Vector2> from, Vector2 to)
        : TweenedTransition(time), _from(from), _to(to) {}

private:
    void StartTweens(AnimationTargets& targets) override {
        for (const auto& target : targets.AllTargets()) {
            auto* propagator = target->GetComponent<NormalizedPositionPropagator>();
            // Such a target stays where it is and is not counted. If no target has a propagator,
            // the base class reports the end at once.
            if (!propagator) continue;
            // Put in place before the tween is made, so that the slide begins at the edge and not
            // at the resting place.
            if (_from) propagator->MoveTo(*_from);
            // Both lambdas copy the pointer, because they run long after this loop's local
            // variable is gone.
            const auto get = [propagator] { return propagator->Position(); };
            const auto set = [propagator](Vector2 position) { propagator->MoveTo(position); };
            Track(Tweens::To(propagator, get, set, _to, _time).SetUnscaled());
        }
    }

    std::optional<Vector2> _from;  ///< Where the target is, when empty.
    Vector2 _to;
};

/// Fires a trigger in each target's animator, and is done when all their clips have called back.
class AnimatorTransition : public Transition {
public:
    using DoneEvent = Event<> AnimationTargetEvents::*;

    // The member pointer picks the event that marks the end, so one class serves both showing and
    // hiding.
    AnimatorTransition(std::string trigger, std::string_view fallbackTrigger, DoneEvent done)
        : _trigger(std::move(trigger)), _fallbackTrigger(fallbackTrigger), _done(done) {}

    // Collects the animators now and not at the start, so a target that is inactive at this moment
    // takes no part even if it is activated before StartTransition. Without targets there is
    // nothing to collect, and StartTransition deals with that case.
    void Initialize(AnimationTargets* animationTargets) override {
        Transition::Initialize(animationTargets);
        if (!animationTargets) return;
        for (const auto& target : animationTargets->AllTargets()) AddTarget(*target->GetNode());
    }

private:
    // A target needs both components: the animator plays the clip and the events tell that it
    // ended. One that lacks either is logged and left out, so that the transition does not wait
    // for it.
    void AddTarget(const Node& target) {
        auto* animator = target.GetComponent<Animator>();
        auto* events = target.GetComponent<AnimationTargetEvents>();
        if (!animator) {
            UILog().Warning(
                "Unable to find Animatior component, panels using animations for transitioning should have an "
                "Animator component! No animation will be played.");
        } else if (!events) {
            UILog().Warning(
                "Unable to find PanelAnimationEvents, panels using animations for transitioning should have a "
                "PanelAnimationEvents component!  No animation will be played.");
        } else if (target.ActiveInHierarchy()) {  // An inactive animator would never call back.
            // HandleDone disables the animator after its clip, so it has to be enabled again for
            // the next transition.
            animator->SetEnabled(true);
            // The pair begins with the fallback trigger and is then offered the wanted one. This
            // reference holds only until the next emplace_back, which may move the elements.
            AnimatorAndEventPair& pair = _animators.emplace_back(animator, events, _fallbackTrigger);
            pair.TryUpdateTriggerHash(_trigger);
            // Captures the animator and not the pair, because pairs move when the vector grows or
            // one is erased. The delegate is kept in the pair so that HandleDone can remove the
            // same one.
            pair.OnDoneDelegate = {this, [this, animator] { HandleDone(animator); }};
            (events->*_done).AddListener(pair.OnDoneDelegate);
        }
    }

    void DoTransition(AnimationTargets&) override {
        for (const AnimatorAndEventPair& pair : _animators) pair.SetTriggerInAnimator();
        // If every target was left out, no clip will call back, so the end is reported here.
        if (_animators.empty()) NotifyOnDone();
    }

    // Retires one animator. With two playing, the first callback leaves one pair and the second
    // leaves none, which ends the transition.
    void HandleDone(Animator* animator) {
        const auto pair = std::ranges::find(_animators, animator, &AnimatorAndEventPair::Animator);
        // A repeated callback from an animator that is already retired stops here, so it cannot
        // report the end twice.
        if (pair == _animators.end()) return;
        animator->SetEnabled(false);
        ((*pair->Events).*_done).RemoveListener(pair->OnDoneDelegate);
        // Comes after RemoveListener, which still reads the delegate inside the pair.
        _animators.erase(pair);
        if (_animators.empty()) NotifyOnDone();
    }

    std::string _trigger;
    // Only a view, so the text must outlive the transition.
    std::string_view _fallbackTrigger;
    DoneEvent _done;
    std::vector<AnimatorAndEventPair> _animators;  ///< Those that are still playing.
};

}  // namespace

// Holds the duration that its subclasses pass to the transitions they make.
class ScriptedTransitionConfig : public TransitionConfig {
    QUARN_OBJECT(ScriptedTransitionConfig, TransitionConfig)

protected:
    float _time = 0.0f;  ///< Seconds.
};

QUARN_DESCRIBE(ScriptedTransitionConfig) { QUARN_FIELD(_time); }

/// Grows or shrinks the background target and the default target.
class ScaleTransitionConfig : public ScriptedTransitionConfig {
    QUARN_OBJECT(ScaleTransitionConfig, ScriptedTransitionConfig)

public:
    // A new object at each call, because a transition keeps its own tweens and count and runs
    // once.
    TransitionPtr GetShowTransition() const override { return std::make_shared<ScaleShowTransition>(_time); }
    TransitionPtr GetHideTransition() const override { return std::make_shared<ScaleHideTransition>(_time); }
};

QUARN_DESCRIBE(ScaleTransitionConfig) {}

/// Slides the targets that have a `NormalizedPositionPropagator`.
class SlideTransitionConfig : public ScriptedTransitionConfig {
    QUARN_OBJECT(SlideTransitionConfig, ScriptedTransitionConfig)

public:
    TransitionPtr GetShowTransition() const override {
        return std::make_shared<SlideTransition>(_time, OffScreen(), Vector2(0.0f));
    }

    TransitionPtr GetHideTransition() const override {
        // No start is given, so a slice that is still sliding in turns back from where it is.
        return std::make_shared<SlideTransition>(_time, std::nullopt, OffScreen());
    }

private:
    // Gives a place one whole canvas size away from rest, with y pointing up. A show starts there
    // and a hide ends there.
    Vector2 OffScreen() const {
        switch (_slideDirection) {
            case SlideDirection::Left:
                return {-1, 0};
            case SlideDirection::Right:
                return {1, 0};
            case SlideDirection::Up:
                return {0, 1};
            case SlideDirection::Down:
                return {0, -1};
        }
        // Reached only when the field holds a value that is none of the four enumerators.
        UILog().Warning("SlideTransition did not get a direction, using left as a fallback.");
        return {-1, 0};
    }

    SlideDirection _slideDirection = SlideDirection::Left;
};

QUARN_DESCRIBE(SlideTransitionConfig) { QUARN_FIELD(_slideDirection); }

/// The name of a trigger of the targets' animators.
class AnimatorTransitionTrigger : public Asset {
    QUARN_OBJECT(AnimatorTransitionTrigger, Asset)

public:
    const std::string& Trigger() const { return _trigger; }

private:
    std::string _trigger;
};

QUARN_DESCRIBE(AnimatorTransitionTrigger) { QUARN_FIELD(_trigger); }

/// Plays clips on the targets that have an `Animator` and `AnimationTargetEvents`.
class AnimatorTransitionConfig : public TransitionConfig {
    QUARN_OBJECT(AnimatorTransitionConfig, TransitionConfig)

public:
    TransitionPtr GetShowTransition() const override {
        // The trigger is dereferenced unchecked, so it must be set. The description marks both
        // triggers as Required for that reason.
        return std::make_shared<AnimatorTransition>(_inTrigger->Trigger(), InstantInTriggerName,
                                                    &AnimationTargetEvents::OnAnimateInDone);
    }

    TransitionPtr GetHideTransition() const override {
        return std::make_shared<AnimatorTransition>(_outTrigger->Trigger(), InstantOutTriggerName,
                                                    &AnimationTargetEvents::OnAnimateOutDone);
    }

private:
    // Static storage keeps these names alive for the view that each AnimatorTransition holds.
    static constexpr std::string_view InstantInTriggerName = "InstantInTrigger";
    static constexpr std::string_view InstantOutTriggerName = "InstantOutTrigger";

    Ref<AnimatorTransitionTrigger> _inTrigger;
    Ref<AnimatorTransitionTrigger> _outTrigger;
};

QUARN_DESCRIBE(AnimatorTransitionConfig) {
    QUARN_FIELD(_inTrigger, Required);
    QUARN_FIELD(_outTrigger, Required);
}

}  // namespace Quarn::Corvane
