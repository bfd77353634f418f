#pragma once

#include "ui/framework/tooltips/tooltip_types.h"
#include "ui/run/revive/revive_screen.h"

namespace Quarn::Corvane {

class ImageLoader;
class ModularRewardWidget;
class RichTextLocalized;
struct RewardItemData;

/// One video revives, and brings at most one bonus.
class RunReviveSingleAwardScreen : public RunReviveScreen {
    QUARN_OBJECT(RunReviveSingleAwardScreen, RunReviveScreen)

public:
    void PrepareShow() override;

protected:
    void OnBonusAnimationPlay() override { _bonusRoot->SetActive(true); }
    void SetupBonusInformation() override;
    bool ShouldRaiseAdEvents() const override { return true; }
    void OnAdWatchedSuccess() override { BeginRevive(); }
    ReviveChoiceType GetBonusAdType() const override { return ReviveChoiceType::Ad_With_Bonus; }
    void NotifyAnalytics(AnalyticsEventController& controller, ReviveChoiceInfo& info) override;
    void OnUserClickOutside() override { Dismiss(); }

private:
    Ref<Node> _bonusRoot;
    Ref<ImageLoader> _bonusIconLoader;
    Ref<RichTextLocalized> _bonusName;
};

QUARN_ENUM(ReviveRewardState, Inactive,
           Current,  // The next video unlocks it.
           Claimed,
           Next);  // It waits behind the current one.

/// One rung of the ladder of revive bonuses.
class MultipleReviveRewardItem : public Component {
    QUARN_OBJECT(MultipleReviveRewardItem, Component)

public:
    void Initialize(std::shared_ptr<RewardItemData> reward, int index, int totalRewards);
    /// Reveals the reward, unless the rung is not in use.
    void TryShow();
    /// From `Next` to `Current` to `Claimed`.
    void ProgressState();

private:
    void UpdateVisuals();
    void OnShowTooltip();

    Ref<Node> _spinGlow;
    Ref<ModularRewardWidget> _rewardWidget;
    Ref<Node> _arrow;
    Ref<Node> _claimedOverlay;
    Ref<Node> _nextUnderlay;
    Ref<Node> _nextOverlay;
    Ref<QUARNButton> _tooltipButton;
    TooltipArrowAnchor _tooltipAnchorArrow = TooltipArrowAnchor::BottomCenter;
    Ref<Node> _tooltipAnchorPoint;
    Ref<Node> _tooltipContainer;

    ReviveRewardState _state = ReviveRewardState::Inactive;
    bool _hasNext = false;
    std::shared_ptr<RewardItemData> _reward;
};

/// Each video unlocks the next bonus of a ladder. After the first, the player revives on leaving or with the last.
class RunReviveMultipleAwardsScreen : public RunReviveScreen {
    QUARN_OBJECT(RunReviveMultipleAwardsScreen, RunReviveScreen)

protected:
    void SetNoKeyRevive() override { _continueObj->SetActive(false); }
    void SetNoActiveAds() override { _rewardsContainer->SetActive(false); }
    void SetNoActiveBonus() override;
    void OnBonusAnimationPlay() override;
    void SetupBonusInformation() override;
    bool ShouldRaiseAdEvents() const override { return _currentIndex == 0; }
    void OnAdWatchedSuccess() override;
    ReviveChoiceType GetBonusAdType() const override { return ReviveChoiceType::Multiple_Ad_With_Bonus; }
    void NotifyAnalytics(AnalyticsEventController& controller, ReviveChoiceInfo& info) override;
    void OnUserClickOutside() override { _currentIndex > 0 ? BeginRevive() : Dismiss(); }

private:
    std::vector<Ref<MultipleReviveRewardItem>> _reviveItems;
    Ref<Node> _rewardsContainer;
    Ref<Node> _continueObj;  ///< The keys' way back, beside a ladder.
    Ref<QUARNButton> _closeButton;
    Ref<Node> _keyCounterObj;
    Ref<Node> _noBonusPurchaseButton;  ///< The same without a ladder.
    Ref<Text> _noBonusUseKeysButtonText;
    Ref<RichTextLocalized> _adsButtonText;

    int _currentIndex = 0;  ///< The rung that the next video unlocks.
    int _totalLength = 0;   ///< Rungs in use.
};

}  // namespace Quarn::Corvane
