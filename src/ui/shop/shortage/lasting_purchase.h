#pragma once

#include "meta/economy/shop/purchase_flow_controller.h"

namespace Quarn::Corvane {

/// A purchase whose callbacks must still come after the reward views, which replace the screen that started it. The
/// flow keeps itself alive until it has ended, so the callbacks must capture shared records, not the screen.
inline void DoLastingPurchase(ProductPtr product, PurchaseFlowController::Callback onSucceeded,
                              PurchaseFlowController::Callback onFailed = {},
                              RewardOrigin origin = RewardOrigin::Default,
                              RewardPlacement placement = RewardPlacement::Store, bool showRewardView = true,
                              bool unpauseAfterFlow = true) {
    auto flow = std::make_shared<PurchaseFlowController>();
    flow->ShouldUnpauseAfterFlow = unpauseAfterFlow;
    flow->DoPurchase(
        std::move(product),
        [flow, onSucceeded] {
            if (onSucceeded) onSucceeded();
        },
        [flow, onFailed] {
            if (onFailed) onFailed();
        },
        origin, placement, showRewardView);
}

}  // namespace Quarn::Corvane
