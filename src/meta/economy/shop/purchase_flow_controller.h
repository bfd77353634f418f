#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/ref.h"
#include "meta/economy/reward_origin.h"
#include "meta/economy/shop/purchase_result.h"
#include "ui/framework/widgets/busy_guard.h"

namespace Quarn::Corvane {

/// What a buy button does: blocks the screen, buys, and shows the outcome. A screen holds one as a member and forwards
/// its update and its destruction. No callback is called once the controller has gone.
class PurchaseFlowController : public Tracked {
public:
    using Callback = std::function<void()>;

    /// For a price in game currency all but the reward views is over when this returns. The origin only chooses how
    /// those look. A second purchase during the first fails at once.
    void DoPurchase(ProductPtr productData, Callback onPurchaseSucceeded = {}, Callback onPurchaseFailed = {},
                    RewardOrigin origin = RewardOrigin::Default,
                    RewardPlacement rewardPlacement = RewardPlacement::Store, bool showRewardViewAfterPurchase = true);
    void Update();
    void OnDestroy();
    /// Whether the busy layer and the blocker are held: until the outcome, or at most `ThinkingOverlayTimeout`.
    bool IsBlocking() const { return _thinking.IsHeld(); }

    void ShowOverlay();
    void HideOverlay();
    void UpdateOverlay(bool isThinking) { isThinking ? ShowOverlay() : HideOverlay(); }

    /// Whether closing the not-enough-currency screen resumes a run that it paused.
    bool ShouldUnpauseAfterFlow = true;

private:
    static constexpr float ThinkingOverlayTimeout = 60.0f;  ///< Seconds.

    void EndPurchaseFlow(const PurchaseEventData& result, const Callback& onSucceeded, const Callback& onFailed);
    void ShowSuccess(const ProductPtr& product, const Callback& onSucceeded);
    void ShowFailure(const PurchaseEventData& result);

    RewardPlacement _rewardPlacement = RewardPlacement::Store;
    RewardOrigin _rewardOrigin = RewardOrigin::Default;
    bool _showRewardViewAfterPurchase = true;
    bool _purchaseInProgress = false;
    BusyGuard _thinking;  ///< The busy layer and the blocker, while a purchase runs.
    float _thinkingOverlayTimer = 0.0f;
    /// The header and text of the failure banner of the last try, which the next try's outcome replaces.
    std::optional<std::pair<std::string, std::string>> _shownWarning;
};

}  // namespace Quarn::Corvane
