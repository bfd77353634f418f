#pragma once

#include <deque>

#include "engine/core/event.h"
#include "foundation/systems/system_provider.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/items/rewards/reward_states.h"

namespace Quarn::Corvane {

enum class RewardOrigin : int32_t;
enum class RewardType : int32_t;

/// The screen for one type of reward, wherever it is shown.
struct RewardViewPair {
    QUARN_VALUE(RewardViewPair)

    ViewConfig* View() const { return _viewConfig; }
    bool ShouldUseView(RewardType rewardType) const { return rewardType == _rewardType; }

private:
    RewardType _rewardType{};
    Ref<ViewConfig> _viewConfig;
};

/// The screen for one type of reward at one placement.
struct RewardViewRule {
    QUARN_VALUE(RewardViewRule)

    ViewConfig* View() const { return _viewConfig; }
    bool ShouldUseView(RewardType rewardType, RewardPlacement placement) const {
        return rewardType == _rewardType && placement == _placement;
    }

private:
    RewardType _rewardType{};
    RewardPlacement _placement{};
    Ref<ViewConfig> _viewConfig;
};

/// Reward screens that follow each other: closing one opens the next.
class RewardViewQueue : public Tracked {
public:
    /// The context needs a `RewardSliceStateInfo`. A run that is under way keeps its view after the queue.
    void QueueView(NavigationContextPtr navigationContext, ViewConfig* viewAfterQueue);
    /// For the end of a run that has no view after it.
    void SetQueueEndedCallback(std::function<void()> callback) { _queueEndedCallback = std::move(callback); }
    /// Opens the next screen, or ends the run.
    void GoThroughQueue();
    /// Whether the next screen could not be opened over the one that is open.
    bool IsNextViewBlocked() const;

    /// Null between runs.
    const NavigationContextPtr& DisplayedContext() const { return _displayedContext; }

private:
    std::deque<NavigationContextPtr> _queue;
    NavigationContextPtr _displayedContext;
    Ref<ViewConfig> _viewAfterQueue;
    std::function<void()> _queueEndedCallback;
};

/// Presents rewards that have been granted already: data/ui/reward_views.yaml. A reward without a screen is skipped.
/// `nextView` is opened afterwards instead of going back.
class RewardViewSystem : public ConfigAssetSystem {
    QUARN_OBJECT(RewardViewSystem, ConfigAssetSystem)

public:
    using AdditionalState = std::shared_ptr<StateInfo>;

    /// One screen after the other, and then one for each crew multiplier that the rewards bring.
    void ShowMultipleRewardViews(const RewardList& rewards, RewardPlacement placement, ViewConfig* nextView = nullptr,
                                 const AdditionalState& additionalStateInfo = {});
    void QueueRewardView(const RewardPtr& reward, RewardPlacement placement, ViewConfig* nextView = nullptr,
                         const AdditionalState& additionalStateInfo = {});
    /// All items of a bundle, and the first of any other product.
    void ShowRewardViewForProduct(const ProductData& product, RewardPlacement placement, ViewConfig* nextView,
                                  RewardOrigin origin);

    /// Opens the screen at once, past the queue. Null when the reward has none.
    NavigationContextPtr ShowRewardView(const RewardPtr& reward, RewardPlacement placement,
                                        ViewConfig* nextView = nullptr,
                                        const AdditionalState& additionalStateInfo = {});
    /// The same for a box that waits in the wallet, and all those behind it.
    NavigationContextPtr ShowQueuedLootboxRewardView(const std::string& lootboxId, RewardOrigin origin,
                                                     RewardPlacement placement, ViewConfig* nextView = nullptr);

    /// Null when there is none.
    ViewConfig* GetRewardView(RewardType rewardType, RewardPlacement placement) const;

    /// Reaches those who listened when the rewards were handed in. A queue with a next view does not raise it.
    Event<> OnLastRewardShown;

private:
    std::vector<RewardViewPair> _defaultViews;
    std::vector<RewardViewRule> _customViewRules;

    RewardViewQueue _currentQueue;
};

}  // namespace Quarn::Corvane
