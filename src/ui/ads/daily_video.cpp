/*
 * Runs the daily video's button on the home screen and the popup that lists the day's fixed
 * prizes. Both compare the profile's count of videos watched today with the number of fixed
 * prizes. After the day's first video the popup is marked as due once the reward views are over,
 * and TryOpenDuePopup() opens it later. In the popup each prize has a widget, which passes its
 * index to OnVideoWatched() when its video is finished; the popup then grants the prize, moves on
 * to the next widget and shows the reward. When the day runs out, the popup rebuilds its widgets
 * for the new one.
 */
#include "ui/ads/daily_video.h"

#include "ads/ad_manager.h"
#include "ads/ad_placements_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/data/reward_data.h"
#include "engine/animation/animation.h"
#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "meta/economy/rewards_manager.h"
#include "platform/key_value_store.h"
#include "platform/platform.h"
#include "profile/profile_model.h"
#include "ui/ads/interstitials.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/items/rewards/modular_reward_widget.h"
#include "ui/items/rewards/reward_view_system.h"

namespace Quarn::Corvane {
namespace {

/// The popup waits this long past midnight, so that it is surely the next day when it starts over.
constexpr double ResetMarginSeconds = 5.0;

const GeneralData& General() { return *GameDataManager::Instance().General(); }
bool IsPopupEnabled() { return General().DailyVideoPopupGroup != GeneralData::DailyVideoGroupDisabled; }

int WatchedToday() { return CurrentProfile().AdPlacement().TotalDailyCount; }
int FixedPrizes() { return AppManagers::AdPlacements().DailyVideoFixedPrizesCount(); }
// The midnight that follows the last cap reset, not the one that follows the current time: a reset
// on Monday at 14:30 gives Tuesday 00:00, and it stays so until the next reset.
DateTime EndOfVideoDay() {
    return CurrentProfile().AdPlacement().AdPlacementsDailyViews.LastCapReset.Date().AddDays(1);
}

/// The list of the day's prizes waits for the home screen to be in front, which the reward views may have replaced.
struct DailyPrizesDue {
    // Set when the rewards have been claimed and cleared by TryOpenDuePopup(), so one claim opens
    // the list once.
    bool isDue = false;
};

}  // namespace

QUARN_DESCRIBE(MainMenuAdWatchingControl) {
    QUARN_FIELD(_buttonAnimation);
    QUARN_FIELD(_popupButton, Required);
    QUARN_FIELD(_timer, Required);
    QUARN_FIELD(_timerPadding);
    QUARN_FIELD(_goldBackground, Required);
}

void MainMenuAdWatchingControl::OnCreate() {
    if (!IsPopupEnabled()) return;
    AdManager::Instance().OnAnyAdClosed.AddListener(this, &MainMenuAdWatchingControl::OnAnyAdClosed);
    _popupButton->OnClick.AddListener(this, OnOpenPopup);

    // The reward's view replaces the home screen, so this must still be called when the button is gone.
    _onClaimedRewards = Delegate<>(_rewardViewSystem, [self = Ref(this)] {
        if (self) self->_rewardViewSystem->OnLastRewardShown.RemoveListener(self->_onClaimedRewards);
        // The event does not say which reward was shown, so the day's count decides: at 1 the list
        // becomes due, at 0 or from 2 on it does not.
        if (WatchedToday() == 1) Service<DailyPrizesDue>().isDue = true;
    });
    _rewardViewSystem->OnLastRewardShown.AddListener(_onClaimedRewards);
}

// The delegate is empty if OnCreate() returned early because the popup was disabled.
void MainMenuAdWatchingControl::OnDestroy() {
    if (_onClaimedRewards) _rewardViewSystem->OnLastRewardShown.RemoveListener(_onClaimedRewards);
}

void MainMenuAdWatchingControl::Initialize(PlacementPtr data) {
    DailyVideoAdWatchingControl::Initialize(std::move(data));
    if (CurrentProfile().UISeen().HasSeenFirstTimeWelcome) PlayAnimation(ReadyAnimation);
}

void MainMenuAdWatchingControl::PrepareDailyVideo() {
    AdPlacementData ? Initialize(AdPlacementData) : InitializeOwnPlacement();
    OnAdWatchedSuccess.AddListener(this, &MainMenuAdWatchingControl::HandleBackFromAdWatch);
    OnAdWatchedFailed.AddListener(this, &MainMenuAdWatchingControl::HandleAdWatchCancelled);
}

void MainMenuAdWatchingControl::DismissDailyVideo() {
    OnAdWatchedSuccess.RemoveListeners(this);
    OnAdWatchedFailed.RemoveListeners(this);
    Dismiss();
}

// Dismissing first takes both listeners off before PrepareDailyVideo() adds them again; otherwise
// they would be registered on top of the old ones.
void MainMenuAdWatchingControl::RefreshDailyVideo() {
    DismissDailyVideo();
    PrepareDailyVideo();
}

// Runs only until the welcome is marked as seen; after that Initialize() asks for the ready
// animation instead.
void MainMenuAdWatchingControl::PlayShowUpAnimation() {
    UISeenModel& seen = CurrentProfile().UISeen();
    if (seen.HasSeenFirstTimeWelcome) return;
    seen.MarkFirstTimeWelcome();
    PlayAnimation(ShowUpAnimation);
}

void MainMenuAdWatchingControl::PlayAnimation(std::string_view name) {
    if (_buttonAnimation && _watchAdButton->IsReadyToPlay()) _buttonAnimation->Play(name);
}

// The flag is kept as 0 or 1, and an unchanged value costs no write or save.
void MainMenuAdWatchingControl::SetBackFromAdWatch(bool isBack) {
    KeyValueStore& store = Platform::Current().KeyValues();
    if (store.GetInt(InterstitialsHelper::BackFromAdWatchKey) == static_cast<int>(isBack)) return;
    store.SetInt(InterstitialsHelper::BackFromAdWatchKey, isBack);
    store.Save();
}

void MainMenuAdWatchingControl::UpdateVisuals() {
    DailyVideoAdWatchingControl::UpdateVisuals();
    if (!IsPopupEnabled()) return;
    const bool hasFixedPrizesLeft = WatchedToday() < FixedPrizes();
    // With five fixed prizes the popup button shows at counts 1 to 4: at 0 the list has not been
    // introduced, and at 5 it has nothing left to offer.
    _popupButton->GetNode()->SetActive(WatchedToday() > 0 && hasFixedPrizesLeft);
    ShowUrgency(hasFixedPrizesLeft);
}

void MainMenuAdWatchingControl::ShowUrgency(bool hasFixedPrizesLeft) {
    const bool isGold =
        hasFixedPrizesLeft && General().DailyVideoPopupGroup == GeneralData::DailyVideoGroupEnabledGoldButton;
    const double hoursLeft = (EndOfVideoDay() - AppCore::Time().ClientTime()).TotalHours();
    // The threshold is inclusive and in hours: if it is 3, the timer is hidden at 20:00 and
    // appears from 21:00. Without the gold look there is no timer, however late it is.
    const bool showTimer = isGold && hoursLeft <= General().DailyVideoPopupTimerThreshold;

    _goldBackground->SetActive(isGold);
    _timer->GetNode()->SetActive(showTimer);
    if (_timerPadding) _timerPadding->SetActive(showTimer);
    if (showTimer) _timer->Init(EndOfVideoDay());
}

void MainMenuAdWatchingControl::OnAnyAdClosed() {
    // The video that has just closed is not counted yet.
    const bool hasMore = WatchedToday() + 1 < FixedPrizes();
    ShowUrgency(hasMore);
    if (!hasMore) AdManager::Instance().OnAnyAdClosed.RemoveListeners(this);
}

void MainMenuAdWatchingControl::HandleBackFromAdWatch() {
    SetBackFromAdWatch(true);
    _popupButton->GetNode()->SetActive(WatchedToday() > 0 && IsPopupEnabled());
}

// A video left early sets the same flag as a finished one. The offer is then bound anew, which
// asks for another ad.
void MainMenuAdWatchingControl::HandleAdWatchCancelled() {
    SetBackFromAdWatch(true);
    RefreshDailyVideo();
}

bool MainMenuAdWatchingControl::TryOpenDuePopup() {
    // The flag is read and cleared in one step, so a second call returns false until another claim
    // sets it.
    if (!std::exchange(Service<DailyPrizesDue>().isDue, false)) return false;
    OnOpenPopup();
    return true;
}

void MainMenuAdWatchingControl::OnOpenPopup() {
    ViewConfig* popup = SystemProvider::GetSystem<ViewConfigLibrary>()->GetViewForPopup(DailyVideoPopup::ViewConfigId);
    if (popup) popup->NavigateToHere(false, true);
}

QUARN_DESCRIBE(DailyVideoWidget) {
    QUARN_FIELD(_rewards, Required);
    QUARN_FIELD(_adsButton, Required);
    QUARN_FIELD(_claimedContainer, Required);
    QUARN_FIELD(_claimedCheckmark, Required);
    QUARN_FIELD(_adsButtonRoot, Required);
    QUARN_FIELD(_claimableSpinEffect, Required);
    QUARN_FIELD(_currentRewardFrame, Required);
    QUARN_FIELD(_finalMessageText, Required);
    QUARN_FIELD(_finalGlowEffect, Required);
    QUARN_FIELD(_stepNextUnclaimed, Required);
    QUARN_FIELD(_stepNextUnclaimedNotFinal, Required);
}

void DailyVideoWidget::Initialize(const std::shared_ptr<RewardItemData>& reward, int videoIndex, int fixedCount,
                                  int totalVideosWatched, Delegate<int> videoWatchedAction) {
    _videoIndex = videoIndex;
    // Must be set before ShowStep(), which reads it. With five prizes, index 4 is the final one.
    _isFinal = videoIndex + 1 == fixedCount;
    _videoWatchedAction = std::move(videoWatchedAction);

    _rewards->SetData(reward);
    _finalMessageText->SetActive(_isFinal);
    _finalGlowEffect->SetActive(_isFinal);
    // With two videos watched, indexes 0 and 1 are claimed, 2 is current, and 3 onwards come
    // later.
    if (videoIndex == totalVideosWatched) {
        ShowStep(Step::Current);
    } else {
        ShowStep(videoIndex < totalVideosWatched ? Step::Claimed : Step::Later);
    }

    _adsButton->Initialize(AppManagers::AdPlacements().GetAdPlacementData(AdPlacementOptionsId::DailyVideoID),
                           RequestType::Single);
    _adsButton->OnWatchedAdSuccess.AddListener(this, &DailyVideoWidget::OnAdWatched);
}

void DailyVideoWidget::ShowStep(Step step) {
    for (Node* node : {_claimedContainer, _claimedCheckmark}) node->SetActive(step == Step::Claimed);
    for (Node* node : {_adsButtonRoot, _claimableSpinEffect, _currentRewardFrame})
        node->SetActive(step == Step::Current);
    _stepNextUnclaimed->SetActive(step == Step::Later);
    // The final prize goes without this node, even while it is still to come.
    _stepNextUnclaimedNotFinal->SetActive(step == Step::Later && !_isFinal);
}

void DailyVideoWidget::OnAdWatched() {
    _videoWatchedAction(_videoIndex);
    ShowStep(Step::Claimed);
}

QUARN_DESCRIBE(DailyVideoPopup) {
    QUARN_FIELD(_widgetTemplate, Required);
    QUARN_FIELD(_contentRoot, Required);
    QUARN_FIELD(_timer, Required);
}

void DailyVideoPopup::PrepareShow() {
    Slice::PrepareShow();
    SetupContent();
    // Added here and not in SetupContent(), which runs again for each new day and would add it
    // repeatedly.
    _timer->OnTimeExpired.AddListener(this, &DailyVideoPopup::OnTimeExpired);
}

void DailyVideoPopup::SetupContent() {
    // Nothing else starts a new day while the game stays open, and the timer would run out again at once.
    CurrentProfile().AdPlacement().ResetIfNewDay();

    _rewards = AppManagers::AdPlacements().GetPreloadedDailyVideoRewards();
    // Limited by the rewards actually loaded, so no index runs past _rewards: five prizes with
    // three loaded give three widgets. The widgets get this same count, so the last one shown is
    // marked as final.
    const int count = std::min(FixedPrizes(), static_cast<int>(_rewards.size()));
    for (int index = 0; index < count; ++index) {
        DailyVideoWidget* widget = Instantiate(_widgetTemplate, _contentRoot);
        widget->Initialize(_rewards[index], index, count, WatchedToday(), {this, &DailyVideoPopup::OnVideoWatched});
        _widgets.emplace_back(widget);
    }
    _timer->Init(EndOfVideoDay().AddSeconds(ResetMarginSeconds));
}

void DailyVideoPopup::OnTimeExpired() {
    // A rebuild would destroy the widget that is waiting for the video's result, so during an ad
    // only the flag is set, and OnVideoWatched() does the rebuild.
    _isRefreshDue = AdManager::Instance().IsAdPlaying();
    if (_isRefreshDue) return;
    for (const auto& widget : std::exchange(_widgets, {})) Destroy(widget->GetNode());
    SetupContent();
}

void DailyVideoPopup::OnVideoWatched(int index) {
    // Cloned so that the new origin does not end up on the entry in _rewards that the widget
    // displays. It is also taken before a rebuild replaces the list.
    const auto reward = _rewards[index]->Clone();
    reward->RewardOrigin = RewardOrigin::RewardedVideo;
    if (_isRefreshDue) {
        // It is yesterday's prize, and must not use up one of today's.
        AppManagers::Rewards().AddRewardToWallet(reward, RewardOrigin::RewardedVideo);
        // With the ad over, this second call clears the flag and builds the new day's widgets.
        OnTimeExpired();
    } else {
        AppManagers::AdPlacements().HandleDailyVideoWatchedSuccessfully(reward);
        // The last widget has no successor: with five widgets, index 4 gives 5 < 5 and nothing is
        // unlocked.
        if (index + 1 < std::ssize(_widgets)) _widgets[index + 1]->ShowWatchButton();
    }
    SystemProvider::GetSystem<RewardViewSystem>()->ShowRewardView(reward, RewardPlacement::Default);
}

}  // namespace Quarn::Corvane
