/*
 * Ties rewarded ad offers to their button and visuals, and passes on the reward once the ad has
 * been watched. Initialize binds a placement to the button and calls UpdateVisuals, which in the
 * base class fetches the next reward into `Reward` and shows it. A network change repeats
 * Initialize, while game data and profile events only refresh the visuals. The button's success
 * event leads to WatchAdButton_OnWatchedAdSuccess, which ends by raising OnAdWatchedSuccess with
 * the reward. The variants differ in where the reward comes from, how it is drawn and what happens
 * before that event.
 */
#include "ui/ads/ad_watching_controls.h"

#include "ads/ad_placements_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/reward_data.h"
#include "engine/animation/animation.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "foundation/math/math_utils.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "online/connectivity/app_network.h"
#include "profile/profile_manager.h"
#include "runner/session/core_runner_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/ui_log.h"
#include "ui/items/rewards/reward_states.h"
#include "ui/items/rewards/reward_view_system.h"
#include "ui/items/rewards/reward_widgets.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RewardedAdWatchingControl) {
    QUARN_FIELD(_adRequestType);
    QUARN_FIELD(_rewardViewSystem, Required);
    QUARN_FIELD(_watchAdButton, Required);
    // Not required, so it is checked for null before each use.
    QUARN_FIELD(_rewardVisuals);
    QUARN_FIELD(_visualsRoot, Required);
}

void RewardedAdWatchingControl::OnEnable() {
    AppCore::Network().OnChanged.AddListener(&_listening, [this] {
        // Before a placement is bound there is nothing to repeat, and Initialize would log an
        // error and hide the visuals.
        if (AdPlacementData) Initialize(AdPlacementData);
    });

    AdsButtonWidget& button = *_watchAdButton;
    button.OnStateChanged.AddListener(&_listening, [this](AdVisualState state) { OnAdButtonStateChanged(state); });
    button.OnWatchedAdFailure.AddListener(&_listening, [this] { OnAdWatchedFailed.Raise(); });
    button.OnAdRequestFailure.AddListener(&_listening, [this] { OnAdRequestFailed.Raise(); });
    button.OnWatchedAdSuccess.AddListener(&_listening, [this] { WatchAdButton_OnWatchedAdSuccess(); });
    button.OnAdAvailable.AddListener(&_listening, [this] { SetButtonActive(true); });

    const auto update = [this] {
        // The base GetNextVideoReward dereferences the placement, so an event that comes before it
        // is bound must be ignored.
        if (AdPlacementData) UpdateVisuals();
    };
    GameDataManager::Instance().OnGameDataProcessed.AddListener(&_listening, update);
    AppManagers::Profiles().OnProfileLoaded.AddListener(&_listening, update);
    AppManagers::Profiles().OnProfileMerged.AddListener(&_listening, update);
}

void RewardedAdWatchingControl::Initialize(PlacementPtr data) {
    // Stored before the check, so that null also drops the earlier placement and the listeners
    // from OnEnable stop refreshing it.
    AdPlacementData = data;
    if (!data) {
        SetVisualsActive(false);
        AppLegacyLoggers::Instance().Ads.Error("AdPlacementData null. This shouldn't happen, please, check game data!");
        return;
    }
    _watchAdButton->Initialize(data, _adRequestType);
    UpdateVisuals();
    // The cap hides the offer only while the network is available. When the connection returns,
    // the network listener runs Initialize again and the cap is checked then.
    if (AppCore::Network().IsAvailable() && AppManagers::AdPlacements().IsAdPlacementCapped(data.get())) {
        SetVisualsActive(false);
    }
}

void RewardedAdWatchingControl::InitializeOwnPlacement() {
    Initialize(AppManagers::AdPlacements().GetAdPlacementData(GetAdPlacementOptionsId()));
}

void RewardedAdWatchingControl::SetRewardVisualsActive(bool active) {
    if (_rewardVisuals) _rewardVisuals->GetNode()->SetActive(active);
}

RewardedAdWatchingControl::RewardPtr RewardedAdWatchingControl::GetNextVideoReward() {
    return AppManagers::AdPlacements().GetNextVideoReward(*AdPlacementData);
}

void RewardedAdWatchingControl::UpdateVisuals() {
    Reward = GetNextVideoReward();
    // Without a reward the visuals keep the data they last showed; the success handler is what
    // reports the null.
    if (Reward && _rewardVisuals) _rewardVisuals->SetData(Reward);
}

void RewardedAdWatchingControl::WatchAdButton_OnWatchedAdSuccess() {
    const RewardPtr reward = Reward;  // A listener may bind the offer again.
    if (!reward) {
        AppLegacyLoggers::Instance().Ads.Error("Something wrong happened while retrieving Ad reward");
        return;
    }
    // Set before the reward is queued and raised, so that the view and the listeners both find the
    // origin on it.
    reward->RewardOrigin = RewardOrigin::RewardedVideo;
    // Keys for a revive resume the run, which a reward's view would then cover.
    if (!AppManagers::CoreRunner().IsInActiveRun())
        _rewardViewSystem->QueueRewardView(reward, RewardPlacement::Default);
    OnAdWatchedSuccess.Raise(reward);
}

void RewardedAdWatchingControl::GrantAsDailyVideo() {
    // Without a reward the manager is not told, and the base handler below logs the error.
    if (Reward) AppManagers::AdPlacements().HandleDailyVideoWatchedSuccessfully(Reward);
    // The qualified name runs the base handler itself. An unqualified call would dispatch to an
    // override, and one that calls this method would recurse without end.
    RewardedAdWatchingControl::WatchAdButton_OnWatchedAdSuccess();
}

QUARN_DESCRIBE_VALUE(RewardTypeVisuals) {
    QUARN_FIELD(Type);
    QUARN_FIELD(Visual, Required);
}

QUARN_DESCRIBE(DailyVideoAdWatchingControl) {
    QUARN_FIELD(_extraRewardsVisualsRoot, Required);
    QUARN_FIELD(_highValueRewardVisuals, Required);
    QUARN_FIELD(_bundleRewardVisuals);
    QUARN_FIELD(_extraRewardsVisuals);
}

// Replaces the base method without calling it, so it has to fetch `Reward` itself, and
// `_rewardVisuals` is not filled.
void DailyVideoAdWatchingControl::UpdateVisuals() {
    Reward = GetNextVideoReward();

    const AdPlacementsManager& placements = AppManagers::AdPlacements();
    const int watched = placements.GetNextDailyVideoIndex();
    const bool isGold =
        GameDataManager::Instance().General()->DailyVideoPopupGroup == GeneralData::DailyVideoGroupEnabledGoldButton;
    // At most one of the three visuals is shown. With the gold group, a bundle visual and 3 fixed
    // prizes, an index of 0 to 2 shows the bundle and 3 shows a single reward. Otherwise index 0
    // shows the high-value visual and later ones a single reward. The test for 0 keeps the bundle
    // on the first video even when there are no fixed prizes.
    const bool showBundle =
        isGold && _bundleRewardVisuals && (watched == 0 || watched < placements.DailyVideoFixedPrizesCount());
    const bool showSingle = !showBundle && watched > 0;

    if (_bundleRewardVisuals) _bundleRewardVisuals->SetActive(showBundle);
    _highValueRewardVisuals->SetActive(!showBundle && !showSingle);
    _extraRewardsVisualsRoot->SetActive(showSingle);
    if (showSingle) ShowSingleReward();
}

void DailyVideoAdWatchingControl::ShowSingleReward() {
    if (!Reward) {
        // Returns before the loop, so the entries stay as they were last set.
        UILog().Warning(" The reward obtained out the lootboox is null");
        return;
    }
    // Each entry is switched on or off, which also clears the one shown before. If no type's name
    // equals the reward's ID, none is left on.
    for (const RewardTypeVisuals& entry : _extraRewardsVisuals)
        entry.Visual->SetActive(EnumName(entry.Type) == Reward->ID);
}

QUARN_DESCRIBE(DailyKeysAdWatchingControl) { QUARN_FIELD(SubHeadlineText, Required); }

void DailyKeysAdWatchingControl::UpdateVisuals() {
    // Must come first, since it fetches the `Reward` that the text below needs.
    RewardedAdWatchingControl::UpdateVisuals();
    // The text is given a function with the key count copied into it, so it does not depend on
    // `Reward`, which the next refresh replaces.
    if (Reward) SubHeadlineText->SetText([keys = Reward->Value] { return LocalizationHelper::GetKeysValue(keys); });
}

QUARN_DESCRIBE(FreeCoinsAdWatchingControl) {}

void FreeCoinsAdWatchingControl::WatchAdButton_OnWatchedAdSuccess() {
    // The reward is added before the base handler runs, so listeners to OnAdWatchedSuccess find
    // that already done.
    AppManagers::AdPlacements().AddRewardFromAd(Reward);
    RewardedAdWatchingControl::WatchAdButton_OnWatchedAdSuccess();
}

QUARN_DESCRIBE(DoubleCoinsAdWatchingControl) {
    QUARN_FIELD(_minDoubleCoinsValueOffered);
    QUARN_FIELD(_maxDoubleCoinsValueOffered);
    QUARN_FIELD(_activeVisuals, Required);
    QUARN_FIELD(_loadingVisuals, Required);
    QUARN_FIELD(_failureVisuals, Required);
    QUARN_FIELD(_freeCoinsGroup, Required);
    QUARN_FIELD(_doubleCoinsGroup);
    QUARN_FIELD(_numberOfCoinsButtonText, Required);
    QUARN_FIELD(_animation);
}

void DoubleCoinsAdWatchingControl::Initialize(PlacementPtr data) {
    // Chosen here because this class's UpdateVisuals only draws `Reward`. The amount therefore
    // stays the same through profile and game data events, even if the run's coins change, until
    // Initialize runs again.
    Reward = GetNextVideoReward();
    _lastVisualState = AdVisualState::Hidden;  // So that whichever state the button takes is applied.
    RewardedAdWatchingControl::Initialize(std::move(data));
}

RewardedAdWatchingControl::RewardPtr DoubleCoinsAdWatchingControl::GetNextVideoReward() {
    // The limits mean that the offer is not always a doubling, so it always names its amount instead.
    _freeCoinsGroup->SetActive(true);
    if (_doubleCoinsGroup) _doubleCoinsGroup->SetActive(false);

    const int collected = AppManagers::CoreRunner().RunSessionData().Coins.Current.Value();
    // With limits of 100 and 500, 40 collected coins offer 100, 300 offer 300, and 900 offer 500.
    const int offered = collected < _minDoubleCoinsValueOffered ? _minDoubleCoinsValueOffered
                                                                : std::min(collected, _maxDoubleCoinsValueOffered);
    auto reward = std::make_shared<RewardItemData>(RewardType::Currency, "Coins", offered);
    // The value is already the full amount on offer, so nothing is left to multiply.
    reward->Multiplier = 1;
    return reward;
}

void DoubleCoinsAdWatchingControl::UpdateVisuals() {
    if (Reward)
        _numberOfCoinsButtonText->SetText(
            AppManagers::Localization().FormatText("+{0}", ToFormattedNumber(Reward->Value)));
}

void DoubleCoinsAdWatchingControl::OnAdButtonStateChanged(AdVisualState state) {
    // The new state is stored even when the method returns here. A repeated Active does not replay
    // the animation, but Active after Hidden is applied again. Hidden itself leaves the three
    // visuals as they were.
    if (std::exchange(_lastVisualState, state) == state || state == AdVisualState::Hidden) return;
    _activeVisuals->SetActive(state == AdVisualState::Active);
    _loadingVisuals->SetActive(state == AdVisualState::Inactive);
    _failureVisuals->SetActive(state == AdVisualState::Failure);
    if (state == AdVisualState::Active && _animation) _animation->Play();
}

QUARN_DESCRIBE(RewardMultiplierAdWatchingControl) {
    QUARN_FIELD(_parentSlice);
    QUARN_FIELD(_doubleMultiplierRoot, Required);
    QUARN_FIELD(_highMultiplierRoot, Required);
    QUARN_FIELD(_doubleMultiplierText, Required);
    QUARN_FIELD(_highMultiplierText, Required);
    QUARN_FIELD(_bonusAmountText, Required);
}

RewardedAdWatchingControl::RewardPtr RewardMultiplierAdWatchingControl::GetNextVideoReward() {
    // Looked up on first use when the field was not set, then kept.
    if (!_parentSlice) _parentSlice = GetComponentInParent<Slice>();
    // The reward comes from the state of the enclosing slice, not from the ad placement. It is
    // null when the slice has no such state.
    const auto details = _parentSlice->TryGetState<RewardDetailsStateInfo>();
    return details ? details->Reward : nullptr;
}

void RewardMultiplierAdWatchingControl::UpdateVisuals() {
    RewardedAdWatchingControl::UpdateVisuals();
    // Roots and texts keep their last content when there is no reward.
    if (!Reward) return;

    const LocalizationManager& texts = AppManagers::Localization();
    const int multiplier = Reward->Multiplier;
    _doubleMultiplierRoot->SetActive(multiplier == 2);
    // Any multiplier but 2 takes this form, even 1. A multiplier of 3 on a value of 50 puts 150 in
    // the high text and 3 in the bonus text, while 2 shows a fixed text without the product.
    _highMultiplierRoot->SetActive(multiplier != 2);
    if (multiplier == 2) {
        _doubleMultiplierText->SetText(texts.GetString(DoubleUpTextKey));
    } else {
        _highMultiplierText->SetText(texts.FormatString(
            HighMultiplierTextKey, ToFormattedNumber(MathUtils::SaturatedMultiply(multiplier, Reward->Value))));
    }
    _bonusAmountText->SetText(texts.FormatString(MultiplierTextKey, ToFormattedNumber(multiplier)));
}

void RewardMultiplierAdWatchingControl::WatchAdButton_OnWatchedAdSuccess() {
    // Hides the offer and skips the base handler, so no reward view is queued and the origin is
    // not changed. What the reward leads to is up to the listeners.
    SetVisualsActive(false);
    // Passes a copy of the pointer, so a listener that binds the offer again cannot replace the
    // reward while others are still being told.
    OnAdWatchedSuccess.Raise(RewardPtr(Reward));
}

}  // namespace Quarn::Corvane
