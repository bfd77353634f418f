/*
 * Runs the screen that reveals a reward model, opens the details view over it and then leaves.
 * BaseRewardSlice keeps the state and handles closing, RewardSlice builds the model and talks to
 * the details view, and GetSingleRewardSlice times the steps for one reward. A timer or a tap
 * triggers the reveal, and _isRevealed lets only the first one through. Taps are then judged by
 * _rewardState, which moves from Showing, possibly through SpeedUp, to Shown and Leaving.
 */
#include "ui/items/rewards/reward_slice.h"

#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "content/data/loot_data.h"
#include "content/data/reward_data.h"
#include "engine/animation/animator.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "meta/economy/items/characters_manager.h"
#include "presentation/menu/menu_models.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/widgets/text_widgets.h"
#include "ui/items/rewards/reward_parts.h"
#include "ui/items/rewards/reward_view_system.h"
#include "ui/shop/currency_displays.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(BaseRewardSlice) { QUARN_FIELD(_stopAllGameAudio); }

void BaseRewardSlice::PrepareShow() {
    Slice::PrepareShow();
    if (_stopAllGameAudio) _stopAllGameAudio->Raise();
    if (const auto state = TryGetState<RewardSliceStateInfo>()) {
        // Stored before SetData, because the override in GetSingleRewardSlice calls
        // OnRewardDisplayed, which reads _stateInfo.
        _stateInfo = state;
        SetData(*state);
    }
}

void BaseRewardSlice::CloseView() {
    // The local pointer keeps the state alive until the callback has run, even if _stateInfo
    // changes during navigation.
    const auto state = _stateInfo;
    if (state && state->NextView) {
        // The details may have gone back in this frame, and a request that is dropped would leave the player here.
        state->NextView->NavigateToHere(true, true);
    } else {
        Navigator().GoBack();
    }
    // A copy: the callback may replace itself.
    if (const auto callback = state ? state->CloseCallback : nullptr) callback();
}

QUARN_DESCRIBE(RewardSlice) {
    QUARN_FIELD(_rewardRoot, Required);
    QUARN_FIELD(_currentCoinsText, Required);
    QUARN_FIELD(_currentKeysText, Required);
    QUARN_FIELD(_eventCoinsMiniBar);
    QUARN_FIELD(_itemVisualsSystem, Required);
    QUARN_FIELD(_hoverboardContainerTemplate);
    QUARN_FIELD(_rewardDetailsView, Required);
    QUARN_FIELD(_onRewardDisplayed);
}

void RewardSlice::OnCreate() {
    if (_eventCoinsMiniBar) _eventCoinsMiniBar->Init();
}

// Call this before CreateRewardModel, which overwrites _rewardInstance without destroying the old
// one. The coin and key texts stay locked until DisplayRewardDetails unlocks them.
void RewardSlice::PrepareForShowingReward() {
    if (_rewardInstance) Destroy(std::exchange(_rewardInstance, nullptr));
    _currentCoinsText->LockText();
    _currentKeysText->LockText();
}

// Returns a template to copy, not a live node, or null if there is nothing to show. A currency
// reward with value 0 has no pack and so gives null without a log entry.
Node* RewardSlice::GetRewardModel(const RewardItemData& reward) const {
    switch (reward.Type) {
        case RewardType::Currency: {
            const auto* visuals = RewardParts::FindCurrencyVisuals(*_itemVisualsSystem, reward.GetCurrencyType());
            const auto* pack = visuals ? RewardParts::FindPack(*visuals, reward.Value) : nullptr;
            return pack ? pack->GetMenuModelTemplate() : nullptr;
        }
        case RewardType::Trophy:
            return _itemVisualsSystem->GetTrophyModel(reward.ID);
        case RewardType::Hoverboard:
            if (!_hoverboardContainerTemplate) UILog().ErrorFormat("{0} has no hoverboard container.", SliceName());
            return _hoverboardContainerTemplate;
        case RewardType::SeasonHuntToken:
            return _itemVisualsSystem->GetSeasonTokenMenuModel();
        case RewardType::ScoreMultiplier:
            return _itemVisualsSystem->GetScoreMultiplierMenuModel(reward.ID);
        case RewardType::LootBox: {
            // A box won from a box: shown shut, since it is queued to open next.
            const auto box = RewardParts::FindLootBox(reward.ID);
            return box ? _itemVisualsSystem->GetLootBoxMenuModel(box->VisualId) : nullptr;
        }
        default:
            UILog().ErrorFormat("Unsupported reward format: {0}", reward.Type);
            return nullptr;
    }
}

Node* RewardSlice::CreateRewardModel(const RewardItemData& reward) {
    const Node* model = GetRewardModel(reward);
    // Without a model the screen still runs: _rewardInstance stays null after
    // PrepareForShowingReward, and RewardAnimator allows for that.
    if (!model) return nullptr;
    _rewardInstance = Instantiate(model, _rewardRoot);
    // The copy arrives with the template's layers, so the root's layer is applied to the whole
    // tree.
    _rewardInstance->SetLayerRecursively(_rewardRoot->Layer());
    ConfigureReward(*_rewardInstance, reward);
    return _rewardInstance;
}

void RewardSlice::ConfigureReward(Node& rewardInstance, const RewardItemData& reward) {
    // Other kinds of reward, and models without this component, are left as they were
    // instantiated.
    auto* container = reward.IsBoard() ? rewardInstance.GetComponent<MenuHoverboardContainer>() : nullptr;
    if (container) container->ShowHoverboard(reward.GetBoardUpgradeId().Board, reward.GetBoardUpgradeId().Upgrade);
}

Animator* RewardSlice::RewardAnimator() const {
    // The search goes up through the parents, so an animator above the instance is found as well.
    return _rewardInstance ? _rewardInstance->GetComponentInParent<Animator>() : nullptr;
}

void RewardSlice::OnRewardDisplayed() {
    // Copied before the call, for the same reason as in CloseView.
    if (const auto callback = _stateInfo->RewardDisplayedCallback) callback();
}

void RewardSlice::DisplayRewardDetails(const RewardPtr& reward) {
    const auto details = std::make_shared<RewardDetailsStateInfo>();
    details->Reward = reward;
    const auto context = std::make_shared<Corvane::NavigationContext>(_rewardDetailsView);
    context->Set(details);
    // Handed on so that the details view can show the season title, which depends on this state
    // being present.
    if (const auto season = TryGetState<SeasonHuntRewardStateInfo>()) context->Set(season);
    Navigator().NavigateTo(context);
    _onRewardDisplayed.Raise();
    _currentCoinsText->UnlockText();
    _currentKeysText->UnlockText();
}

void RewardSlice::CloseRewardDetails() {
    // Goes back only if the details are really in front. Otherwise this would leave some other
    // view.
    if (Navigator().CurrentView() == _rewardDetailsView) Navigator().GoBack();
}

// The details view counts as in front too, since it lies over this one. While a navigation runs or
// waits the answer is false, so taps and the timed reveal do not add another.
bool RewardSlice::IsInFront() const {
    if (Navigator().IsNavigating() || Navigator().HasNavigationQueued()) return false;
    return IsInCurrentView() || Navigator().CurrentView() == _rewardDetailsView;
}

QUARN_DESCRIBE(GetSingleRewardSlice) {
    QUARN_FIELD(_rewardDetailsDisplayTime);
    QUARN_FIELD(_clickDelay);
    QUARN_FIELD(_dismissDelay);
    QUARN_FIELD(_animatorBoostSpeed);
    QUARN_FIELD(_backHandlingEvent, Required);
    QUARN_FIELD(_playSingleRewardAudioEvent);
    QUARN_FIELD(_okButton, Required);
    QUARN_METHOD(ExitView);
}

void GetSingleRewardSlice::PrepareShow() {
    // The base call leads to SetData, which starts the reveal timer. The routine below runs beside
    // it and only delays when taps begin to count.
    RewardSlice::PrepareShow();
    StartRoutine(WaitForClickActive());
}

void GetSingleRewardSlice::PrepareHide() {
    RewardSlice::PrepareHide();
    // Routines stop before the listeners go. Otherwise WaitForClickActive could add them again
    // after the view is hidden.
    StopAllRoutines();
    _backHandlingEvent->RemoveListeners(this);
    _okButton->OnClick.RemoveListeners(this);
}

void GetSingleRewardSlice::SetData(const RewardSliceStateInfo& stateInfo) {
    _reward = stateInfo.RewardData;
    PrepareForShowingReward();
    CreateRewardModel(*_reward);
    OnRewardDisplayed();
    StartRoutine(WaitAndShowRewards());
}

Routine GetSingleRewardSlice::WaitForClickActive() {
    co_await RealSeconds(_clickDelay);
    _backHandlingEvent->AddListener(this, &GetSingleRewardSlice::OnTapToContinue);
    _okButton->OnClick.AddListener(this, &GetSingleRewardSlice::OnTapToContinue);
}

Routine GetSingleRewardSlice::WaitAndShowRewards() {
    co_await RealSeconds(_rewardDetailsDisplayTime);
    while (!IsInFront()) co_await NextFrame();
    DisplayReward();
}

void GetSingleRewardSlice::DisplayReward() {
    // Both the timer and a tap end up here. The first call sets the flag and the second returns,
    // so sound and details come once.
    if (std::exchange(_isRevealed, true)) return;
    if (_playSingleRewardAudioEvent) _playSingleRewardAudioEvent->Raise();
    DisplayRewardDetails(_reward);
    StartRoutine(WaitToDismiss());
}

Routine GetSingleRewardSlice::WaitToDismiss() {
    co_await RealSeconds(_dismissDelay);
    // Until this point a tap cannot close the screen, which gives the player time to read the
    // details.
    _rewardState = RewardState::Shown;
}

// The first tap while Showing speeds up the animation and reveals the details at once. A tap in
// SpeedUp or Leaving does nothing, and one in Shown leaves.
void GetSingleRewardSlice::OnTapToContinue() {
    if (!IsInFront()) return;
    if (_rewardState == RewardState::Showing) {
        if (Animator* animator = RewardAnimator()) animator->SetSpeed(_animatorBoostSpeed);
        _rewardState = RewardState::SpeedUp;
        DisplayReward();
    } else if (_rewardState == RewardState::Shown) {
        if (!Currency::IsTokenType(_reward->GetCurrencyType())) return ExitView();
        // Set before the unlock is tried, so further taps are ignored until the result arrives.
        _rewardState = RewardState::Leaving;
        AppManagers::Characters().TryUnlockTokenCharacter(
            _reward->GetCurrencyType(),
            Delegate<CharacterOutfitIdentifier>(this, &GetSingleRewardSlice::HandleCharacterUnlocked));
    }
}

void GetSingleRewardSlice::ExitView() {
    _rewardState = RewardState::Leaving;
    // The details lie on top, so they are closed before this view is.
    CloseRewardDetails();
    CloseView();
}

void GetSingleRewardSlice::HandleCharacterUnlocked(const CharacterOutfitIdentifier& characterOutfit) {
    // Runs whether or not a character was unlocked. With None the screen simply closes.
    ExitView();
    if (characterOutfit == CharacterOutfitIdentifier::None) return;
    // The new character gets a reward view of its own, which receives the same next view as this
    // one.
    SystemProvider::GetSystem<RewardViewSystem>()->QueueRewardView(
        std::make_shared<RewardItemData>(RewardType::Character, characterOutfit.ToString()),
        RewardPlacement::CharacterTokenPurchase, _stateInfo->NextView);
}

}  // namespace Quarn::Corvane
