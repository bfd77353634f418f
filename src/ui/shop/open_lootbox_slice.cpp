/*
 * Runs the opening of a loot box as a state machine, and repeats it for each waiting box when the
 * queue state asks for that. Presses and releases squeeze and open the box and later move on,
 * while the clock in `UpdateSlice` leads from the opening to the reward's details and to the hint
 * to continue. Every state change goes through `Enter`, which restarts that clock. `Continue` may
 * first show a character unlocked by tokens; then `EndFlow` loads the next box through
 * `SetLootBoxData` or closes the view.
 */
#include "ui/shop/open_lootbox_slice.h"

#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "content/data/reward_data.h"
#include "engine/animation/animator.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "presentation/menu/menu_models.h"
#include "profile/profile_model.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_log.h"
#include "ui/items/rewards/event_widgets.h"
#include "ui/items/rewards/reward_view_system.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(OpenLootboxSlice) {
    QUARN_FIELD(_lootboxRoot, Required);
    QUARN_FIELD(_tapToContinueText, Required);
    QUARN_FIELD(_characterEventWidget);
    QUARN_FIELD(_lootBoxStars, Required);
    QUARN_FIELD(_multipliedRewardStars, Required);
    QUARN_FIELD(_rewardDetailsDisplayTime);
    QUARN_FIELD(_speedUpDelay);
    QUARN_FIELD(_animatorBoostSpeed);
    QUARN_FIELD(_tapToContinueTextDelay);
    QUARN_FIELD(_tapToContinueDelay);
    QUARN_FIELD(_rewardViewSystem, Required);
    QUARN_FIELD(_lootBoxContentPopupView, Required);
    QUARN_FIELD(_onLootboxSqueeze);
    QUARN_FIELD(_onLootboxOpen);
    QUARN_FIELD(_onAllowTapToContinue);
    QUARN_FIELD(_onShowNextLootbox);
    QUARN_FIELD(_playLootboxOpenAudioEvent);
    QUARN_FIELD(_androidBackButton, Required);
    QUARN_FIELD(_boxOpenedEvent);
    QUARN_FIELD(_onRewardMultiplied, Required);
    QUARN_METHOD(OnTapPointerDown);
    QUARN_METHOD(OnTapPointerUp);
    QUARN_METHOD(OnPrizesButtonClicked);
    QUARN_METHOD(ExitView);
}

void OpenLootboxSlice::PrepareShow() {
    const auto queueState = TryGetState<OpenLootboxStateInfo>();
    _goThroughQueue = queueState && queueState->GoThroughQueue;
    RewardSlice::PrepareShow();
    // The key stands for the release of a finger that is down; without one it does nothing.
    _androidBackButton->AddListener(this, &OpenLootboxSlice::OnTapPointerUp);
    _onRewardMultiplied->AddListener(this, &OpenLootboxSlice::HandleRewardMultiplied);
    if (!_characterEventWidget) return;
    const auto hunt = TryGetState<CharacterHuntRewardStateInfo>();
    _characterEventWidget->GetNode()->SetActive(hunt != nullptr);
    if (hunt) _characterEventWidget->Populate(*hunt);
}

void OpenLootboxSlice::PrepareHide() {
    RewardSlice::PrepareHide();
    _androidBackButton->RemoveListeners(this);
    _onRewardMultiplied->RemoveListeners(this);
}

void OpenLootboxSlice::SetData(const RewardSliceStateInfo& stateInfo) {
    // The origin names the queue, and `SetLootBoxData` already reads it when the id is unknown, so
    // it is set first.
    _lootboxOrigin = stateInfo.RewardData->RewardOrigin;
    SetLootBoxData(stateInfo.RewardData->ID);
}

// Delays are measured from the last state change, and a speed-up lasts no longer than the state it
// was made in.
void OpenLootboxSlice::Enter(ScreenState state) {
    _currentState = state;
    _stateTime = 0.0f;
    _speed = 1.0f;
}

void OpenLootboxSlice::SetLootBoxData(const std::string& lootboxId) {
    // A finger still down from the box before must not open this one on its release.
    _hasTouch = false;
    _lootboxReward = nullptr;
    _multipliedRewardStars->SetActive(false);
    if (_lootboxInstance) Destroy(std::exchange(_lootboxInstance, nullptr)->GetNode());
    PrepareForShowingReward();

    _lootboxData = GameDataManager::Instance().LootBoxes()->GetLootBoxData(lootboxId);
    if (!_lootboxData) {
        UILog().Error("No lootbox data found for id " + lootboxId);
        // It could never be opened, and would keep the boxes behind it waiting.
        WalletModel& wallet = CurrentProfile().Wallet();
        // Only a matching head of the queue is removed, so no other box is lost. `Exiting` makes
        // taps do nothing until the routine has moved on.
        if (wallet.PeekNextPendingLootBox(_lootboxOrigin) == lootboxId) wallet.DequeueLootBox(_lootboxOrigin);
        Enter(ScreenState::Exiting);
        StartRoutine(EndFlowWhenInFront());
        return;
    }

    Enter(ScreenState::ClosedBox);
    // Without a model `_lootboxInstance` stays null and the box can still be opened, as each use
    // of it is checked.
    if (const Node* model = _itemVisualsSystem->GetLootBoxMenuModel(_lootboxData->VisualId)) {
        Node* box = Instantiate(model, _lootboxRoot);
        box->SetLayerRecursively(_lootboxRoot->Layer());
        _lootboxInstance = box->GetComponent<MenuLootboxController>();
    }
    _lootBoxStars->SetActive(_lootboxInstance && _lootboxInstance->HasStars());
    _tapToContinueText->SetText(AppManagers::Localization().GetString("ui.openLootbox.tapToOpen"));
}

void OpenLootboxSlice::OnTapPointerDown() {
    // Noted in every state, since speeding up and continuing also need a release that follows a
    // press.
    _hasTouch = true;
    if (_currentState != ScreenState::ClosedBox) return;
    Enter(ScreenState::SqueezingBox);
    if (_lootboxInstance) _lootboxInstance->SqueezeBox();
    _onLootboxSqueeze.Raise();
}

void OpenLootboxSlice::OnTapPointerUp() {
    // Taking the flag makes one press good for one release. A release that comes before its delay
    // is over, or while another view is in front, is dropped.
    if (!std::exchange(_hasTouch, false) || !IsInFront()) return;
    if (_currentState == ScreenState::ClosedBox || _currentState == ScreenState::SqueezingBox) {
        OpenBox();
    } else if (_currentState == ScreenState::OpeningBox && _stateTime >= _speedUpDelay) {
        SpeedUp();
    } else if (_currentState == ScreenState::Done && _stateTime >= _tapToContinueDelay) {
        Continue();
    }
}

void OpenLootboxSlice::OpenBox() {
    // Entered before the request, so that a second release cannot open another box.
    Enter(ScreenState::OpeningBox);
    AppManagers::Rewards().OpenQueuedLootbox(_lootboxOrigin, std::bind_front(&OpenLootboxSlice::HandleBoxOpened, this));
}

void OpenLootboxSlice::HandleBoxOpened(const PendingLootboxItem& box, const RewardList& rewards) {
    if (_boxOpenedEvent) _boxOpenedEvent->Raise({box.LootboxID, box.AnalyticsOrigin});
    // The first reward is the one shown. With none there is neither model nor details, but the
    // states go on by time.
    _lootboxReward = rewards.empty() ? nullptr : rewards.front();
    if (Node* model = _lootboxReward ? CreateRewardModel(*_lootboxReward) : nullptr)
        model->SetLocalPosition(Math::Zero);
    if (Animator* animator = RewardAnimator()) animator->SetSpeed(1.0f);
    OnRewardDisplayed();

    if (_lootboxInstance) _lootboxInstance->OpenBox();
    if (_playLootboxOpenAudioEvent) _playLootboxOpenAudioEvent->Raise();
    _onLootboxOpen.Raise();
    if (_characterEventWidget) _characterEventWidget->GetNode()->SetActive(false);
}

void OpenLootboxSlice::SpeedUp() {
    Animator* animator = RewardAnimator();
    if (!animator) return;
    animator->SetSpeed(_animatorBoostSpeed);
    // The clock runs faster along with the animation, so the details keep in step with it. With
    // the default values, a tap at 0.6 leaves 0.4 to go, which at double speed takes 0.2 real
    // seconds.
    _speed = _animatorBoostSpeed;
}

// With the default values and no speed-up, the details come about 1.0 seconds after the opening,
// the hint 0.3 later, and taps count from 0.3 after that. The first step also waits for the view
// to be in front, so the details do not appear behind another view. Unscaled time keeps the clock
// independent of the game's time scale.
void OpenLootboxSlice::UpdateSlice() {
    RewardSlice::UpdateSlice();
    if (_currentState == ScreenState::OpeningBox && _stateTime >= _rewardDetailsDisplayTime && IsInFront()) {
        Enter(ScreenState::OpenBox);
        if (_lootboxReward) DisplayRewardDetails(_lootboxReward);
    }
    if (_currentState == ScreenState::OpenBox && _stateTime >= _tapToContinueTextDelay) {
        Enter(ScreenState::Done);
        _tapToContinueText->SetText(AppManagers::Localization().GetString("ui.openLootbox.tapToContinue"));
        _onAllowTapToContinue.Raise();
    }
    _stateTime += Time::UnscaledDeltaTime() * _speed;
}

void OpenLootboxSlice::Continue() {
    const CurrencyType currency = _lootboxReward ? _lootboxReward->GetCurrencyType() : CurrencyType::None;
    if (!Currency::IsTokenType(currency)) return EndFlow();
    // Set before the call, since the answer may open another view and `UpdateContext` acts only in
    // this state.
    Enter(ScreenState::ShowingAdditionalReward);
    AppManagers::Characters().TryUnlockTokenCharacter(
        currency, Delegate<CharacterOutfitIdentifier>(this, &OpenLootboxSlice::HandleTokenCharacterUnlocked));
}

void OpenLootboxSlice::HandleTokenCharacterUnlocked(const CharacterOutfitIdentifier& characterOutfit) {
    if (characterOutfit == CharacterOutfitIdentifier::None) return EndFlow();
    const auto character = std::make_shared<RewardItemData>(RewardType::Character, characterOutfit.ToString());
    // Without a next view the character's screen comes back here.
    ViewConfig* nextView = NextBoxId().empty() ? _stateInfo->NextView.Get() : nullptr;
    // If the character's screen cannot be shown, there is no return from it to move the flow on,
    // so it ends here.
    if (!_rewardViewSystem->ShowRewardView(character, RewardPlacement::OpenLootbox, nextView)) EndFlow();
}

// Picks the flow up again after the character's screen. Leaving the state at once keeps a second
// call from starting another routine.
void OpenLootboxSlice::UpdateContext() {
    RewardSlice::UpdateContext();
    if (_currentState != ScreenState::ShowingAdditionalReward) return;
    Enter(ScreenState::Exiting);
    StartRoutine(EndFlowWhenInFront());
}

// Waits at least one frame, so `EndFlow` does not run inside the call that started the routine.
Routine OpenLootboxSlice::EndFlowWhenInFront() {
    do {
        co_await NextFrame();
    } while (!IsInFront());
    EndFlow();
}

std::string OpenLootboxSlice::NextBoxId() const {
    return _goThroughQueue ? AppManagers::Rewards().PeekNextLootBoxInQueue(_lootboxOrigin) : std::string();
}

// Closing the details and `OverrideOnSpeedup` concern the old box, so they come before
// `SetLootBoxData` destroys it.
void OpenLootboxSlice::EndFlow() {
    const std::string next = NextBoxId();
    if (next.empty()) return ExitView();
    Enter(ScreenState::ClosedBox);
    CloseRewardDetails();
    if (_lootboxInstance) _lootboxInstance->OverrideOnSpeedup();
    SetLootBoxData(next);
    _onShowNextLootbox.Raise();
}

void OpenLootboxSlice::ExitView() {
    Enter(ScreenState::Exiting);
    CloseRewardDetails();
    CloseView();
}

// The stars stay on until the next `SetLootBoxData` hides them.
void OpenLootboxSlice::HandleRewardMultiplied() { _multipliedRewardStars->SetActive(true); }

void OpenLootboxSlice::OnPrizesButtonClicked() {
    if (_lootboxData)
        _lootBoxContentPopupView->NavigateToHere(std::make_shared<LootTableContentPopupStateInfo>(_lootboxData));
}

}  // namespace Quarn::Corvane
