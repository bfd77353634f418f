#pragma once

#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/tween/tween.h"
#include "meta/economy/currency.h"
#include "ui/framework/effects/currency_image.h"

namespace Quarn {
class CanvasGroup;
class RectTransform;
}  // namespace Quarn

namespace Quarn::Corvane {

class NumberLocalized;
class UITimeUpdater;

/// A locked counter ignores the wallet, so that it can count up as flying rewards land on it.
QUARN_ENUM(CurrencyCounterState, Unlocked, Locked);

/// Shows how much of one currency the wallet holds.
class CurrencyCounter : public Component {
    QUARN_OBJECT(CurrencyCounter, Component)

public:
    CurrencyType CountedCurrency() const { return _currencyType; }

    /// Unlocking shows the wallet's amount at once.
    void SetState(CurrencyCounterState state);
    /// The state that it takes when it is enabled and after each count-up.
    void SetDefaultState(CurrencyCounterState state) { _defaultState = state; }
    void ResetToDefaultState() { SetState(_defaultState); }
    void Unlock() { SetState(CurrencyCounterState::Unlocked); }

    /// Shows the wallet's amount, whatever the state.
    void SetDirectly();
    /// Locks the counter and counts up by that much more, but never beyond the wallet's amount.
    void IncreaseTarget(int increase);
    /// Locks the counter for an amount on its way to it, which the wallet holds already or is about to: before the
    /// frame is drawn the counter stands at the wallet less all that is still on its way, and it stays locked until
    /// `IncreaseTarget` has counted that much in.
    void HoldBack(int amount);
    /// Does nothing during a bounce.
    void BounceIcon();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void OnCurrencyUpdated(const Currency& balance);
    void OnProfileMerged();
    void ListenToWallet();
    void ShowAmount(int amount);

    CurrencyType _currencyType = {};
    Ref<NumberLocalized> _valueText;
    float _countUpTime = 0.5f;  ///< Seconds of real time, as are the two below.
    Ref<Image> _currencyIcon;
    float _bounceTargetSize = 1.1f;
    float _bounceUpTime = 0.1f;
    float _bounceDownTime = 0.1f;
    CurrencyCounterState _defaultState = CurrencyCounterState::Unlocked;

    CurrencyCounterState _currentState = CurrencyCounterState::Unlocked;
    int _targetAmount = 0;
    int _currentAmount = 0;
    int _heldAmount = 0;       ///< Held back and not yet counted in; below 0 while icons bring more than the amount.
    bool _settleHeld = false;  ///< The amount shown is to be set against the wallet at the end of this frame's update.
    Tween _countupSequence;
    Tween _bounceSequence;
};

/// The player's event coins and the time that the season has left, on a bar that drops into view.
class EventCoinsMiniBar : public Component {
    QUARN_OBJECT(EventCoinsMiniBar, Component)

public:
    /// For the current season. The bar is invisible outside one.
    void Init();
    void Init(DateTime endTime);
    /// Whether the timer has the warning colour is decided here, and not again as it counts.
    void UpdateTimeIndicator(DateTime endTime);

    void UpdateVisibility(bool visible);
    /// Puts it where it rests when shown or hidden, without dropping it there.
    void SetVisibleAtOnce(bool visible);
    void DropDown();
    void DropUp();
    void Hide();

protected:
    void OnCreate() override;

private:
    void Measure();
    Tween MoveTo(float anchorY);

    Ref<RectTransform> _root;       ///< Its own rectangle unless another is given.
    float _dropAnimationTs = 0.3f;  ///< Seconds of real time.
    Ref<UITimeUpdater> _timeIndicator;
    Ref<Image> _timerBackground;
    Color _expirationWarningColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool _showExpirationWarning = true;
    int64_t _warningThreshold = 172800;  ///< Seconds left.
    Ref<CurrencyCounter> _currencyCounter;
    CurrencyCounterState _defaultCurrencyCounterState = CurrencyCounterState::Unlocked;
    Ref<CanvasGroup> _canvasGroups;

    std::optional<Color> _originalColor;
    float _offsetY = 200.0f;
    float _originalAnchorY = 0.0f;
    bool _isMeasured = false;
};

}  // namespace Quarn::Corvane
