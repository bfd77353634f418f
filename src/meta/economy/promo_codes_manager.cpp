/*
 * Takes a promo code from the attribution data, redeems it with the server, grants the rewards and
 * keeps the outcome until it can be shown. A code waits in `_pendingCode`, its result in
 * `_pendingToClaim`. `RedeemAllPending` moves from the first to the second without showing
 * anything; `ConsumePending` shows the result. Once `RedeemAllPending` has run to its end, a newly
 * received attribution goes through both steps by way of `LazyClaim`.
 */
#include "meta/economy/promo_codes_manager.h"

#include "analytics/attribution/app_user_attribution.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "localization/localization_manager.h"
#include "meta/economy/economy_screens.h"
#include "meta/economy/rewards_manager.h"
#include "online/services/promo_code_service.h"
#include "ui/framework/widgets/busy_guard.h"

namespace Quarn::Corvane {

PromoCodeResultCode PromoCodeRedeemResult::ToCode(int status) {
    switch (status) {
        case InternalHttpStatusCode::BAD_REQUEST:
            return PromoCodeResultCode::BadRequest;
        case InternalHttpStatusCode::UNSUPPORTED_VERSION:
            return PromoCodeResultCode::NonSupported;
        case InternalHttpStatusCode::NOT_FOUND:
            return PromoCodeResultCode::NotFound;
        case InternalHttpStatusCode::CONFLICT:
            return PromoCodeResultCode::AlreadyRedeemed;
        case InternalHttpStatusCode::TOO_MANY_REQUESTS:
            return PromoCodeResultCode::Expired;
        default:
            return PromoCodeResultCode::Unknown;
    }
}

std::string PromoCodeRedeemResult::GetMessage() const {
    const auto text = [](const char* field) {
        return AppManagers::Localization().GetString("ui", "promoCodes", field);
    };
    switch (Result) {
        case PromoCodeResultCode::AlreadyRedeemed:
            return text("error_409");
        case PromoCodeResultCode::BadRequest:
            return text("invalidPlatform");
        case PromoCodeResultCode::NonSupported:
            return text("error_generic_alt");
        case PromoCodeResultCode::Expired:
            return text("expired");
        case PromoCodeResultCode::NotFound:
        case PromoCodeResultCode::Unknown:
            return text("error_generic");
        // Success ends up here, since it has no failure to explain.
        default:
            return {};
    }
}

PromoCodesManager& AppManagers::PromoCodes() { return AppManager<PromoCodesManager>(); }

void PromoCodesManager::Initialize() {
    // Without this registration no code reaches `_pendingCode`.
    AppCore::UserAttribution().RegisterToAttributionReceived({this, &PromoCodesManager::OnAttributionReceived});
}

void PromoCodesManager::OnAttributionReceived() {
    std::string code;
    if (AppCore::UserAttribution().TryGetAttribution(RedeemCodeAttributionKey, code)) _pendingCode = std::move(code);
    // Asks for a pending code, not whether this attribution brought one, so a code left over from
    // earlier is redeemed now as well.
    if (_isLazyClaiming && HasPendingRedeems()) LazyClaim();
}

// The code is taken by value so that it lives in the coroutine's own frame: it is needed again
// after the await, when the caller's string may have changed.
Task<PromoCodeRedeemResult> PromoCodesManager::Redeem(std::string code) {
    const auto response = co_await AppServices::Instance().PromoCodes().RedeemPromoCode(code);
    if (!response->IsSuccess) {
        _log.ErrorFormat(" Error redeeming the code. - Status Code: {} - Error: {}", response->StatusCode,
                         response->RawResponse);
        co_return PromoCodeRedeemResult::AsFailure(response->StatusCode);
    }
    // A success that carries no attachments is reported as `BadRequest`, so the player sees a
    // failure and not an empty reward screen.
    if (!response->Attachments) co_return PromoCodeRedeemResult::AsFailure(InternalHttpStatusCode::BAD_REQUEST);

    RewardList rewards = RewardsManager::KeepGrantable(*response->Attachments, RewardOrigin::Promocodes);
    // One reward that this build does not know must not cost the player the others.
    for (const RewardPtr& reward : rewards) {
        Guarded([&] { AppManagers::Rewards().AddRewardToWallet(reward, RewardOrigin::Promocodes); });
    }
    // Raised after the grants, so that listeners find the wallet already changed.
    CodeRedeemed.RaiseGuarded(code);
    co_return PromoCodeRedeemResult{std::move(rewards)};
}

Task<> PromoCodesManager::RedeemAllPending() {
    if (HasPendingRedeems()) {
        // Another attribution may replace `_pendingCode` during the await. The copy tells the two
        // apart: only the code that was sent is cleared, and a newer one stays pending. A failed
        // code is cleared too, so it is not sent again from here.
        const std::string code = _pendingCode;
        _pendingToClaim = co_await Redeem(code);
        if (_pendingCode == code) _pendingCode.clear();
    } else {
        co_await NextFrame();
    }
    _isLazyClaiming = true;
}

Task<> PromoCodesManager::LazyClaim() {
    {
        // The inner block releases the guard before `ConsumePending` opens a screen.
        const BusyGuard busy = BusyGuard::Layer();
        co_await RedeemAllPending();
    }
    ConsumePending();
}

void PromoCodesManager::ConsumePending() {
    // Taken out before anything is shown, so a second call finds nothing and does not show the
    // same result twice.
    const std::optional<PromoCodeRedeemResult> result = std::exchange(_pendingToClaim, std::nullopt);
    if (!result) return;
    if (result->Result == PromoCodeResultCode::Success) {
        EconomyScreens::ShowRewards(result->Attachments);
    } else {
        EconomyScreens::ShowMessage(AppManagers::Localization().GetString("ui.promoCodes.promoFailed"),
                                    result->GetMessage());
    }
}

}  // namespace Quarn::Corvane
