#pragma once

#include "meta/economy/reward_origin.h"
#include "ui/items/rewards/reward_slice.h"

namespace Quarn {
class Text;
}

namespace Quarn::Corvane {

class BoxOpenedEventChannel;
class CharacterEventRewardInfoWidget;
class MenuLootboxController;
class RewardViewSystem;
struct PendingLootboxItem;

/// The player squeezes a box by pressing and opens it by letting go. The box is the next one in the wallet's queue of
/// the reward's origin, and the rewards manager rolls it at that moment.
class OpenLootboxSlice : public RewardSlice {
    QUARN_OBJECT(OpenLootboxSlice, RewardSlice)

public:
    enum class ScreenState { ClosedBox, SqueezingBox, OpeningBox, OpenBox, Done, Exiting, ShowingAdditionalReward };

    ScreenState CurrentState() const { return _currentState; }

    void PrepareShow() override;
    void UpdateContext() override;
    void UpdateSlice() override;
    void PrepareHide() override;

    void OnTapPointerDown();
    void OnTapPointerUp();
    void OnPrizesButtonClicked();
    void ExitView();

protected:
    void SetData(const RewardSliceStateInfo& stateInfo) override;

private:
    void Enter(ScreenState state);
    void SetLootBoxData(const std::string& lootboxId);
    void OpenBox();
    void HandleBoxOpened(const PendingLootboxItem& box, const RewardList& rewards);
    void SpeedUp();
    void Continue();
    void HandleTokenCharacterUnlocked(const CharacterOutfitIdentifier& characterOutfit);
    void HandleRewardMultiplied();
    /// Empty when the screen is not to go on with another.
    std::string NextBoxId() const;
    void EndFlow();
    Routine EndFlowWhenInFront();

    Ref<Node> _lootboxRoot;
    Ref<Text> _tapToContinueText;
    Ref<CharacterEventRewardInfoWidget> _characterEventWidget;
    Ref<Node> _lootBoxStars;
    Ref<Node> _multipliedRewardStars;
    float _rewardDetailsDisplayTime = 1.0f;  ///< Seconds from the opening on, like the next.
    float _speedUpDelay = 0.6f;
    float _animatorBoostSpeed = 2.0f;
    float _tapToContinueTextDelay = 0.3f;  ///< From the details to the hint.
    float _tapToContinueDelay = 0.3f;      ///< From the hint to the first tap that counts.
    Ref<RewardViewSystem> _rewardViewSystem;
    Ref<ViewConfig> _lootBoxContentPopupView;
    BoundEvent<> _onLootboxSqueeze;
    BoundEvent<> _onLootboxOpen;
    BoundEvent<> _onAllowTapToContinue;
    BoundEvent<> _onShowNextLootbox;
    Ref<EventChannel> _playLootboxOpenAudioEvent;
    Ref<EventChannel> _androidBackButton;
    Ref<BoxOpenedEventChannel> _boxOpenedEvent;
    Ref<EventChannel> _onRewardMultiplied;

    Ref<MenuLootboxController> _lootboxInstance;
    std::shared_ptr<LootBoxData> _lootboxData;
    RewardPtr _lootboxReward;  ///< Null until the box is open, and when it held nothing.
    RewardOrigin _lootboxOrigin = RewardOrigin::Default;
    bool _goThroughQueue = false;
    ScreenState _currentState = ScreenState::ClosedBox;
    float _stateTime = 0.0f;  ///< Real seconds times `_speed`.
    float _speed = 1.0f;
    bool _hasTouch = false;
};

}  // namespace Quarn::Corvane
