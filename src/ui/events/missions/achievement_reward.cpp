/*
 * Runs the bag screen as a small state machine. A press squeezes the closed bag and the release
 * opens it; from there UpdateSlice moves the states on by time, the end of the open clip can move
 * them on as well, and a tap in Done collects the tier and closes the view. Every change of state
 * goes through Enter, which restarts the clock that the delays are measured on. The achievement
 * comes from the state info in PrepareShow and the reward from SetData, and the texts allow for
 * either to be null. A separate component bobs and spins a model.
 */
#include "ui/events/missions/achievement_reward.h"

#include "app/app_managers.h"
#include "content/data/reward_data.h"
#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/events/achievements/achievement.h"
#include "meta/events/achievements/achievements_manager.h"
#include "ui/items/rewards/modular_background.h"

namespace Quarn::Corvane {

// A state without an achievement counts as an ordinary tier, not as the last one.
std::string AchievementRewardStateInfo::BackdropSchemaId() const {
    const bool isEpic = Achievement && Achievement->IsLastTier();
    return isEpic ? std::string(ModularBackgroundStateInfo::EpicSchemaId) : std::string();
}

// The methods use the fields marked Required without a null check. _rootAnimator and
// _playBagOpenAudioEvent are not marked, so they are tested before use.
QUARN_DESCRIBE(AchievementRewardSlice) {
    QUARN_FIELD(_rootAnimator);
    QUARN_FIELD(_bagAnimator, Required);
    QUARN_FIELD(_rewardTextGrouping, Required);
    QUARN_FIELD(_tapToContinueText, Required);
    QUARN_FIELD(_achievementNameText, Required);
    QUARN_FIELD(_rewardTierText, Required);
    QUARN_FIELD(_rewardAmountText, Required);
    QUARN_FIELD(_rewardDetailsDisplayTime);
    QUARN_FIELD(_speedUpDelay);
    QUARN_FIELD(_animatorBoostSpeed);
    QUARN_FIELD(_tapToContinueTextDelay);
    QUARN_FIELD(_tapToContinueDelay);
    QUARN_FIELD(_onLootboxSqueeze);
    QUARN_FIELD(_onLootboxOpen);
    QUARN_FIELD(_onAllowTapToContinue);
    QUARN_FIELD(_canObjects);
    QUARN_FIELD(_backHandlingEvent, Required);
    QUARN_FIELD(_playBagOpenAudioEvent);
    QUARN_METHOD(OnTapPointerDown);
    QUARN_METHOD(OnTapPointerUp);
    QUARN_METHOD(ExitView);
    QUARN_METHOD(OpenAnimationEnded);
}

// Tiers count from 0, so bronze is tier 0. The names are ids for
// LocalizationHelper::GetAchievementTierName, not text for the player.
std::string AchievementRewardSlice::GetStringNameFromTier(int tier) {
    switch (tier) {
        case 1:
            return "silver";
        case 2:
            return "gold";
        case 3:
            return "diamond";
        default:
            return "bronze";
    }
}

void AchievementRewardSlice::PrepareShow() {
    BaseRewardSlice::PrepareShow();
    // The key stands for the release of a finger that is down; without one it does nothing.
    _backHandlingEvent->AddListener(this, &AchievementRewardSlice::OnTapPointerUp);
    // Both start hidden: TriggerNextState brings out the tier's can, and OpenAnimationEnded the
    // texts.
    _rewardTextGrouping->SetActive(false);
    for (const Ref<Node>& can : _canObjects) can->SetActive(false);
    if (const auto state = TryGetState<AchievementRewardStateInfo>()) _achievement = state->Achievement;
    SetHint(TapToOpenKey);
    Enter(ScreenState::ClosedBag);
}

void AchievementRewardSlice::PrepareHide() {
    BaseRewardSlice::PrepareHide();
    _backHandlingEvent->RemoveListeners(this);
}

// Restarting the clock here lets each delay count from the start of its own state.
void AchievementRewardSlice::Enter(ScreenState state) {
    _currentState = state;
    _stateTime = 0.0f;
    _speed = 1.0f;
}

void AchievementRewardSlice::SetHint(std::string_view key) {
    _tapToContinueText->SetText(AppManagers::Localization().GetString(key));
}

Node* AchievementRewardSlice::TierCan() const {
    // With four cans, tiers 0 to 3 have one; -1 and 4 give null.
    if (!_achievement || _achievement->CurrentTier < 0 || _achievement->CurrentTier >= std::ssize(_canObjects))
        return nullptr;
    return _canObjects[static_cast<size_t>(_achievement->CurrentTier)];
}

void AchievementRewardSlice::OnTapPointerDown() {
    _hasTouch = true;
    if (_currentState != ScreenState::ClosedBag) return;
    Enter(ScreenState::SqueezingBag);
    _bagAnimator->SetTrigger(std::string(SqueezeTrigger));
    _onLootboxSqueeze.Raise();
}

void AchievementRewardSlice::OnTapPointerUp() {
    // Takes the press as it tests it, so one press gives at most one release, whether a finger or
    // the back key sends it.
    if (!std::exchange(_hasTouch, false)) return;
    if (_currentState == ScreenState::ClosedBag || _currentState == ScreenState::SqueezingBag) {
        Enter(ScreenState::OpeningBag);
        HandleBoxOpened();
    }
    // The release that opens the bag does not speed it up as well: Enter has just set the clock to
    // 0, below the default delay of 0.6.
    if (_currentState == ScreenState::OpeningBag && _stateTime >= _speedUpDelay) {
        SpeedUp();
    } else if (_currentState == ScreenState::Done && _stateTime >= _tapToContinueDelay) {
        AppManagers::Achievements().CollectAchievement(_achievement);
        // Exiting matches none of the tests above, so a further tap cannot collect a second time.
        Enter(ScreenState::Exiting);
        CloseView();
    }
}

void AchievementRewardSlice::HandleBoxOpened() {
    _bagAnimator->SetTrigger(std::string(OpenTrigger));
    if (_playBagOpenAudioEvent) _playBagOpenAudioEvent->Raise();
    _onLootboxOpen.Raise();
    StartRoutine(TriggerNextState());
}

Routine AchievementRewardSlice::TriggerNextState() {
    co_await RealSeconds(0.85);
    // Entering the same state again restarts its clock. With the defaults, time alone ends the
    // state about 0.85 + 1.0 = 1.85 seconds after the release.
    Enter(ScreenState::OpeningBag);
    if (Node* can = TierCan()) can->SetActive(true);
}

// Quickens the animators, not the state clock; the screen gains time because the open clip reaches
// its end sooner.
void AchievementRewardSlice::SpeedUp() {
    if (std::exchange(_speedUp, true)) return;
    if (_rootAnimator) _rootAnimator->SetSpeed(_animatorBoostSpeed);
    _bagAnimator->SetSpeed(_animatorBoostSpeed);
    if (Node* can = TierCan()) {
        if (auto* animator = can->GetComponent<Animator>()) animator->SetSpeed(_animatorBoostSpeed);
    }
}

void AchievementRewardSlice::UpdateSlice() {
    BaseRewardSlice::UpdateSlice();
    if (_currentState == ScreenState::OpeningBag && _stateTime >= _rewardDetailsDisplayTime)
        Enter(ScreenState::OpenBag);
    if (_currentState == ScreenState::OpenBag && _stateTime >= _tapToContinueTextDelay) {
        SetHint(TapToContinueKey);
        _onAllowTapToContinue.Raise();
        Enter(ScreenState::Done);
    }
    // The clock stands still while the bag is closed, so the screen waits for the first press
    // without limit.
    if (_currentState != ScreenState::ClosedBag) _stateTime += Time::UnscaledDeltaTime() * _speed;
}

// Moves to OpenBag ahead of the timer in UpdateSlice if the clip ends first, and fills in the
// reward texts.
void AchievementRewardSlice::OpenAnimationEnded() {
    Enter(ScreenState::OpenBag);
    SetHint(TapToContinueKey);
    // Without an achievement only the amount is shown, and the last tap closes the screen.
    _achievementNameText->GetNode()->SetActive(_achievement != nullptr);
    _rewardTierText->GetNode()->SetActive(_achievement != nullptr);
    if (_achievement) {
        _achievementNameText->SetText(LocalizationHelper::GetAchievementTitle(_achievement->Definition->Type));
        _rewardTierText->SetText(
            LocalizationHelper::GetAchievementTierName(GetStringNameFromTier(_achievement->CurrentTier)));
    }
    if (_receivedReward) {
        _rewardAmountText->SetText(
            LocalizationHelper::GetCurrencyGainedText(_receivedReward->GetCurrencyType(), _receivedReward->Value));
    }
    _rewardTextGrouping->SetActive(true);
}

// Closes the view without collecting the achievement.
void AchievementRewardSlice::ExitView() {
    Enter(ScreenState::Exiting);
    CloseView();
}

QUARN_DESCRIBE(AchievementRewardKeyAnimation) {
    QUARN_FIELD(_yRotateSpeed);
    QUARN_FIELD(_yBounceAmp);
    QUARN_FIELD(_yBounceSpeed);
    QUARN_FIELD(_timeOffset);
}

// The rest position is taken once; OnUpdate places the node relative to it and overwrites moves
// made elsewhere.
void AchievementRewardKeyAnimation::OnCreate() { _initialTransform = GetNode()->LocalPosition(); }

void AchievementRewardKeyAnimation::OnUpdate() {
    Node* node = GetNode();
    // With the default speed of 0.1 and no offset, the phase is 1.57 after 15.7 seconds, which
    // puts the node a full amplitude above its rest position.
    const auto phase = static_cast<float>((Time::UnscaledElapsed() + _timeOffset) * _yBounceSpeed);
    node->SetLocalPosition(_initialTransform + Math::Up * std::sin(phase) * _yBounceAmp);
    // The spin adds to the present rotation by frame time, while the bob is worked out afresh from
    // the rest position and cannot drift.
    node->SetLocalRotation(node->LocalRotation() *
                           Math::AngleAxis(Time::UnscaledDeltaTime() * _yRotateSpeed, Math::Up));
}

}  // namespace Quarn::Corvane
