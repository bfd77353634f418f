#pragma once

#include "ui/framework/navigation/slice.h"
#include "ui/items/rewards/reward_states.h"

namespace Quarn {
class Animator;
}  // namespace Quarn

namespace Quarn::Corvane {

class EventChannel;
class EventCoinsMiniBar;
class IntValueWidget;
class QUARNButton;
class UIItemVisualsSystem;
struct CharacterOutfitIdentifier;

/// A screen that presents the reward of its `RewardSliceStateInfo`. Its view must hide instantly, so that the next
/// screen can be opened from the close callback.
class BaseRewardSlice : public Slice {
    QUARN_OBJECT(BaseRewardSlice, Slice)

public:
    void PrepareShow() override;
    /// Leaves for the state's next view, or goes back, and then calls its close callback.
    virtual void CloseView();

protected:
    virtual void SetData(const RewardSliceStateInfo& stateInfo) = 0;

    /// Null without one. A subclass of the record is not found: assign it in `PrepareShow`.
    std::shared_ptr<RewardSliceStateInfo> _stateInfo;

private:
    Ref<EventChannel> _stopAllGameAudio;
};

/// A reward screen with a model of the reward, the wallet's counters, and a view of details that opens over it.
class RewardSlice : public BaseRewardSlice {
    QUARN_OBJECT(RewardSlice, BaseRewardSlice)

protected:
    void SetData(const RewardSliceStateInfo& /*stateInfo*/) override {}
    /// Removes the last model, and holds the counters until the details are displayed.
    virtual void PrepareForShowingReward();
    virtual void OnRewardDisplayed();
    virtual void CloseRewardDetails();
    virtual void ConfigureReward(Node& rewardInstance, const RewardItemData& reward);

    /// Null for a reward without a model.
    Node* CreateRewardModel(const RewardItemData& reward);
    /// What animates the reward: the model's own animator, or else that of the place where it appears. May be null.
    Animator* RewardAnimator() const;
    void DisplayRewardDetails(const RewardPtr& reward);
    /// Whether nothing but the details covers the screen, or is about to. Only then can it navigate.
    bool IsInFront() const;

    void OnCreate() override;

    Ref<UIItemVisualsSystem> _itemVisualsSystem;

private:
    Node* GetRewardModel(const RewardItemData& reward) const;

    Ref<Node> _rewardRoot;
    Ref<IntValueWidget> _currentCoinsText;
    Ref<IntValueWidget> _currentKeysText;
    Ref<EventCoinsMiniBar> _eventCoinsMiniBar;
    Ref<Node> _hoverboardContainerTemplate;
    Ref<ViewConfig> _rewardDetailsView;
    BoundEvent<> _onRewardDisplayed;

    Ref<Node> _rewardInstance;
};

/// Reveals one reward, on real time. A first tap hurries the reveal, and a later one closes the screen.
class GetSingleRewardSlice : public RewardSlice {
    QUARN_OBJECT(GetSingleRewardSlice, RewardSlice)

public:
    void PrepareShow() override;
    void PrepareHide() override;
    void OnTapToContinue();
    void ExitView();

protected:
    void SetData(const RewardSliceStateInfo& stateInfo) override;

private:
    enum class RewardState { Showing, SpeedUp, Shown, Leaving };

    Routine WaitForClickActive();
    Routine WaitAndShowRewards();
    Routine WaitToDismiss();
    void DisplayReward();
    void HandleCharacterUnlocked(const CharacterOutfitIdentifier& characterOutfit);

    float _rewardDetailsDisplayTime = 1.0f;  ///< Seconds, like the next two.
    float _clickDelay = 0.5f;
    float _dismissDelay = 0.3f;  ///< From the reveal on.
    float _animatorBoostSpeed = 2.0f;
    Ref<EventChannel> _backHandlingEvent;
    Ref<EventChannel> _playSingleRewardAudioEvent;
    Ref<QUARNButton> _okButton;

    RewardPtr _reward;
    RewardState _rewardState = RewardState::Showing;
    bool _isRevealed = false;
};

}  // namespace Quarn::Corvane
