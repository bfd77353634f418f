/*
 * Shows currency amounts that may lag behind the wallet while rewards are in flight, and slides
 * the event coin bar in and out. An unlocked counter follows the wallet. `HoldBack` locks it and
 * books the amount in flight, `OnLateUpdate` lowers the number shown, `IncreaseTarget` counts it
 * up again, and a count-up that ends with nothing held restores the default state. The bar derives
 * its shown and hidden positions from a resting place that is measured once.
 */
#include "ui/shop/currency_displays.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "assets/item_visuals_system.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "foundation/math/math_utils.h"
#include "localization/localized_text.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "profile/profile_manager.h"
#include "profile/profile_model.h"
#include "ui/framework/widgets/time_widgets.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(CurrencyCounter) {
    QUARN_FIELD(_currencyType);
    QUARN_FIELD(_valueText, Required);
    QUARN_FIELD(_countUpTime);
    QUARN_FIELD(_currencyIcon, Required);
    QUARN_FIELD(_bounceTargetSize);
    QUARN_FIELD(_bounceUpTime);
    QUARN_FIELD(_bounceDownTime);
    QUARN_FIELD(_defaultState);
}

// Amounts held before the counter was disabled are forgotten, or it could stay locked for icons
// that no longer report to it. With a locked default state the old number stays, as only unlocking
// reads the wallet.
void CurrencyCounter::OnEnable() {
    _heldAmount = 0;
    _settleHeld = false;
    ResetToDefaultState();
    ListenToWallet();
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &CurrencyCounter::OnProfileMerged);
}

void CurrencyCounter::OnDisable() {
    // Without a current profile there is no wallet to stop listening to.
    if (AppManagers::Profiles().Current()) CurrentProfile().Wallet().OnCurrencyUpdated.RemoveListeners(this);
    AppManagers::Profiles().OnProfileMerged.RemoveListeners(this);
}

void CurrencyCounter::ListenToWallet() {
    auto& changed = CurrentProfile().Wallet().OnCurrencyUpdated;
    // Removed first, so that a second call on the same wallet does not leave two listeners.
    changed.RemoveListeners(this);
    changed.AddListener(this, [this](const Currency& balance, int, RewardOrigin) { OnCurrencyUpdated(balance); });
}

void CurrencyCounter::OnCurrencyUpdated(const Currency& balance) {
    // A change that is ignored while locked is not lost: unlocking reads the whole balance again.
    if (_currentState != CurrencyCounterState::Locked && balance.CurrencyType == _currencyType) SetDirectly();
}

void CurrencyCounter::OnProfileMerged() {
    ListenToWallet();  // A merge may have replaced the wallet.
    SetDirectly();
}

void CurrencyCounter::SetState(CurrencyCounterState state) {
    _currentState = state;
    if (state == CurrencyCounterState::Unlocked) SetDirectly();
}

void CurrencyCounter::SetDirectly() {
    // Target and shown amount are set together, so the next count-up adds to what is on screen.
    _targetAmount = CurrentProfile().Wallet().GetCurrency(_currencyType);
    ShowAmount(_targetAmount);
}

void CurrencyCounter::ShowAmount(int amount) {
    _currentAmount = amount;
    _valueText->SetValue(amount);
}

void CurrencyCounter::IncreaseTarget(int increase) {
    // May fall below 0 and be corrected by a negative increase. With 10 held and three icons of 4
    // it ends at -2, and a leftover of -2 brings it back to 0.
    _heldAmount = MathUtils::SaturatedAdd(_heldAmount, -increase);
    // What icons brought beyond the amount was never counted, as the wallet capped it: there is nothing to take back.
    if (increase <= 0) return;
    _currentState = CurrencyCounterState::Locked;
    // With 100 shown, 150 in the wallet and 50 held, an increase of 10 gives a target of 110. Near
    // the wallet's cap the target stops at the balance, however much the icons bring.
    _targetAmount = std::min(MathUtils::SaturatedAdd(_targetAmount, increase),
                             CurrentProfile().Wallet().GetCurrency(_currencyType));
    _countupSequence.Kill();
    // Starts from the number on screen, so icons that land during a count-up extend it without a
    // jump.
    _countupSequence = Tweens::To(
        this, [this] { return _currentAmount; }, [this](int amount) { ShowAmount(amount); }, _targetAmount,
        _countUpTime);
    _countupSequence.SetUnscaled().OnComplete([this] {
        // Checked when the count-up ends, not when it starts, so a flight added meanwhile keeps
        // the counter locked.
        if (_heldAmount <= 0) ResetToDefaultState();
    });
}

void CurrencyCounter::HoldBack(int amount) {
    if (amount <= 0) return;
    // Locked at once, so that a wallet update later in this frame does not show the full balance
    // first.
    _currentState = CurrencyCounterState::Locked;
    _heldAmount = MathUtils::SaturatedAdd(_heldAmount, amount);
    _settleHeld = true;
}

void CurrencyCounter::OnLateUpdate() {
    // Settled here rather than in `HoldBack`, as a claim may credit the wallet before or after it starts the flight.
    if (!std::exchange(_settleHeld, false)) return;
    // A wallet of 150 with flights of 30 and 20 under way gives 100. The inner limit keeps a
    // negative held amount from raising the result above the wallet, the outer one keeps it from
    // falling below 0.
    const int landed = std::max(0, CurrentProfile().Wallet().GetCurrency(_currencyType) - std::max(0, _heldAmount));
    // Only ever lowers the number. One that is still counting up towards `landed` is left to its
    // tween.
    if (_currentAmount <= landed) return;
    // A running count-up would otherwise write its higher amounts over this one.
    _countupSequence.Kill();
    _targetAmount = landed;
    ShowAmount(landed);
}

void CurrencyCounter::BounceIcon() {
    // Icons can land faster than a bounce lasts; restarting it for each would keep the icon from
    // settling.
    if (_bounceSequence.IsPlaying()) return;
    Node* icon = _currencyIcon->GetNode();
    _bounceSequence = Tweens::NewSequence(this)
                          .Append(Tweens::Scale(icon, _bounceTargetSize, _bounceUpTime))
                          .Append(Tweens::Scale(icon, 1.0f, _bounceDownTime))
                          .SetUnscaled();
}

QUARN_DESCRIBE(EventCoinsMiniBar) {
    QUARN_FIELD(_root);
    QUARN_FIELD(_dropAnimationTs);
    QUARN_FIELD(_timeIndicator, Required);
    QUARN_FIELD(_timerBackground, Required);
    QUARN_FIELD(_expirationWarningColor);
    QUARN_FIELD(_showExpirationWarning);
    QUARN_FIELD(_warningThreshold);
    QUARN_FIELD(_currencyCounter, Required);
    QUARN_FIELD(_defaultCurrencyCounterState);
    QUARN_FIELD(_canvasGroups, Required);
}

void EventCoinsMiniBar::OnCreate() { Measure(); }

// Where the bar rests is measured once, before it first moves: a page may place it before the bar's own creation.
void EventCoinsMiniBar::Measure() {
    if (std::exchange(_isMeasured, true)) return;
    if (!_root) _root = RectTransform::Of(GetNode());
    _originalAnchorY = _root->AnchoredPosition().y;
    // The bar travels by its own height. One that is 200 high and measured at 0 is shown at -200
    // and hidden at 200.
    _offsetY = _root->Size().y;
}

void EventCoinsMiniBar::Init() {
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    if (!hunt || hunt->IsExpired()) {
        Hide();
        return;
    }
    Init(hunt->TimeSlot().EndTime);
}

void EventCoinsMiniBar::Init(DateTime endTime) {
    UpdateTimeIndicator(endTime);
    _currencyCounter->SetState(_defaultCurrencyCounterState);
    _currencyCounter->SetDefaultState(_defaultCurrencyCounterState);
    // Needed for a locked default state, which does not read the wallet by itself.
    _currencyCounter->SetDirectly();
}

void EventCoinsMiniBar::UpdateTimeIndicator(DateTime endTime) {
    // Kept before the first change of colour, or a later call could take the warning colour for
    // the original.
    if (!_originalColor) _originalColor = _timerBackground->GetColor();
    _timeIndicator->Init(endTime, false);
    const auto secondsLeft = static_cast<int64_t>((endTime - AppCore::Time().ClientTime()).TotalSeconds());
    // The limit itself counts: at the default threshold 172800 seconds warn and 172801 do not. A
    // time that has passed gives a negative number and warns too.
    const bool warn = _showExpirationWarning && secondsLeft <= _warningThreshold;
    _timerBackground->SetColor(warn ? _expirationWarningColor : *_originalColor);
}

void EventCoinsMiniBar::UpdateVisibility(bool visible) {
    if (!visible) {
        DropUp();
        return;
    }
    // Made opaque before the move, as a hidden bar has an alpha of 0 and would drop unseen.
    _canvasGroups->SetAlpha(1.0f);
    _canvasGroups->SetBlocksRaycasts(true);
    DropDown();
}

void EventCoinsMiniBar::SetVisibleAtOnce(bool visible) {
    // May be called before `OnCreate`; measuring after the move below would take the moved
    // position for the resting one.
    Measure();
    Tweens::Kill(_root);
    _root->SetAnchoredPosition({_root->AnchoredPosition().x, _originalAnchorY + (visible ? -_offsetY : _offsetY)});
    _canvasGroups->SetAlpha(visible ? 1.0f : 0.0f);
    _canvasGroups->SetBlocksRaycasts(visible);
}

void EventCoinsMiniBar::DropDown() { MoveTo(_originalAnchorY - _offsetY); }

void EventCoinsMiniBar::DropUp() {
    // Touches pass through from the start of the way up, while the bar stays visible until it
    // arrives.
    _canvasGroups->SetBlocksRaycasts(false);
    MoveTo(_originalAnchorY + _offsetY).OnComplete([self = Ref(this)] {
        if (self) self->Hide();
    });
}

void EventCoinsMiniBar::Hide() {
    _canvasGroups->SetAlpha(0.0f);
    _canvasGroups->SetBlocksRaycasts(false);
}

Tween EventCoinsMiniBar::MoveTo(float anchorY) {
    // Two tweens on the same rectangle would fight over its position, so the latest move replaces
    // any other.
    Tweens::Kill(_root);
    return Tweens::AnchoredMoveY(_root, anchorY, _dropAnimationTs).SetUnscaled();
}

}  // namespace Quarn::Corvane
