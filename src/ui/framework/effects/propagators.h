#pragma once

#include "engine/core/event.h"
#include "engine/reflection/describe.h"
#include "engine/scene/component.h"

namespace Quarn {
class Animator;
class CanvasGroup;
class RectTransform;
}  // namespace Quarn

namespace Quarn::Corvane {

class SlicePanel;

/// Places a direct child of a canvas by shares of the canvas's size, so that 1 is just off any screen.
class NormalizedPositionController : public Component {
    QUARN_OBJECT(NormalizedPositionController, Component)

public:
    float XPositionNormalized() const { return _xPositionNormalized; }
    float YPositionNormalized() const { return _yPositionNormalized; }
    void SetXPositionNormalized(float x) { _xPositionNormalized = x; }
    void SetYPositionNormalized(float y) { _yPositionNormalized = y; }

    /// Moves the node if the shares have changed. The late update does this anyway.
    void Apply();

protected:
    void OnCreate() override;
    void OnLateUpdate() override { Apply(); }

private:
    float _xPositionNormalized = 0.0f;
    float _yPositionNormalized = 0.0f;

    Ref<RectTransform> _canvasRectTransform;
    Vector2 _applied{0.0f};
};

/// Copies an animated value to other components whenever it changes.
class RootPropagator : public Component {
    QUARN_OBJECT(RootPropagator, Component)
};

template <class T>
class BasePropagator : public RootPropagator {
    QUARN_TEMPLATE(BasePropagator, RootPropagator)

public:
    static void Describe(TypeBuilder<BasePropagator>& type) { QUARN_FIELD(_members); }

protected:
    virtual bool HasPropertiesChanged() const = 0;
    virtual void Sync() = 0;

    void OnStart() override {
        if (!_members.empty()) Sync();
    }

    void OnLateUpdate() override {
        if (!_members.empty() && HasPropertiesChanged()) Sync();
    }

    std::vector<Ref<T>> _members;
};

class NormalizedPositionPropagator : public BasePropagator<NormalizedPositionController> {
    QUARN_OBJECT(NormalizedPositionPropagator, BasePropagator<NormalizedPositionController>)

public:
    Vector2 Position() const { return {XPositionNormalized, YPositionNormalized}; }
    /// Moves the members at once, so that none is drawn in its old place for a frame.
    void MoveTo(Vector2 position);

    float XPositionNormalized = 0.0f;
    float YPositionNormalized = 0.0f;

protected:
    bool HasPropertiesChanged() const override { return Position() != _lastFramePosition; }
    void Sync() override;

private:
    Vector2 _lastFramePosition{0.0f};
};

class AlphaPropagator : public BasePropagator<CanvasGroup> {
    QUARN_OBJECT(AlphaPropagator, BasePropagator<CanvasGroup>)

public:
    /// Snaps to a whole number that is less than 0.01 away.
    float Alpha = 1.0f;

protected:
    bool HasPropertiesChanged() const override { return Alpha != _lastFrameAlpha; }
    void Sync() override;

private:
    float _lastFrameAlpha = 0.0f;
};

/// Gives its members its own local scale and world rotation.
class ScaleRotationPropagator : public BasePropagator<RectTransform> {
    QUARN_OBJECT(ScaleRotationPropagator, BasePropagator<RectTransform>)

protected:
    bool HasPropertiesChanged() const override;
    void Sync() override;

private:
    Vector3 _lastFrameLocalScale{0.0f};
    Quaternion _lastFrameRotation = Math::Identity;
};

/// Notes, for whoever edits an animated screen, which panels and propagators belong to it.
class AnimationPropagator : public Component {
    QUARN_OBJECT(AnimationPropagator, Component)

private:
    std::vector<Ref<SlicePanel>> _associatedPanels;
    std::vector<Ref<RootPropagator>> _propagators;
};

/// The clips that show and hide a panel call this at their ends.
class AnimationTargetEvents : public Component {
    QUARN_OBJECT(AnimationTargetEvents, Component)

public:
    void FireAnimateInDoneEvent() const { OnAnimateInDone.Raise(); }
    void FireAnimateOutDoneEvent() const { OnAnimateOutDone.Raise(); }

    Event<> OnAnimateInDone;
    Event<> OnAnimateOutDone;
};

/// One animated panel during a transition.
class AnimatorAndEventPair {
public:
    AnimatorAndEventPair(Quarn::Animator* animator, AnimationTargetEvents* events, std::string_view fallbackTrigger);

    /// Keeps the fallback, with a warning, when the animator has no such parameter.
    void TryUpdateTriggerHash(std::string_view trigger);
    void SetTriggerInAnimator() const;

    Ref<Quarn::Animator> Animator;
    Ref<AnimationTargetEvents> Events;
    Delegate<> OnDoneDelegate;

private:
    int _triggerHash;
};

}  // namespace Quarn::Corvane
