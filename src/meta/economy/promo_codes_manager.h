#pragma once

#include <optional>
#include <string>

#include "app/app_managers.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "meta/economy/economy_types.h"

namespace Quarn::Corvane {

QUARN_ENUM(PromoCodeResultCode, Success = 0, AlreadyRedeemed = 1, BadRequest = 2, NonSupported = 3, Expired = 4,
           NotFound = 5, Unknown = 100);

struct PromoCodeRedeemResult {
    /// Both take an HTTP status.
    static PromoCodeRedeemResult AsFailure(int status) { return {{}, ToCode(status)}; }
    static PromoCodeResultCode ToCode(int status);

    /// Why it failed, in the player's language.
    std::string GetMessage() const;

    RewardList Attachments;
    PromoCodeResultCode Result = PromoCodeResultCode::Success;
};

/// Redeems the promo code of the link through which the player came.
class PromoCodesManager : public Tracked {
public:
    static constexpr const char* RedeemCodeAttributionKey = "corvane_promo_code";

    void Initialize();

    bool HasPendingRedeems() const { return !_pendingCode.empty(); }
    /// Whether a result waits to be shown.
    bool HasPendingClaims() const { return _pendingToClaim.has_value(); }
    const std::optional<PromoCodeRedeemResult>& PendingToClaim() const { return _pendingToClaim; }
    void ClearPendingClaims() { _pendingToClaim.reset(); }

    /// The start-up awaits this. A code that arrives afterwards is redeemed and shown at once.
    Task<> RedeemAllPending();
    /// The server gives a code's rewards only once, so they are granted as soon as it answers.
    Task<PromoCodeRedeemResult> Redeem(std::string code);
    /// Shows the waiting result: its rewards, or why it failed.
    void ConsumePending();

    Event<std::string> CodeRedeemed;

private:
    void OnAttributionReceived();
    Task<> LazyClaim();

    Log _log{LogChannels::Engine("PromoCodesManager", LogLevel::Error | LogLevel::Warning | LogLevel::Info)};
    std::string _pendingCode;
    std::optional<PromoCodeRedeemResult> _pendingToClaim;
    bool _isLazyClaiming = false;
};

}  // namespace Quarn::Corvane
