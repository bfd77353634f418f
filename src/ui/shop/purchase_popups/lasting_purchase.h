#pragma once

#include "meta/economy/shop/purchase_flow_controller.h"

namespace Quarn::Corvane {

class ViewConfig;

/// A purchase whose callbacks must still come after the reward views, which replace the screen that started it. The
/// flow keeps itself alive until it has ended, so the callbacks must capture shared records, not the screen.
void DoLastingPurchase(ProductPtr product, PurchaseFlowController::Callback onSucceeded,
                       PurchaseFlowController::Callback onFailed = {}, RewardOrigin origin = RewardOrigin::Default,
                       RewardPlacement placement = RewardPlacement::Store, bool showRewardView = true,
                       bool unpauseAfterFlow = true);

/// Closes the view once the reward views that are about to show have all been seen, if the player is back on it.
void CloseAfterRewardViews(ViewConfig* view);

}  // namespace Quarn::Corvane
