/*
 * Keeps a value within bounds and shows it as a filled image or an opened mask. `Set` stores the
 * value and, if the widget is set up for it, asks for an immediate or an animated update.
 * `ProgressBar` keeps the displayed share apart from the value and moves it there in `OnUpdate`.
 * `FillFollower` works on its own: it reads the image's fill amount late in the frame and places a
 * child at the edge.
 */
#include "ui/framework/widgets/progress_bar.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "ui/framework/ui_log.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(Progress) {
    QUARN_FIELD(_isInitializeOnAwake);
    QUARN_FIELD(_minimumValue);
    QUARN_FIELD(_maximumValue);
    QUARN_FIELD(_isWholeNumbers);
    QUARN_FIELD(_updateVisualsOnValueChanged);
    QUARN_FIELD(_value);
    QUARN_METHOD(SetValue);
}

void Progress::OnCreate() {
    if (_isInitializeOnAwake) Initialize();
}

// 3 / 0 gives infinity, which the clamp turns into the maximum. 0 / 0 gives NaN, which compares
// false with everything, so it has its own test and becomes the minimum.
void Progress::Set(float input, bool updateImmediate) {
    // Callers divide by goals and durations that may be 0.
    const float value = std::isnan(input) ? _minimumValue : std::max(_minimumValue, std::min(input, _maximumValue));
    // The new value is stored before the visuals update, because they read it back through
    // `ValueNormalized`.
    if (std::exchange(_value, value) != value && _updateVisualsOnValueChanged) UpdateVisuals(updateImmediate);
}

// The range is checked first because the share is found by dividing by it. With bounds 0 and 20, a
// value of 5 gives 0.25.
float Progress::ValueNormalized() const {
    if (Math::Approximately(_minimumValue, _maximumValue)) {
        UILog().Warning("Minimum setting equals Maximum for this progress, this is not allowed - will return 0");
        return 0.0f;
    }
    if (_minimumValue > _maximumValue) {
        UILog().Warning(
            "Minimum setting is larger than Maximum for this progress, this is not allowed - will return 0");
        return 0.0f;
    }
    return Math::InverseLerp(_minimumValue, _maximumValue, _value);
}

void Progress::SetValueNormalized(float value, bool updateImmediate) {
    if (value > 1.0f) {
        UILog().Warning("value is larger than expected max normalized value of 1. Setting bar to max value.");
        value = 1.0f;
    }
    // A negative share gets no warning: with the default bounds, -0.2 is raised to 0 by `Set`.
    Set(_maximumValue * value, updateImmediate);
}

void Progress::UpdateVisuals(bool updateImmediate) {
    if (updateImmediate) {
        UpdateVisualsImmediate();
    } else {
        UpdateVisualsAnimated();
    }
}

QUARN_DESCRIBE(ProgressBar) {
    QUARN_FIELD(OnBeginAnimating);
    QUARN_FIELD(OnDoneAnimating);
    QUARN_FIELD(Direction);
    QUARN_FIELD(_fillImage);
    QUARN_FIELD(_rectMask);
    QUARN_FIELD(_updateEntireBarTime);
    QUARN_FIELD(_updateBarMinimumTime);
    QUARN_FIELD(_updateBarCurve);
}

void ProgressBar::Initialize() {
    // The flag is set before the checks, so a call that stops at a missing image also counts, and
    // the listener below is added once at most.
    if (std::exchange(_isInitialized, true)) return;
    if (!_fillImage) {
        UILog().Error(
            "No sceneObject with an image component has been referenced for the feedback - this must be addressed.");
        return;
    }
    if (!_fillImage->GetSprite()) {
        UILog().Error("No Source Image has been assigned for this progressBar's fill Image. This must be addressed.");
    }
    if (_isWholeNumbers) UILog().Warning("The IsWholeNumbers check is obsolete.");
    // The mask's padding is computed from the image's size, so a resize needs a new one even when
    // the value stays.
    _fillImage->GetRectTransform()->OnResized.AddListener(this, &ProgressBar::UpdateBar);
    UpdateVisualsImmediate();
}

void ProgressBar::ForceAnimationTime(float time) {
    // Refused during an animation, whose end would clear the new time unused.
    if (time >= 0.0f && !_isUpdatingVisuals) _forcedAnimationTime = time;
}

void ProgressBar::UpdateVisualsImmediate() {
    // Cuts a running animation short and tells its listeners that it is over. The flag is cleared
    // first, so a handler can already force a time for the next one.
    if (std::exchange(_isUpdatingVisuals, false)) OnDoneAnimating.Raise();
    _currentValue = ValueNormalized();
    UpdateBar();
}

void ProgressBar::UpdateVisualsAnimated() {
    // The time grows with the distance: from 0.2 to 0.6 at 0.5 seconds for a full bar takes 0.2
    // seconds. A forced time replaces this, but the minimum below holds for both.
    const float duration =
        _forcedAnimationTime.value_or(std::abs(ValueNormalized() - _currentValue) * _updateEntireBarTime);
    _updateBarStartTime = Time::UnscaledElapsed();
    _updateBarEndTime = _updateBarStartTime + std::max(duration, _updateBarMinimumTime);
    // Starts from what is shown, not from the former value, so a call in the middle of an
    // animation continues without a jump.
    _updateFillStartAmount = _currentValue;
    _isUpdatingVisuals = true;
    OnBeginAnimating.Raise();
}

void ProgressBar::OnUpdate() {
    if (!_isUpdatingVisuals) return;
    const double now = Time::UnscaledElapsed();
    // Also catches a duration of 0, which would make the division below 0 / 0.
    if (now >= _updateBarEndTime) {
        // Lands exactly on the value, wherever the curve ends.
        _currentValue = ValueNormalized();
        UpdateBar();
        // A forced time serves one animation. All state is reset before the event, so that a
        // handler can start the next animation from it.
        _forcedAnimationTime.reset();
        _isUpdatingVisuals = false;
        OnDoneAnimating.Raise();
        return;
    }
    const auto share = static_cast<float>((now - _updateBarStartTime) / (_updateBarEndTime - _updateBarStartTime));
    // Maps the share to the curve's own time span: halfway through, a curve from 0 to 2 is read at
    // 1.
    const float curveTime = Math::Lerp(_updateBarCurve.StartTime(), _updateBarCurve.EndTime(), share);
    // The target is read anew on each update, so a value changed meanwhile is followed without a
    // restart.
    _currentValue = Math::Lerp(_updateFillStartAmount, ValueNormalized(), _updateBarCurve.Evaluate(curveTime));
    UpdateBar();
}

void ProgressBar::UpdateBar() {
    if (!_fillImage) return;
    // With a mask the image's own fill amount is left alone, and only the padding changes.
    if (!_rectMask) {
        _fillImage->SetFillAmount(_currentValue);
        return;
    }
    // The part still hidden: an image 200 wide at 0.75 keeps 50 covered, on the side the bar grows
    // towards.
    const Vector2 covered = _fillImage->GetRectTransform()->Size() * (1.0f - _currentValue);
    switch (Direction) {
        case ProgressBarGrowDirection::Right:
            _rectMask->SetPadding({.right = covered.x});
            break;
        case ProgressBarGrowDirection::Left:
            _rectMask->SetPadding({.left = covered.x});
            break;
        case ProgressBarGrowDirection::Up:
            _rectMask->SetPadding({.top = covered.y});
            break;
        case ProgressBarGrowDirection::Down:
            _rectMask->SetPadding({.bottom = covered.y});
            break;
    }
}

// Each step asks for an immediate update, so the bar's own animation does not run on top of the
// tween. The steps show only if the widget updates its visuals on value changes.
Tween ValueTweenExtensions::TweenValueNormalized(Progress* progress, float target, float duration) {
    const auto get = [progress] { return progress->ValueNormalized(); };
    const auto set = [progress](float value) { progress->SetValueNormalized(value, true); };
    return Tweens::To(progress, get, set, target, duration);
}

QUARN_DESCRIBE(FillFollower) {
    QUARN_FIELD(_fillImage);
    QUARN_FIELD(_fillTip);
}

// `OnCreate` disables the component when this returns false, which is why `OnLateUpdate` uses both
// references without a null test.
bool FillFollower::IsSetupValid() const {
    const auto refuse = [](std::string_view reason) {
        UILog().ErrorFormat("{0}\nFillFollower script will be disabled.", reason);
        return false;
    };
    if (!_fillImage) {
        return refuse(
            "No reference found to fillImage. A reference to a fillImage must be provided in order to follow it's "
            "fill.");
    }
    if (!_fillTip) {
        return refuse(
            "No reference found to fillTip. A reference to an object must be provided in order for it to follow the "
            "fill of the fillImage.");
    }
    // The tip gets a local position computed from the image's rectangle, which fits only a direct
    // child of the image.
    if (_fillTip->GetNode()->Parent() != _fillImage->GetNode()) {
        return refuse(fmt::format("The fillTip object '{0}' must be parented under the fillImage object '{1}'.",
                                  _fillTip->Name(), _fillImage->Name()));
    }
    if (_fillImage->GetFillMethod() == FillMethod::Radial) {
        return refuse(
            fmt::format("The fillMethod '{0}' on the referenced fillImage is not currently supported. Only Vertical "
                        "and Horizontal fills is supported at the moment.",
                        _fillImage->GetFillMethod()));
    }
    // Only advice: the setup still counts as valid.
    if (_fillTip->GetNode()->ChildCount() == 0) {
        UILog().Warning(
            "It seems like your fillTip has no children objects. It's recommended to use the (empty sceneObject) "
            "fillTip as root for your effect(s) rather than referencing your effect as the tip directly.");
    }
    return true;
}

void FillFollower::OnLateUpdate() {
    const Rect area = _fillImage->GetRectTransform()->GetRect();
    const int origin = _fillImage->FillOrigin();
    Vector2 tip = area.Center();
    // Tested again here because the fill method is read on each update, while the setup is checked
    // once.
    if (_fillImage->GetFillMethod() == FillMethod::Radial) {
        UILog().Error(
            "The FillImage referenced in FillFollower has it's Image Fill Method set to something different than "
            "Horizonal or Vertical. Only Horizontal and Vertical is supported.");
    } else if (origin == 0 || origin == 1) {
        const Axis axis = _fillImage->GetFillMethod() == FillMethod::Horizontal ? AxisX : AxisY;
        // The offset is from the centre. For a width of 200 filled to 0.75, origin 0 gives 200 *
        // 0.25 = 50 and origin 1, which fills from the other end, gives -50.
        tip[axis] += (origin == 0 ? 1.0f : -1.0f) * area.Size()[axis] * (_fillImage->FillAmount() - 0.5f);
    }
    _fillTip->GetNode()->SetLocalPosition(Vector3(tip, 0.0f));
}

QUARN_DESCRIBE_VALUE(ProgressVisualStateElements) {
    QUARN_FIELD(State);
    QUARN_FIELD(Elements);
}

void ProgressVisualStateElements::SetActive(bool enabled) const {
    for (const auto& element : Elements) element->SetActive(enabled);
}

}  // namespace Quarn::Corvane
