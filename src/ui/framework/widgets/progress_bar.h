#pragma once

#include "engine/core/curve.h"
#include "engine/reflection/enum.h"
#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Quarn {
class Image;
class RectMask;
class RectTransform;
}  // namespace Quarn

namespace Quarn::Corvane {

/// A bounded value that a widget shows.
class Progress : public Component {
    QUARN_OBJECT(Progress, Component)

public:
    float Value() const { return _value; }
    void SetValue(float value) { Set(value, false); }
    /// Clamps. A changed value shows without `UpdateVisuals` only when the widget is set up that way.
    void Set(float input, bool updateImmediate);

    /// In 0..1.
    float ValueNormalized() const;
    /// A share of the maximum.
    void SetValueNormalized(float value, bool updateImmediate = false);

    void UpdateVisuals(bool updateImmediate);

    virtual void Initialize() = 0;
    virtual void UpdateVisualsImmediate() = 0;
    virtual void UpdateVisualsAnimated() = 0;

protected:
    void OnCreate() override;

    bool _isWholeNumbers = false;
    bool _isInitialized = false;

private:
    bool _isInitializeOnAwake = false;
    float _minimumValue = 0.0f;
    float _maximumValue = 1.0f;
    bool _updateVisualsOnValueChanged = false;
    float _value = 0.0f;
};

QUARN_ENUM(ProgressBarGrowDirection, Right, Left, Up, Down);

/// Fills an image, or opens a mask over it. It animates on real time.
class ProgressBar : public Progress {
    QUARN_OBJECT(ProgressBar, Progress)

public:
    /// What the bar shows right now, in 0..1.
    float DisplayedValue() const { return _currentValue; }
    /// Sets the seconds of the next animation. Ignored during one.
    void ForceAnimationTime(float time);

    void Initialize() override;
    void UpdateVisualsImmediate() override;
    void UpdateVisualsAnimated() override;

    BoundEvent<> OnBeginAnimating;
    BoundEvent<> OnDoneAnimating;
    ProgressBarGrowDirection Direction = ProgressBarGrowDirection::Right;  ///< Of the mask.

protected:
    void OnUpdate() override;

private:
    void UpdateBar();

    Ref<Image> _fillImage;
    Ref<RectMask> _rectMask;
    float _updateEntireBarTime = 0.5f;  ///< Seconds from empty to full.
    float _updateBarMinimumTime = 0.0f;
    AnimationCurve _updateBarCurve = AnimationCurve::Linear(0, 0, 1, 1);

    double _updateBarStartTime = -1.0;
    double _updateBarEndTime = -1.0;
    float _updateFillStartAmount = -1.0f;
    bool _isUpdatingVisuals = false;
    std::optional<float> _forcedAnimationTime;
    float _currentValue = 0.0f;
};

namespace ValueTweenExtensions {

Tween TweenValueNormalized(Progress* progress, float target, float duration);

}  // namespace ValueTweenExtensions

/// Keeps a child of an image at the moving edge of its fill.
class FillFollower : public Component {
    QUARN_OBJECT(FillFollower, Component)

protected:
    void OnCreate() override { SetEnabled(IsSetupValid()); }
    void OnLateUpdate() override;

private:
    bool IsSetupValid() const;

    Ref<Image> _fillImage;
    Ref<RectTransform> _fillTip;
};

QUARN_ENUM(ProgressVisualState, Default, ClaimableReward, TimeGated, Completed, Expired, NoData);

/// The nodes that a progress widget shows in one state.
struct ProgressVisualStateElements {
    QUARN_VALUE(ProgressVisualStateElements)

    void SetActive(bool enabled) const;

    ProgressVisualState State = ProgressVisualState::Default;
    std::vector<Ref<Node>> Elements;
};

}  // namespace Quarn::Corvane
