/*
 * Draws the way into a challenge and carries out the purchase and the trip behind its buttons. The
 * access state, read anew from the challenge manager, picks which one of three buttons is visible
 * and what a click does. A purchase ends in a redraw, which lets the new state replace the price
 * with the trip. Travelling may pass through the crew screen, then hands a copied trip to the
 * loading screen, whose callbacks either make the challenge current or refund the fee. Initialize
 * must come before UpdateVisuals, since without a challenge the node is just hidden.
 */
#include "ui/events/challenges/challenge_cost_widget.h"

#include <cmath>

#include "app/app_managers.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "profile/profile_model.h"
#include "runner/world/theme/theme_system.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/dialog_state_info.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_log.h"
#include "ui/items/browser/select_crew.h"
#include "ui/menus/map/map_types.h"
#include "ui/shop/price_display.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(ChallengeCostWidget) {
    QUARN_FIELD(_purchaseButton, Required);
    QUARN_FIELD(_travelPurchaseText, Required);
    QUARN_FIELD(_travelPriceDisplay, Required);
    QUARN_FIELD(_travelButton, Required);
    QUARN_FIELD(_travelDurationText, Required);
    QUARN_FIELD(_freeTravelButton, Required);
    QUARN_FIELD(_travelLabel);
    QUARN_FIELD(_freeTravelLabel);
    QUARN_FIELD(_travelIcon);
    QUARN_FIELD(_freeTravelIcon);
    QUARN_FIELD(_travelSprite);
    QUARN_FIELD(_playHereSprite);
    QUARN_FIELD(_loadingView, Required);
    QUARN_FIELD(_selectCrewView, Required);
    QUARN_FIELD(_dialogView, Required);
    QUARN_FIELD(_ticketsInventoryRoot);
    QUARN_FIELD(_inventoryText);
    QUARN_FIELD(_notEnoughCurrencySystem);
}

// Takes null as well: the cost is then cleared and the state becomes None. Nothing is drawn here,
// so a change shows only after UpdateVisuals.
void ChallengeCostWidget::Initialize(ChallengePtr challengeInstance) {
    _challengeInstance = std::move(challengeInstance);
    _participationCost = _challengeInstance ? _challengeInstance->ParticipationCost : nullptr;
    _state =
        _challengeInstance ? AppManagers::Challenges().Access.GetAccessState(*_challengeInstance) : AccessState::None;
}

void ChallengeCostWidget::UpdateVisuals() {
    if (!_challengeInstance) return GetNode()->SetActive(false);
    // Access can have changed since Initialize, through a purchase or the passing of time, so the
    // state is not taken from the field.
    _state = AppManagers::Challenges().Access.GetAccessState(*_challengeInstance);
    if (_challengeInstance->Default || _state == AccessState::NotAvailable || _state == AccessState::None) {
        return GetNode()->SetActive(false);
    }
    UpdateButtons();
    const bool tickets = _participationCost && _participationCost->Cost &&
                         _participationCost->Cost->CurrencyType == CurrencyType::Tickets;
    if (!_ticketsInventoryRoot) return;
    // Relies on UpdateButtons having run just before: the ticket count belongs beside the price,
    // so it follows the purchase button's own active flag.
    _ticketsInventoryRoot->SetActive(tickets && _purchaseButton->GetNode()->ActiveSelf());
    if (tickets && _inventoryText) {
        _inventoryText->SetText(
            AppManagers::Localization().FormatNumber(CurrentProfile().Wallet().GetCurrency(CurrencyType::Tickets)));
    }
}

void ChallengeCostWidget::UnbindButtons() {
    for (QUARNButton* button : {_purchaseButton.Get(), _travelButton.Get(), _freeTravelButton.Get()}) {
        if (button) button->OnClick.RemoveListeners(this);
    }
}

void ChallengeCostWidget::UpdateButtons() {
    // An earlier redraw may have hidden the whole node, so it is switched on before the cases
    // decide. From here each case turns on just what it needs, which is why the buttons all start
    // inactive.
    GetNode()->SetActive(true);
    _purchaseButton->GetNode()->SetActive(false);
    _travelButton->GetNode()->SetActive(false);
    _freeTravelButton->GetNode()->SetActive(false);
    if (_ticketsInventoryRoot) _ticketsInventoryRoot->SetActive(false);
    // The cases below add their handlers again on each redraw, so the old ones come off first.
    UnbindButtons();

    switch (_state) {
        case AccessState::FreeAccess:
            if (_challengeInstance->Default) return GetNode()->SetActive(false);
            return ShowTripButton(*_freeTravelButton, _freeTravelLabel, _freeTravelIcon);
        case AccessState::NotAvailable:
            return GetNode()->SetActive(false);
        case AccessState::TravelStarted: {
            // Rounded up, so 59.2 seconds left reads as 60, and the last fraction of a second does
            // not read as zero. The text captures this number, so it does not count down by
            // itself; a new value needs another redraw.
            const double secondsLeft = std::ceil(AppManagers::Challenges().GetTimeLeftInChallenge(*_challengeInstance));
            _travelDurationText->SetText([secondsLeft] { return UIHelper::FormatTime(secondsLeft); });
            return ShowTripButton(*_travelButton, _travelLabel, _travelIcon);
        }
        // These states share the price view and differ in the click. PurchaseAccessNotAvailable
        // keeps the button enabled, because its click is what opens the screen for the missing
        // currency.
        case AccessState::PurchaseAccessAvailable:
        case AccessState::PurchaseAccessNotAvailable:
        case AccessState::Disabled: {
            _purchaseButton->GetNode()->SetActive(true);
            const std::shared_ptr<Currency> fee = _participationCost ? _participationCost->Cost : nullptr;
            if (fee) _travelPriceDisplay->SetPrice(*fee, false);
            const float hours = _participationCost ? _participationCost->Duration : 0.0f;
            _travelPurchaseText->SetText([hours] {
                LocalizationManager& texts = AppManagers::Localization();
                // Whole hours are printed as an integer, so 2.0 gives 2, while 1.5 goes through
                // the localized number format. Missing cost data counts as 0 hours.
                if (hours == std::floor(hours)) return texts.FormatString(UnlockForFormatkey, static_cast<int>(hours));
                return texts.FormatString(UnlockForFormatkey, texts.FormatNumber(static_cast<double>(hours)));
            });
            _purchaseButton->OnClick.AddListener(this, &ChallengeCostWidget::HandleTryPurchaseAccess);
            // A player who does not meet the challenge's access rules sees its price, but cannot pay it.
            _purchaseButton->SetIsDisabled(_state == AccessState::Disabled);
            return;
        }
        default:
            UILog().Error("Unknown Challenge Access State!");
            return;
    }
}

// The trip to the city the player is in takes no time, and it is what makes the runs there count.
void ChallengeCostWidget::ShowTripButton(QUARNButton& button, RichTextLocalized* label, Image* icon) {
    // Both the free and the paid trip come through here. Being in the target city changes the
    // label and the icon but not the handler, so the click still goes through HandleTryToTravel.
    const bool here = ThemeSystem::Instance().IsInCity(TargetCity(*_challengeInstance));
    button.GetNode()->SetActive(true);
    button.OnClick.AddListener(this, &ChallengeCostWidget::HandleTryToTravel);
    if (label) label->SetKey(here ? PlayHereKey : TravelKey);
    if (icon) icon->SetSprite(here ? _playHereSprite.Get() : _travelSprite.Get());
}

void ChallengeCostWidget::HandleTryPurchaseAccess() {
    if (!_challengeInstance || !_participationCost || !_participationCost->Cost) return;
    const Currency fee = *_participationCost->Cost;
    // The wallet may have changed since the buttons were drawn.
    _state = AppManagers::Challenges().Access.GetAccessState(*_challengeInstance);
    if (_state == AccessState::Disabled) return;
    if (_state == AccessState::PurchaseAccessNotAvailable) {
        if (!_notEnoughCurrencySystem) return;
        // With a fee of 50 and 30 in the wallet, 20 is asked for.
        const int missing = fee.Value - CurrentProfile().Wallet().GetCurrency(fee.CurrencyType);
        // The system is captured on its own, so its screen is dismissed even if this widget has
        // gone by then. The outcome passed in is ignored, as the redraw reads the state afresh.
        _notEnoughCurrencySystem->Show(fee.CurrencyType, missing,
                                       [self = Ref(this), system = _notEnoughCurrencySystem](bool) {
                                           system->Dismiss(true);
                                           if (self) self->UpdateVisuals();
                                       });
        return;
    }
    // Free access records no purchase, yet the redraw below still happens.
    if (!_participationCost->IsFreeAccess()) {
        AppManagers::Challenges().PurchaseChallengeAccess(*_challengeInstance, fee, _participationCost->Duration);
    }
    UpdateVisuals();
}

ChallengeCostWidget::Trip ChallengeCostWidget::MakeTrip() const {
    return {_challengeInstance, _participationCost, _loadingView, _dialogView};
}

void ChallengeCostWidget::HandleTryToTravel() {
    if (!_challengeInstance) return;
    const std::shared_ptr<ChallengeRequirements>& requirements = _challengeInstance->Requirements;
    // With no required items the trip starts at once. Otherwise it waits in the crew screen's
    // state and starts when that screen calls HandleTravel.
    if (!requirements || !requirements->HasRequiredItems()) return Travel(MakeTrip());
    auto crew = std::make_shared<SelectCrewStateInfo>();
    crew->Characters = requirements->GetRequiredCharacters();
    crew->Boards = requirements->GetRequiredHoverboards();
    // Captures a Trip by value and not this widget, which may be destroyed while the crew screen
    // is open.
    crew->HandleTravel = [trip = MakeTrip()] { Travel(trip); };
    crew->ChallengeRequirements = requirements;
    crew->ChallengeId = _challengeInstance->ChallengeID;
    crew->UIData = AppManagers::Challenges().GetChallengeUIData(_challengeInstance->ChallengeID);
    _selectCrewView->NavigateToHere(std::move(crew), true);
}

std::string ChallengeCostWidget::TargetCity(const ChallengeInstanceData& challenge) {
    return challenge.TargetCity == ChallengeInstanceData::DefaultCity ? ThemeSystem::GetFeaturedOrBuiltInCityID()
                                                                      : challenge.TargetCity;
}

void ChallengeCostWidget::Travel(const Trip& trip) {
    const std::string target = TargetCity(*trip.Challenge);
    // Without a city or a loading view no navigation starts, and neither of the callbacks below is
    // set up.
    if (target.empty() || !trip.LoadingView) return;
    auto traveling = std::make_shared<TravelingStateInfo>();
    traveling->TargetCityID = target;
    traveling->TargetChallenge = trip.Challenge;
    traveling->OnLoadCitySuccess = [trip] { HandleLoadCitySuccess(trip); };
    traveling->OnLoadCityFailure = [trip] { HandleLoadCityFailure(trip); };
    Ref(trip.LoadingView)->NavigateToHere(std::move(traveling), true);
}

void ChallengeCostWidget::HandleLoadCitySuccess(const Trip& trip) {
    // The challenge becomes current only once its city has loaded, so a failed load leaves the
    // current one alone. Pending transactions are likewise reset on this path only; the failure
    // path refunds instead.
    AppManagers::Challenges().SetCurrentChallenge(trip.Challenge);
    trip.Challenge->ResetPendingTransactions();
}

void ChallengeCostWidget::HandleLoadCityFailure(const Trip& trip) {
    // Only a real fee is given back: a trip with no cost data or with free access skips the
    // refund. This stands before the dialog check so that a missing dialog view does not also lose
    // the refund.
    if (trip.Fee && trip.Fee->Cost && !trip.Fee->IsFreeAccess()) {
        AppManagers::Challenges().RefundAccessTransaction(*trip.Challenge, *trip.Fee->Cost);
    }
    if (!trip.DialogView) return;
    LocalizationManager& texts = AppManagers::Localization();
    Ref(trip.DialogView)
        ->NavigateToHere(UIDialogWindowStateInfo::AsMessage(
            texts.GetString(TravelErrorHeadlineKey),
            texts.FormatString(TravelErrorMessageKey, LocalizationHelper::GetCityName(ThemeSystem::GetBuiltInCityId())),
            UIDialogWindowHelper::DefaultOKText(), false, UIDialogWindowResult::Positive));
}

void ChallengeCostWidget::OnDestroy() { UnbindButtons(); }

}  // namespace Quarn::Corvane
