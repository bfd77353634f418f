#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Quarn {
class RectTransform;
}

namespace Quarn::Corvane {

/// The rectangles of a slice that its transitions move. They rest at their parent's centre.
class AnimationTargets : public Component {
    QUARN_OBJECT(AnimationTargets, Component)

public:
    RectTransform* BackgroundTarget() const { return _backgroundPanel; }
    RectTransform* DefaultTarget() const { return _defaultPanel; }
    const std::vector<Ref<RectTransform>>& AllTargets() const { return _allTargets; }

    void SetTargetsActive(bool active);
    /// Makes every target active, centred, upright and of full size.
    void ResetAnimationTargets();

private:
    Ref<RectTransform> _backgroundPanel;
    Ref<RectTransform> _defaultPanel;
    std::vector<Ref<RectTransform>> _allTargets;
};

/// Brings one slice on or off the screen, once. One that has nothing to animate finishes at once.
class Transition : public Tracked, public std::enable_shared_from_this<Transition> {
public:
    virtual ~Transition() = default;

    virtual void Initialize(AnimationTargets* animationTargets) { _animationTargets = animationTargets; }
    void StartTransition();
    /// Cancels the work without raising `OnDone`.
    virtual void StopTransition() {}

    /// A listener may drop the transition.
    Event<> OnDone;

protected:
    virtual void DoTransition(AnimationTargets& animationTargets) = 0;
    void NotifyOnDone();

private:
    Ref<AnimationTargets> _animationTargets;
};

using TransitionPtr = std::shared_ptr<Transition>;

class InstantShowTransition : public Transition {
protected:
    void DoTransition(AnimationTargets& animationTargets) override;
};

class InstantHideTransition : public Transition {
protected:
    void DoTransition(AnimationTargets& animationTargets) override;
};

/// Makes the transitions of a view or a slice. The kinds that take time are in timed_transitions.cpp.
class TransitionConfig : public Asset {
    QUARN_OBJECT(TransitionConfig, Asset)

public:
    /// Real seconds to wait before the transition starts.
    float Offset() const { return _offset; }

    virtual TransitionPtr GetShowTransition() const = 0;
    virtual TransitionPtr GetHideTransition() const = 0;

private:
    float _offset = 0.0f;
};

class InstantTransitionConfig : public TransitionConfig {
    QUARN_OBJECT(InstantTransitionConfig, TransitionConfig)

public:
    TransitionPtr GetShowTransition() const override { return std::make_shared<InstantShowTransition>(); }
    TransitionPtr GetHideTransition() const override { return std::make_shared<InstantHideTransition>(); }
};

}  // namespace Quarn::Corvane
