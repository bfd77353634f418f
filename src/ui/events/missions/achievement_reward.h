#pragma once

#include "ui/items/rewards/reward_slice.h"

namespace Quarn {
class Animator;
class Text;
}  // namespace Quarn

namespace Quarn::Corvane {

class EventChannel;
struct Achievement;

/// Which achievement the bag pays. The last tier's bag gets the epic backdrop.
struct AchievementRewardStateInfo : StateInfo, BackdropChooser {
    std::string BackdropSchemaId() const override;

    std::shared_ptr<Corvane::Achievement> Achievement;
};

/// A bag that the player squeezes and opens to see an achievement's tier reward. Only the last tap collects the tier,
/// so closing the screen earlier leaves it collectable. On real time.
class AchievementRewardSlice : public BaseRewardSlice {
    QUARN_OBJECT(AchievementRewardSlice, BaseRewardSlice)

public:
    static constexpr std::string_view TapToContinueKey = "ui.openLootbox.tapToContinue";
    static constexpr std::string_view TapToOpenKey = "ui.openLootbox.tapToOpen";
    static constexpr std::string_view SqueezeTrigger = "Squeeze";
    static constexpr std::string_view OpenTrigger = "Open";

    enum class ScreenState { None, ClosedBag, SqueezingBag, OpeningBag, OpenBag, Done, Exiting };

    ScreenState CurrentState() const { return _currentState; }

    void PrepareShow() override;
    void UpdateSlice() override;
    void PrepareHide() override;

    void OnTapPointerDown();
    void OnTapPointerUp();
    void ExitView();
    /// The bag's open clip calls it at its end.
    void OpenAnimationEnded();

    /// 1 silver, 2 gold, 3 diamond, and bronze for any other.
    static std::string GetStringNameFromTier(int tier);

protected:
    void SetData(const RewardSliceStateInfo& stateInfo) override { _receivedReward = stateInfo.RewardData; }

private:
    void Enter(ScreenState state);
    void HandleBoxOpened();
    void SpeedUp();
    Routine TriggerNextState();
    void SetHint(std::string_view key);
    /// Null without an achievement, or for a tier that has no can.
    Node* TierCan() const;

    Ref<Animator> _rootAnimator;
    Ref<Animator> _bagAnimator;
    Ref<Node> _rewardTextGrouping;
    Ref<Text> _tapToContinueText;
    Ref<Text> _achievementNameText;
    Ref<Text> _rewardTierText;
    Ref<Text> _rewardAmountText;
    float _rewardDetailsDisplayTime = 1.0f;
    float _speedUpDelay = 0.6f;
    float _animatorBoostSpeed = 2.0f;
    float _tapToContinueTextDelay = 0.3f;
    float _tapToContinueDelay = 0.3f;
    BoundEvent<> _onLootboxSqueeze;
    BoundEvent<> _onLootboxOpen;
    BoundEvent<> _onAllowTapToContinue;
    std::vector<Ref<Node>> _canObjects;  ///< By tier.
    Ref<EventChannel> _backHandlingEvent;
    Ref<EventChannel> _playBagOpenAudioEvent;

    ScreenState _currentState = ScreenState::None;
    float _stateTime = 0.0f;  ///< Real seconds times `_speed`.
    float _speed = 1.0f;
    bool _hasTouch = false;
    bool _speedUp = false;
    RewardPtr _receivedReward;
    std::shared_ptr<Achievement> _achievement;
};

/// Bobs and spins a reward's model, on real time.
class AchievementRewardKeyAnimation : public Component {
    QUARN_OBJECT(AchievementRewardKeyAnimation, Component)

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float _yRotateSpeed = 0.1f;  ///< Degrees per second.
    float _yBounceAmp = 0.1f;
    float _yBounceSpeed = 0.1f;  ///< Radians per second.
    float _timeOffset = 0.0f;    ///< Seconds.
    Vector3 _initialTransform;
};

}  // namespace Quarn::Corvane
