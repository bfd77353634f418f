/*
 * Chooses the view for a missing currency, opens it, and later closes it and reports the outcome.
 * `Show` packs the request into a state object, pauses a run where needed and navigates; `Close`
 * takes such a state back, dismisses the screen if asked to and calls the callback.
 * `_isPausedByThis` ties the two ends together: `Dismiss` resumes only a pause that `Show` raised,
 * so one that came from elsewhere stays.
 */
#include "meta/economy/not_enough_currency_system.h"

#include "engine/reflection/describe.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/ui_manager.h"

namespace Quarn::Corvane {

namespace {

bool IsCoinsOrKeys(CurrencyType type) { return type == CurrencyType::Coins || type == CurrencyType::Keys; }

}  // namespace

QUARN_DESCRIBE(NotEnoughCurrencySystem) {
    QUARN_FIELD(_notEnoughEventCoinsView);
    QUARN_FIELD(_notEnoughCoinsOrKeysView);
    QUARN_FIELD(_notEnoughOtherCurrencyView);
    QUARN_FIELD(_pauseEvent, Required);
    QUARN_FIELD(_unpauseEvent, Required);
    QUARN_FIELD(_isInPlayVariable, Required);
    QUARN_FIELD(_isGamePaused, Required);
}

void NotEnoughCurrencySystem::Show(CurrencyType currencyType, int amountNeeded,
                                   std::shared_ptr<ProductData> linkedProduct, Callback callback) {
    if (!CanOffer(currencyType)) return;

    auto info = std::make_shared<NotEnoughCurrencyStateInfo>();
    info->Product = std::move(linkedProduct);
    info->AmountNeeded = amountNeeded;
    info->CurrencyType = currencyType;
    // Has to be read before the next line moves the callback away.
    info->DismissWhenClosing = !callback;
    info->Callback = std::move(callback);

    const bool isPlaying = _isInPlayVariable->Value() && !_isGamePaused->Value();
    if (isPlaying && !IsCoinsOrKeys(currencyType) && !_isPausedByThis) {
        _pauseEvent->Raise();
        _isPausedByThis = true;
    }
    // The pause has just opened its own view, and a second navigation in one frame would be dropped.
    ViewFor(currencyType)->NavigateToHere(std::move(info), false, _isPausedByThis);
}

ViewConfig* NotEnoughCurrencySystem::ViewFor(CurrencyType currencyType) const {
    if (IsCoinsOrKeys(currencyType)) return _notEnoughCoinsOrKeysView;
    return currencyType == CurrencyType::EventCoins ? _notEnoughEventCoinsView : _notEnoughOtherCurrencyView;
}

void NotEnoughCurrencySystem::Dismiss(bool unpause) {
    UIManager::Instance()->NavigationManager()->GoBack();
    // With `unpause` false the flag stays set, so a later `Dismiss(true)` can still resume the
    // run.
    if (!_isPausedByThis || !unpause) return;
    _isPausedByThis = false;
    _unpauseEvent->Raise();
}

void NotEnoughCurrencySystem::Close(const NotEnoughCurrencyStateInfo& info, bool gotWhatWasMissing) {
    const auto callback = info.Callback;  // Dismissing destroys the screen, which may hold the last copy of the state.
    // Goes before the callback: `GoBack` closes whatever is on top, which could otherwise be a
    // screen that the callback has just opened.
    if (info.DismissWhenClosing) Dismiss(true);
    if (callback) callback(gotWhatWasMissing);
}

}  // namespace Quarn::Corvane
