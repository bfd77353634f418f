/*
 * Runs purchases and delayed closings that may outlive the screen that asked for them. Shared
 * pointers held by callbacks and by a frame loop keep the needed objects alive in place of an
 * owner.
 */
#include "ui/shop/purchase_popups/lasting_purchase.h"

#include "engine/core/task.h"
#include "engine/core/wait.h"
#include "foundation/systems/system_provider.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/items/rewards/reward_view_system.h"

namespace Quarn::Corvane {
namespace {

/// No screen forwards its frames to a lasting flow, so it gets them here: its busy layer lets go at the flow's timeout
/// even when the store never answers.
Task<> UpdateWhileBlocking(std::shared_ptr<PurchaseFlowController> flow) {
    // The parameter is a shared pointer by value, so the coroutine itself keeps the flow alive
    // across frames.
    while (flow->IsBlocking()) {
        co_await NextFrame();
        flow->Update();
    }
}

}  // namespace

void DoLastingPurchase(ProductPtr product, PurchaseFlowController::Callback onSucceeded,
                       PurchaseFlowController::Callback onFailed, RewardOrigin origin, RewardPlacement placement,
                       bool showRewardView, bool unpauseAfterFlow) {
    auto flow = std::make_shared<PurchaseFlowController>();
    flow->ShouldUnpauseAfterFlow = unpauseAfterFlow;
    // Each callback captures the flow, so it lives at least as long as they are held.
    flow->DoPurchase(
        std::move(product),
        [flow, onSucceeded] {
            if (onSucceeded) onSucceeded();
        },
        [flow, onFailed] {
            if (onFailed) onFailed();
        },
        origin, placement, showRewardView);
    if (flow->IsBlocking()) UpdateWhileBlocking(flow);
}

void CloseAfterRewardViews(ViewConfig* view) {
    auto* rewards = SystemProvider::GetSystem<RewardViewSystem>();
    if (!rewards || !view) return;
    // The listener owns the scope of its own subscription. It stays subscribed until its first
    // call, where Reset removes it, so one request closes at most once.
    const auto untilCalled = std::make_shared<Scope>();
    rewards->OnLastRewardShown.AddListener(untilCalled.get(), [untilCalled, target = Ref<ViewConfig>(view)] {
        untilCalled->Reset();
        if (target && Navigator().CurrentView() == target.Get()) Navigator().GoBack();
    });
}

}  // namespace Quarn::Corvane
