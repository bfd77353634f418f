/*
 * Takes a buy button's press through to its visible outcome. `DoPurchase` remembers how the
 * rewards should look, blocks the screen and hands the product to `ShopManager`, whose answer
 * arrives in `EndPurchaseFlow` and leads either to the reward views or to a message. The
 * in-progress flag and the overlay are separate states: the overlay can time out in `Update`,
 * while the flag is cleared by the outcome alone.
 */
#include "meta/economy/shop/purchase_flow_controller.h"

#include "analytics/crashlytics.h"
#include "content/data/product_data.h"
#include "engine/core/time.h"
#include "foundation/diagnostics/logging.h"
#include "localization/localization_helper.h"
#include "meta/economy/economy_screens.h"
#include "meta/economy/shop/shop_manager.h"

namespace Quarn::Corvane {
namespace {

std::string IdOf(const ProductPtr& product) { return product ? product->Id : ""; }
std::string Localized(std::string_view key) { return AppManagers::Localization().GetString(key); }

}  // namespace

void PurchaseFlowController::DoPurchase(ProductPtr productData, Callback onPurchaseSucceeded, Callback onPurchaseFailed,
                                        RewardOrigin origin, RewardPlacement rewardPlacement,
                                        bool showRewardViewAfterPurchase) {
    // Tests the flag and not the overlay, so a second purchase is refused even after the overlay
    // has timed out with the first still open.
    if (_purchaseInProgress) {
        AppLegacyLoggers::Instance().Meta.WarningFormat(
            " Attempt to purchase product {0} when there is another purchase in progress", IdOf(productData));
        if (onPurchaseFailed) onPurchaseFailed();
        return;
    }
    // A banner of the last try would stand beside this one's outcome, as a failure beside a pending payment.
    if (auto shown = std::exchange(_shownWarning, std::nullopt)) {
        EconomyScreens::WithdrawWarning(std::move(shown->first), std::move(shown->second));
    }
    _rewardPlacement = rewardPlacement;
    _rewardOrigin = origin;
    _showRewardViewAfterPurchase = showRewardViewAfterPurchase;
    // Must be set before the call to the shop. A purchase with game currency can end inside that
    // call, and setting the flag afterwards would leave it on for good.
    _purchaseInProgress = true;
    ShowOverlay();
    // The callbacks are captured by copy, because a store payment can answer long after this
    // method has returned. Binding to `this` drops the answer if the controller is gone by then.
    const Delegate<PurchaseEventData> onOutcome(this, [=, this](const PurchaseEventData& result) {
        EndPurchaseFlow(result, onPurchaseSucceeded, onPurchaseFailed);
    });
    AppManagers::Shop().TryPurchaseProduct(productData, onOutcome);
}

void PurchaseFlowController::Update() {
    if (!_thinking.IsHeld()) return;
    // Unscaled time keeps the timeout running while the game's time is slowed or stopped.
    _thinkingOverlayTimer += Time::UnscaledDeltaTime();
    // Gives the player the screen back but does not cancel the purchase, whose outcome is still
    // handled when it comes.
    if (_thinkingOverlayTimer > ThinkingOverlayTimeout) HideOverlay();
}

void PurchaseFlowController::OnDestroy() { HideOverlay(); }

// The overlay and the blocker count their holders, so each of these acts only on a change.
void PurchaseFlowController::ShowOverlay() {
    // Restarts the timeout even if the overlay is already up, so a repeated call extends it.
    _thinkingOverlayTimer = 0.0f;
    if (!_thinking.IsHeld()) _thinking = BusyGuard::LayerAndInput();
}

void PurchaseFlowController::HideOverlay() { _thinking.Release(); }

void PurchaseFlowController::EndPurchaseFlow(const PurchaseEventData& result, const Callback& onSucceeded,
                                             const Callback& onFailed) {
    // The flag and the overlay are cleared before anything is shown or called, so a callback can
    // start the next purchase at once.
    _purchaseInProgress = false;
    HideOverlay();
    if (result.Status == PurchaseStatus::Success) return ShowSuccess(result.Product, onSucceeded);
    // Every status other than success ends here, including a deferred payment, so `onFailed` also
    // runs for a purchase that may still be granted later.
    ShowFailure(result);
    if (onFailed) onFailed();
}

void PurchaseFlowController::ShowSuccess(const ProductPtr& product, const Callback& onSucceeded) {
    const Delegate<> conclude(this, [onSucceeded] {
        if (onSucceeded) onSucceeded();
    });
    if (!_showRewardViewAfterPurchase) return conclude();

    // A product without a cost counts as bought with game currency. The price decides the origin
    // only if the caller left it at `Default`; any other origin is used as given.
    const bool costsMoney = product->Cost && product->Cost->CurrencyType == CurrencyType::IAP;
    const RewardOrigin byPrice = costsMoney ? RewardOrigin::RealCurrencyPurchase : RewardOrigin::IngameCurrencyPurchase;
    EconomyScreens::ShowProductRewards(product, _rewardPlacement,
                                       _rewardOrigin == RewardOrigin::Default ? byPrice : _rewardOrigin, conclude);
}

void PurchaseFlowController::ShowFailure(const PurchaseEventData& result) {
    if (result.Status == PurchaseStatus::Deferred) {
        // A pending payment is not an error, so it returns before the log entry below.
        return EconomyScreens::ShowMessage(Localized("ui.deferrediap.report_title_google"),
                                           Localized("ui.deferrediap.report_body_google"));
    }
    FirebaseCrashlyticsWrapper::Log(fmt::format("[PurchaseFlowController] Error purchasing a product: {}. Status: {}",
                                                IdOf(result.Product), result.Status));
    if (result.Status == PurchaseStatus::InsufficientFunds) {
        EconomyScreens::ShowNotEnoughCurrency(result.MissingCurrency, result.Product, ShouldUnpauseAfterFlow);
    } else if (result.Status == PurchaseStatus::Error && result.Error != PurchaseError::UserCancelled) {
        // The player who cancelled knows; a banner would tell them that something went wrong.
        const PurchaseError& error = result.Error;
        // The texts are kept because withdrawing the banner in `DoPurchase` takes the same header
        // and text again. The code at the end, such as "Code: 2001", tells apart failures that
        // share one description.
        _shownWarning.emplace(Localized(error.HeaderLocalizationKey),
                              Localized(error.DescriptionLocalizationKey) + " " + error.GetInternalCodeFormatted());
        EconomyScreens::ShowWarning(_shownWarning->first, _shownWarning->second);
    }
}

}  // namespace Quarn::Corvane
