/*
 * Turns rewards that were already granted into reward screens. Each reward is matched to a view,
 * wrapped in a navigation context with its own `RewardSliceStateInfo`, and appended to the
 * system's one queue. The queue makes itself the close callback of the screens it takes in, so
 * closing one opens the next, until the run ends in a follow-up view or in the listeners of
 * `OnLastRewardShown`. `ShowRewardView` bypasses the queue and opens its screen directly.
 * Listeners are copied when the rewards are handed in, so a callback has to be added before that.
 */
#include "ui/items/rewards/reward_view_system.h"

#include "app/app_managers.h"
#include "content/data/product_data.h"
#include "content/data/reward_data.h"
#include "engine/reflection/describe.h"
#include "meta/economy/economy_screens.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"

namespace Quarn::Corvane {
namespace {

NavigationContextPtr NewContext(ViewConfig* view) {
    auto context = std::make_shared<NavigationContext>(view);
    context->ApplyDefaults();
    return context;
}

// The screen works on a clone, so changes to its reward and to the caller's stay apart. The next
// view and the close callback are left empty here: the queue or `ShowRewardView` fills in what it
// needs.
NavigationContextPtr GetViewContext(const RewardItemData& reward, ViewConfig* view,
                                    const RewardViewSystem::AdditionalState& additionalStateInfo) {
    const auto state = std::make_shared<RewardSliceStateInfo>();
    state->RewardData = reward.Clone();
    auto context = NewContext(view);
    context->Set(state);
    if (additionalStateInfo) context->Set(additionalStateInfo);
    return context;
}

/// Later changes of the event's listeners do not reach the result.
/// A currency reward of no amount, as when the clock moved between the offer and the claim, is not shown.
bool IsShown(const RewardPtr& reward) { return reward && (reward->Type != RewardType::Currency || reward->Value > 0); }

std::function<void()> PresentListeners(const Event<>& event) {
    return [event] { event.Raise(); };
}

/// The first screen of a run waits for a later frame, so that its caller can finish, and go back, first.
void Open(NavigationContextPtr context, bool isFirstView) {
    // A navigation that is already running also makes the context wait instead of being started on
    // top of it.
    if (isFirstView || Navigator().IsNavigating()) {
        Navigator().QueueNavigation(std::move(context), true);
    } else {
        Navigator().NavigateTo(std::move(context));
    }
}

// Adds a listener that removes itself when it is called. The caller must hand in its rewards after
// this returns, because the run copies the listeners at that point.
RewardViewSystem& CallingBackOnce(const Delegate<>& callback) {
    RewardViewSystem& system = *Ref(SystemProvider::GetSystem<RewardViewSystem>());
    if (!callback) return system;
    const auto untilCalled = std::make_shared<Scope>();
    system.OnLastRewardShown.AddListener(untilCalled.get(), [untilCalled, callback] {
        // Disconnected before the call: a callback that shows further rewards would otherwise be
        // copied into that run too, and be called a second time.
        untilCalled->Reset();
        callback();
    });
    return system;
}

}  // namespace

void EconomyScreens::ShowRewards(const RewardList& rewards, RewardPlacement placement, Delegate<> onLastRewardShown) {
    // Without the system no screen can open, so the caller is answered at once instead of being
    // left waiting.
    if (!SystemProvider::GetSystem<RewardViewSystem>()) return onLastRewardShown();
    CallingBackOnce(onLastRewardShown).ShowMultipleRewardViews(rewards, placement);
}

void EconomyScreens::ShowProductRewards(const ProductPtr& product, RewardPlacement placement, RewardOrigin origin,
                                        Delegate<> onLastRewardShown) {
    if (product->Items.empty()) return onLastRewardShown();
    CallingBackOnce(onLastRewardShown).ShowRewardViewForProduct(*product, placement, nullptr, origin);
}

QUARN_DESCRIBE_VALUE(RewardViewPair) {
    QUARN_FIELD(_rewardType);
    QUARN_FIELD(_viewConfig, Required);
}

QUARN_DESCRIBE_VALUE(RewardViewRule) {
    QUARN_FIELD(_rewardType);
    QUARN_FIELD(_placement);
    QUARN_FIELD(_viewConfig, Required);
}

void RewardViewQueue::QueueView(NavigationContextPtr navigationContext, ViewConfig* viewAfterQueue) {
    if (!_displayedContext) _viewAfterQueue = viewAfterQueue;
    // This links the screens to each other, and replaces a close callback that the state already
    // had.
    navigationContext->Get<RewardSliceStateInfo>()->CloseCallback = Delegate<>(this, &RewardViewQueue::GoThroughQueue);
    _queue.push_back(std::move(navigationContext));
}

// Example: a character screen is open and the next reward uses the same view. It is among the last
// two visited screens, so the new one stays queued until closing the open one calls
// `GoThroughQueue`.
bool RewardViewQueue::IsNextViewBlocked() const {
    // The check for an empty queue also protects the access to its front below.
    if (!_displayedContext || _queue.empty()) return false;
    if (Navigator().IsNavigating() || Navigator().HasNavigationQueued()) return true;
    // Also from below its details: the open screen's slices would be reused, and never learn of the new reward.
    return std::ranges::count(Navigator().GetLastVisitedScreens(2), _queue.front()->ViewConfig()) > 0;
}

void RewardViewQueue::GoThroughQueue() {
    // Read before `_displayedContext` is replaced, since both branches need to know whether a
    // screen of this run was open.
    const bool isFirstView = !_displayedContext;
    if (!_queue.empty()) {
        _displayedContext = std::move(_queue.front());
        _queue.pop_front();
        Open(_displayedContext, isFirstView);
        return;
    }
    // Cleared first, since what follows may begin another run.
    _displayedContext = nullptr;
    // Both are taken out, even though at most one is used, so that neither is left over for the
    // next run. A view after the queue wins over the callback.
    const Ref<ViewConfig> viewAfterQueue = std::exchange(_viewAfterQueue, nullptr);
    const std::function<void()> callback = std::exchange(_queueEndedCallback, nullptr);
    if (viewAfterQueue) {
        Open(NewContext(viewAfterQueue), isFirstView);
    } else if (callback) {
        callback();
    }
}

QUARN_DESCRIBE(RewardViewSystem) {
    QUARN_FIELD(_defaultViews);
    QUARN_FIELD(_customViewRules);
}

// A rule for the exact placement goes before the default of the type, and within each list the
// first match wins.
ViewConfig* RewardViewSystem::GetRewardView(RewardType rewardType, RewardPlacement placement) const {
    for (const RewardViewRule& rule : _customViewRules) {
        if (rule.ShouldUseView(rewardType, placement)) return rule.View();
    }
    for (const RewardViewPair& pair : _defaultViews) {
        if (pair.ShouldUseView(rewardType)) return pair.View();
    }
    return nullptr;
}

void RewardViewSystem::ShowMultipleRewardViews(const RewardList& rewards, RewardPlacement placement,
                                               ViewConfig* nextView, const AdditionalState& additionalStateInfo) {
    // A copy, because it grows during the loop: crew multipliers are appended to it. With two
    // rewards, the first of which brings a multiplier, the screens are reward one, reward two,
    // multiplier.
    RewardList pending = rewards;
    for (size_t i = 0; i < pending.size(); ++i) {
        // Held by its own pointer, since an element of `pending` may move when the list grows.
        const RewardPtr reward = pending[i];
        ViewConfig* view = IsShown(reward) ? GetRewardView(reward->Type, placement) : nullptr;
        // A skipped reward does not get as far as adding its crew multipliers either.
        if (!view) continue;
        _currentQueue.QueueView(GetViewContext(*reward, view, additionalStateInfo), nextView);
        AppManagers::ScoreMultiplier().AddCrewMultipliersFromItem(*reward, pending);
    }
    // Set before the queue starts, which may end at once: if no reward had a screen and no run is
    // open, the next call goes straight to this callback.
    _currentQueue.SetQueueEndedCallback(PresentListeners(OnLastRewardShown));
    if (!_currentQueue.IsNextViewBlocked()) _currentQueue.GoThroughQueue();
}

void RewardViewSystem::QueueRewardView(const RewardPtr& reward, RewardPlacement placement, ViewConfig* nextView,
                                       const AdditionalState& additionalStateInfo) {
    ShowMultipleRewardViews({reward}, placement, nextView, additionalStateInfo);
}

void RewardViewSystem::ShowRewardViewForProduct(const ProductData& product, RewardPlacement placement,
                                                ViewConfig* nextView, RewardOrigin origin) {
    if (product.ProductType == ProductType::Bundle) {
        ShowMultipleRewardViews(product.Items, placement, nextView);
    } else if (!product.Items.empty()) {
        // Cloned before the origin is written, so that the product's own data stays as it is. The
        // items of a bundle keep the origin they carry.
        const RewardPtr item = product.Items.front()->Clone();
        item->RewardOrigin = origin;
        QueueRewardView(item, placement, nextView);
    }
}

NavigationContextPtr RewardViewSystem::ShowRewardView(const RewardPtr& reward, RewardPlacement placement,
                                                      ViewConfig* nextView,
                                                      const AdditionalState& additionalStateInfo) {
    ViewConfig* view = IsShown(reward) ? GetRewardView(reward->Type, placement) : nullptr;
    if (!view) return nullptr;
    auto context = GetViewContext(*reward, view, additionalStateInfo);
    const auto state = context->Get<RewardSliceStateInfo>();
    state->NextView = nextView;
    // One screen is a whole run here, so its closing is what the listeners wait for.
    state->CloseCallback = PresentListeners(OnLastRewardShown);
    Open(context, false);
    return context;
}

// The box is described by a new reward with a value of 1, and the extra state tells the loot-box
// screen to go on with the boxes behind it.
NavigationContextPtr RewardViewSystem::ShowQueuedLootboxRewardView(const std::string& lootboxId, RewardOrigin origin,
                                                                   RewardPlacement placement, ViewConfig* nextView) {
    return ShowRewardView(std::make_shared<RewardItemData>(RewardType::LootBox, lootboxId, 1, origin), placement,
                          nextView, std::make_shared<OpenLootboxStateInfo>());
}

}  // namespace Quarn::Corvane
