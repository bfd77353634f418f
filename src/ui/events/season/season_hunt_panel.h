#pragma once

#include <string>

#include "engine/core/curve.h"
#include "engine/tween/tween.h"
#include "meta/events/hunts/season_hunt.h"
#include "ui/framework/lists/recycle_scrolling.h"
#include "ui/framework/navigation/tabbed_slice.h"

namespace Quarn {
class Animation;
class Camera;
class Image;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class QUARNButton;
class RewardViewSystem;
class ScrollListSnapping;
class SeasonHuntTierWidget;
class SeasonHuntTopBanner;
class SeasonHuntUnlockTierSequence;
class SeasonRewardItemWidget;
struct SeasonHuntPanelStateInfo;

class ISeasonHuntManager;

/// What the skip popup asks for, and of whom.
struct SkipSeasonTierPopupStateInfo : StateInfo {
    Currency SkipPrice;
    ISeasonHuntManager* SeasonHuntManager = nullptr;  ///< A manager of the registry, which outlives every screen.
};

QUARN_ENUM(SeasonHuntTierVisualState, Default, Claimable, Unlocked, Claimed, Locked, TimeGated);

/// What a tier's row asks of the list that holds it.
class ISeasonHuntPanel {
public:
    virtual ~ISeasonHuntPanel() = default;
    virtual SeasonHuntTierVisualState GetTierVisualState(int tierIndex) const = 0;
    virtual bool IsTierDisplayedAsCurrent(int tierIndex) const = 0;
    virtual void HandleTryClaimReward(SeasonHuntTierWidget& tierWidget) = 0;
    virtual void HandleTrySkipTier() = 0;
};

/// Holds rows in another look while a sequence plays over them.
class ITierVisualOverride {
public:
    virtual ~ITierVisualOverride() = default;
    /// `Default` leaves the tier alone.
    virtual SeasonHuntTierVisualState GetTierVisualStateOverride(int tierIndex) const = 0;
    virtual bool IsTierDisplayedAsCurrent(int tierIndex) const = 0;
    virtual void HandleTierWidgetBuilt(SeasonHuntTierWidget& tierWidget) = 0;
};

/// The running season: a row for each tier, to claim, skip or read about, under a banner with the time left.
class SeasonHuntPanel : public TabbedPanel, public IRecycleScrollingProvider, public ISeasonHuntPanel {
    QUARN_OBJECT(SeasonHuntPanel, TabbedPanel)

public:
    int GetNumberOfChildren(UIRecycleScrolling& list) override;
    Node* GetElementParent(UIRecycleScrolling& list, int index) override;
    UIRecycleScrollingElement* GetElementTemplate(UIRecycleScrolling& list, int index) override;
    void BuildElement(UIRecycleScrollingElement& element, int index) override;

    SeasonHuntTierVisualState GetTierVisualState(int tierIndex) const override;
    bool IsTierDisplayedAsCurrent(int tierIndex) const override;
    void HandleTryClaimReward(SeasonHuntTierWidget& tierWidget) override;
    void HandleTrySkipTier() override;

    /// Null when the slot holds no row.
    SeasonHuntTierWidget* GetTierWidget(int tierIndex) const;
    /// Every tier has one.
    Node* GetTierWidgetSlotTransform(int tierIndex) const;
    void ScrollToTier(int tierIndex, bool immediate);
    void EnsureLayoutsReady();
    /// Null removes it.
    void OverrideTierVisualStates(ITierVisualOverride* tierVisualOverride) { _tierVisualOverride = tierVisualOverride; }
    void HandleProgressWidgetClicked();
    void HandleShowInfoPopup();
    const std::shared_ptr<SeasonHunt>& CurrentSeasonHunt() const { return _currentSeasonHunt; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void HandleSlicePrepareShow();
    void HandleSliceFullyShown();
    void HandleSeasonHuntRefreshed();
    void HandleCurrentTierSkipped(SeasonTierPtr tier, Currency price);
    void PrepareUnlockAnimation();
    void Repopulate();
    void ShowExpiredState();
    void RunOpenSequence();
    bool TryShowNewSeasonPopup();
    void AutoScroll();
    void ShowToolTip(Node* anchor, std::string key, bool showTimer);

    Ref<SeasonHuntTopBanner> _topBanner;
    Ref<Node> _seasonHuntExpiredNoData;
    Ref<Node> _seasonHuntExpired;
    Ref<SeasonHuntUnlockTierSequence> _unlockSequence;
    Ref<QUARNButton> _infoButton;
    Ref<UIRecycleScrolling> _recycleScrolling;
    Ref<ScrollListSnapping> _scrollListSnapping;
    Ref<Node> _elementsRoot;
    Ref<SeasonHuntTierWidget> _tierTemplate;
    Ref<SeasonHuntTierWidget> _firstTierTemplate;
    Ref<SeasonHuntTierWidget> _lastTierTemplate;
    Ref<Camera> _renderImageCamera;
    Ref<Node> _renderModelRoot;
    Ref<RewardViewSystem> _rewardViewSystem;
    Ref<ViewConfig> _newSeasonHuntViewConfig;
    Ref<ViewConfig> _skipTierViewConfig;
    Ref<ViewConfig> _seasonHuntInfoViewConfig;
    Ref<Node> _tooltipContainer;

    std::shared_ptr<SeasonHunt> _currentSeasonHunt;
    std::shared_ptr<SeasonHuntPanelStateInfo> _stateInfo;
    std::string _listedSeasonId;  ///< The season whose tiers the list holds.
    Ref<Slice> _parentSlice;
    ITierVisualOverride* _tierVisualOverride = nullptr;  ///< The sequence beside the panel, while one plays.
    bool _hasBeenShown = false;
    bool _waitingForNewSeasonPopup = false;
    bool _isDirty = false;
};

/// The looks of a row in one visual state.
struct SeasonHuntTierVisuals {
    QUARN_VALUE(SeasonHuntTierVisuals)

    void SetActive(bool active) const;
    void UpdateLabel(const SeasonHuntTier& tier) const;

    SeasonHuntTierVisualState State = SeasonHuntTierVisualState::Default;
    Ref<class SeasonHuntTierLabel> Label;
    std::vector<Ref<Node>> Elements;
};

/// The number of a tier, or a gift for one that asks no tokens. Tiers count from 0.
class SeasonHuntTierLabel : public Component {
    QUARN_OBJECT(SeasonHuntTierLabel, Component)

public:
    void SetData(const SeasonHuntTier& tier);

private:
    Ref<Text> _tierIndexText;
    Ref<Node> _labelRoot;
    Ref<Node> _giftRoot;
};

/// The reward cells of a row and its claimed mark.
class SeasonTierRewardItemsWidget : public Component {
    QUARN_OBJECT(SeasonTierRewardItemsWidget, Component)

public:
    void SetRewards(const RewardList& rewards, bool showSpecialVisuals, Camera* renderCamera, Node* modelRoot);
    void SetIcon(bool claimed);
    void Cleanup();

private:
    std::vector<Ref<SeasonRewardItemWidget>> _rewardWidgets;
    Ref<Image> _checkmark;
};

/// One row of the list: a tier's rewards, its label and its look in each state.
class SeasonHuntTierWidget : public UIRecycleScrollingElement {
    QUARN_OBJECT(SeasonHuntTierWidget, UIRecycleScrollingElement)

public:
    void Populate(SeasonTierPtr tier, ISeasonHuntPanel& panel, Camera* renderCamera, Node* renderModelRoot);
    const SeasonTierPtr& Tier() const { return _tier; }
    SeasonHuntTierVisualState TierState() const { return _tierState; }
    Node* TipAnchor() const;

    void PlayShowDividerAnimation(bool timeGated);
    void PlayHideDividerAnimation();
    void PrepareForUnlockAnimation();
    void PlayUnlockAnimation(float delay, bool becomeClaimable);

    void OnMainRewardClicked();
    void OnSkipTierClicked();

    void CleanupElement() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshVisuals();
    void PlayClip(const std::string& clip);

    std::vector<SeasonHuntTierVisuals> _tierVisuals;
    Ref<Node> _tipAnchor;
    Ref<SeasonTierRewardItemsWidget> _tierRewards;
    Ref<QUARNButton> _tierRewarsdButton;
    Ref<Animation> _animation;
    std::string _resetClip;
    std::string _hideDividerClip;
    std::string _showDividerClip;
    std::string _showDividerTimeGatedClip;
    std::string _unlockClip;
    std::string _unlockClaimableClip;
    std::vector<Ref<Node>> _currentTierElements;

    SeasonHuntTierVisualState _tierState = SeasonHuntTierVisualState::Default;
    ISeasonHuntPanel* _panel = nullptr;  ///< The panel of the list that built the row; it outlives the row.
    Tween _unlockSequence;
    SeasonTierPtr _tier;
};

/// Plays the first-time scroll of a new season and the unlock of the tiers reached since the last visit.
class SeasonHuntUnlockTierSequence : public Component, public ITierVisualOverride {
    QUARN_OBJECT(SeasonHuntUnlockTierSequence, Component)

public:
    void PrepareSequence(int previousTier, int targetTier, bool reachedTimeGate);
    void PrepareFirstTimeScroll();
    void PlayAnimations();
    bool HasAnimationToPlay() const { return _hasQueuedFirstTimeScroll || _hasQueuedUnlock; }
    bool IsBeingUnlocked(int tierIndex) const { return _previousTier <= tierIndex && tierIndex < _targetTier; }

    SeasonHuntTierVisualState GetTierVisualStateOverride(int tierIndex) const override;
    bool IsTierDisplayedAsCurrent(int tierIndex) const override;
    void HandleTierWidgetBuilt(SeasonHuntTierWidget& tierWidget) override;

    Event<> SequenceEnded;

private:
    void StartUnlockTimeline();
    void UnlockAllTiers();
    void UnlockRow(SeasonHuntTierWidget& row);
    void ShowNewDivider();
    Routine ShowDividerWhenBuilt();
    void EndSequence();

    Ref<Node> _inputBlocker;
    Ref<Node> _tierUnlockedOverlay;
    Ref<SeasonHuntPanel> _panel;
    Ref<ScrollListSnapping> _scrollSnapping;
    float _firstTimeScrollDelay = 0.5f;
    float _firstTimeScrollDuration = 2.0f;
    AnimationCurve _firstTimeScrollEase;
    float _initialDelay = 0.5f;
    float _tierUnlockedOverlayDelay = 0.5f;
    float _scrollToTargetDelay = 0.5f;
    float _unlockTiersDelay = 0.5f;
    float _singleTierUnlockDelay = 0.5f;
    float _showDividerDelay = 0.5f;
    float _endDelay = 0.5f;
    float _scrollToTargetDuration = 0.5f;
    AnimationCurve _scrollToTargetEase;

    Sequence _unlockSequence;
    Sequence _unlockTimeline;
    int _previousTier = 0;
    int _targetTier = 0;
    bool _reachedTimeGate = false;
    bool _isUnlockingTiers = false;
    bool _hasQueuedFirstTimeScroll = false;
    bool _hasQueuedUnlock = false;
    Ref<SeasonHuntTierWidget> _targetTierWidget;
};

}  // namespace Quarn::Corvane
