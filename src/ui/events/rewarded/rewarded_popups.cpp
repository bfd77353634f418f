/*
 * Opens popups that offer a reward for a video, and pays the reward out. The helper packs the
 * popup's data and the view it was opened from into a navigation state; the slice reads that state
 * back in `PrepareShow`, checks that the data is of its own kind, and passes control to
 * `InitializeRewardedPopup`, which the subclasses extend. After that the ad button's events, the
 * taps and, for the timed popup, the frame update drive it. An accepted popup reports its closing
 * action first, then runs the virtual `ClosePopup`, and the wallet and the reward views follow
 * last.
 */
#include "ui/events/rewarded/rewarded_popups.h"

#include "ads/ad_placements_manager.h"
#include "analytics/analytics_manager.h"
#include "analytics/events/app_events.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "assets/item_visuals_system.h"
#include "content/data/ads_data.h"
#include "content/data/game_data.h"
#include "content/data/loot_data.h"
#include "engine/canvas/image.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "foundation/math/math_utils.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "meta/economy/rewards_manager.h"
#include "profile/profile_model.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/framework/ui_log.h"
#include "ui/items/rewards/reward_view_system.h"
#include "ui/items/rewards/reward_widgets.h"

namespace Quarn::Corvane {
namespace {

/// The prizes of one opening and the time left on its clock. It stays with the navigation, so that a popup that a
/// full-screen view has replaced comes back to the front with the same prizes and the clock where it was.
struct TimedRichesOpening : StateInfo {
    RewardList Rewards;
    float TimeLeft = 0.0f;  ///< Real seconds.
};

}  // namespace

// Null data, a missing library and an unknown view all end as a null `view`, so nothing is queued
// and the caller gets false.
bool RewardedPopupHelper::ShowPopup(const std::shared_ptr<RewardedPopupData>& data) {
    const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    ViewConfig* view = data && library ? library->GetViewForPopup(data->ViewId) : nullptr;
    if (!view) return false;
    auto state = std::make_shared<RewardedPopupStateInfo>();
    state->RewardedPopupData = data;
    // Taken before the popup is queued, so it names the view the popup was opened from; the slice
    // hands it to the closing event.
    state->ParentViewConfig = Navigator().CurrentView();
    auto context = std::make_shared<NavigationContext>(view);
    context->Set(state);
    Navigator().QueueNavigation(context, true);
    return true;
}

bool RewardedPopupHelper::TryShowRewardedPopup(const std::shared_ptr<RewardedPopupData>& data) {
    if (!ShowPopup(data)) return false;
    AppManagers::Analytics().LogEvent(PopupDisplayedEvent().Configure(data->ID, Navigator().CurrentView()));
    return true;
}

QUARN_DESCRIBE(RewardedPopupSlice) {
    // Not marked Required, which is why the base tests it for null before it attaches or detaches
    // listeners.
    QUARN_FIELD(_adsButtonWidget);
    QUARN_FIELD(_rewardViewSystem, Required);
    QUARN_METHOD(HandleOnClosePopup);
    QUARN_METHOD(HandleOnAdButtonClicked);
}

void RewardedPopupSlice::PrepareShow() {
    Slice::PrepareShow();
    const auto state = TryGetState<RewardedPopupStateInfo>();
    // `AcceptsData` has to pass before the data is stored: `Data<T>()` is an unchecked
    // `static_cast`, so data of another kind would be read as the wrong type.
    if (!state || !state->RewardedPopupData || !AcceptsData(*state->RewardedPopupData)) {
        UILog().Warning(
            "[RewardedPopupSlice] Opened popup slice without providing state info. Please use the "
            "RewardedPopupsHelper.");
        // Goes back directly instead of through `ClosePopup`: no listener is attached yet, and an
        // override may do more than close, as the offline earnings popup does when it restarts its
        // period.
        Navigator().GoBack();
        return;
    }
    _rewardedPopupData = state->RewardedPopupData;
    _parentViewConfig = state->ParentViewConfig;
    InitializeRewardedPopup();
}

// Subclasses call this first and then fill in their own content. Without an ad button there is
// nothing to attach, and the rest of the popup still works.
void RewardedPopupSlice::InitializeRewardedPopup() {
    if (!_adsButtonWidget) return;
    _adsButtonWidget->Initialize(
        AppManagers::AdPlacements().GetAdPlacementByPlacementId(_rewardedPopupData->AdPlacementID),
        RequestType::Single);
    // The handlers are virtual, so these pointers to base members reach the subclass's override. A
    // failed request and a failed video share one handler.
    _adsButtonWidget->OnWatchedAdSuccess.AddListener(this, &RewardedPopupSlice::HandleOnWatchedAdSuccess);
    _adsButtonWidget->OnWatchedAdFailure.AddListener(this, &RewardedPopupSlice::HandleOnWatchedAdFailure);
    _adsButtonWidget->OnAdRequestFailure.AddListener(this, &RewardedPopupSlice::HandleOnWatchedAdFailure);
}

void RewardedPopupSlice::NotifyPopupClosed(std::string_view action) {
    AppManagers::Analytics().LogEvent(PopupClosedEvent().Configure(_rewardedPopupData->ID, _parentViewConfig, action));
}

void RewardedPopupSlice::HandleOnClosePopup() {
    if (!_rewardedPopupData) return;
    NotifyPopupClosed(PopupClosedEvent::ActionDismiss);
    ClosePopup();
}

// Mirrors the three subscriptions of `InitializeRewardedPopup`. An event added there has to be
// removed here too, or it could still reach a popup that has closed.
void RewardedPopupSlice::DetachAdButton() {
    if (!_adsButtonWidget) return;
    _adsButtonWidget->OnWatchedAdSuccess.RemoveListeners(this);
    _adsButtonWidget->OnWatchedAdFailure.RemoveListeners(this);
    _adsButtonWidget->OnAdRequestFailure.RemoveListeners(this);
}

void RewardedPopupSlice::ClosePopup() {
    DetachAdButton();
    Navigator().GoBack();
}

// The caller has already reported its action. Closing comes first, so the ad button is detached
// before anything is paid, and the virtual call also runs the closing work of a subclass.
void RewardedPopupSlice::GiveRewardAndClosePopup(const RewardPtr& reward, RewardOrigin origin) {
    ClosePopup();
    AppManagers::Rewards().AddRewardToWallet(reward, origin, false);
    _rewardViewSystem->ShowRewardView(reward, RewardPlacement::Default);
}

void RewardedPopupSlice::GiveRewardsAndClosePopup(const RewardList& rewards, RewardOrigin origin) {
    ClosePopup();
    AppManagers::Rewards().AddRewardsToWallet(rewards, origin);
    _rewardViewSystem->ShowMultipleRewardViews(rewards, RewardPlacement::Default);
}

/// Two prizes for a video, offered against a countdown on real time that stands still while the video plays.
class TimedRichesRewardedPopupSlice : public RewardedPopupSlice {
    QUARN_OBJECT(TimedRichesRewardedPopupSlice, RewardedPopupSlice)

public:
    void UpdateSlice() override {
        RewardedPopupSlice::UpdateSlice();
        // `_opening` is null until the popup has been initialized with accepted data. The two
        // flags stop the clock while a video is under way and after the time has run out.
        if (!_opening || _timerPaused || _timedOut) return;
        const float countdown = Data<TimedRichesRewardedPopupData>().Countdown;
        // A reference into the shared opening, so each frame's subtraction is also what the
        // navigation keeps.
        float& timer = _opening->TimeLeft;
        timer -= Time::UnscaledDeltaTime();
        // With a countdown of 10 and 7.5 seconds left the image is filled to 0.75. A countdown of
        // 0 would divide by zero, so it shows an empty image, and the popup times out on the same
        // update.
        _timerImage->SetFillAmount(countdown > 0.0f ? timer / countdown : 0.0f);
        if (timer <= 0.0f) HandleOnTimedOut();
    }

    void HandleOnTimedOut() {
        // Set before closing, so that an update arriving while the popup is still going away does
        // not report a second timeout.
        _timedOut = true;
        NotifyPopupClosed(PopupClosedEvent::ActionTimedOut);
        ClosePopup();
    }

    // The clock stops at the tap, so the time spent requesting the video is not charged to the
    // player either.
    void HandleOnAdButtonClicked() override { _timerPaused = true; }

protected:
    bool AcceptsData(const RewardedPopupData& data) const override {
        return dynamic_cast<const TimedRichesRewardedPopupData*>(&data) != nullptr;
    }

    void InitializeRewardedPopup() override {
        RewardedPopupSlice::InitializeRewardedPopup();
        // Prizes are rolled only when the navigation holds none for this opening; rolling on each
        // initialization would change the prizes and refill the clock when the popup comes back.
        _opening = TryGetState<TimedRichesOpening>();
        if (!_opening) {
            _opening = RollPrizes();
            NavigationContext()->Set(_opening);
        }
        const RewardList& rewards = _opening->Rewards;
        const Ref<RewardItemWidget> widgets[] = {_firstRewardWidget, _secondRewardWidget};
        // The widgets follow the list and not the tables: if the first table gives nothing and the
        // second gives a prize, that prize takes the first widget and the second widget is hidden.
        for (size_t i = 0; i < 2; ++i) {
            widgets[i]->GetNode()->SetActive(i < rewards.size());
            if (i < rewards.size()) widgets[i]->SetData(rewards[i], false, true);
        }
    }

    // A missing table or a table that yields no reward is skipped, so the list holds zero to two
    // prizes and no null entries.
    std::shared_ptr<TimedRichesOpening> RollPrizes() const {
        auto opening = std::make_shared<TimedRichesOpening>();
        const auto& data = Data<TimedRichesRewardedPopupData>();
        opening->TimeLeft = data.Countdown;
        const auto tables = GameDataManager::Instance().LootTables();
        for (const std::string& id : {data.LootTableFirstReward, data.LootTableSecondReward}) {
            const auto table = tables ? tables->GetLootTableData(id) : nullptr;
            if (const RewardPtr reward = table ? AppManagers::Rewards().GetRewardItemFromLootTable(*table) : nullptr)
                opening->Rewards.push_back(reward);
        }
        return opening;
    }

    // The pause set by the tap is left on, so the countdown cannot run out after the claim.
    void HandleOnWatchedAdSuccess() override {
        NotifyPopupClosed(PopupClosedEvent::ActionClaim);
        GiveRewardsAndClosePopup(_opening->Rewards, RewardOrigin::RewardedVideo);
    }

    void HandleOnWatchedAdFailure() override { _timerPaused = false; }

private:
    Ref<Image> _timerImage;
    Ref<RewardItemWidget> _firstRewardWidget;
    Ref<RewardItemWidget> _secondRewardWidget;
    // Shared with the navigation context, which holds the same object.
    std::shared_ptr<TimedRichesOpening> _opening;
    bool _timerPaused = false;
    bool _timedOut = false;
};
QUARN_DESCRIBE(TimedRichesRewardedPopupSlice) {
    QUARN_FIELD(_timerImage, Required);
    QUARN_FIELD(_firstRewardWidget, Required);
    QUARN_FIELD(_secondRewardWidget, Required);
}

/// The coins earned while the player was away: claimed, or multiplied by a video. Every close restarts the period.
class OfflineEarningsRewardedPopupSlice : public RewardedPopupSlice {
    QUARN_OBJECT(OfflineEarningsRewardedPopupSlice, RewardedPopupSlice)

public:
    void HandleOnClaimRewards() {
        // The reward exists only once the popup has been initialized, so an earlier tap is
        // ignored.
        if (!_reward) return;
        NotifyPopupClosed(PopupClosedEvent::ActionClaim);
        GiveEarningsAndClosePopup(RewardOrigin::OfflineEarnings);
    }

protected:
    bool AcceptsData(const RewardedPopupData& data) const override {
        return dynamic_cast<const OfflineEarningsRewardedPopupData*>(&data) != nullptr;
    }

    void InitializeRewardedPopup() override {
        RewardedPopupSlice::InitializeRewardedPopup();
        const auto& data = Data<OfflineEarningsRewardedPopupData>();
        // The amount is worked out here from the stored date and the present time and then held in
        // `_reward`; the label copies the value, so later changes to the reward do not alter the
        // text.
        const DateTime since = CurrentProfile().RewardedPopups().LastTimeOfflineEarningsGiven;
        _reward = std::make_shared<RewardItemData>(RewardType::Currency, "Coins",
                                                   data.GetCoinsEarned(since, AppCore::Time().ClientTime()));
        _coinText->SetText([value = _reward->Value] { return ToFormattedNumber(value); });
        _adButtonText->SetText([multiplier = data.Multiplier] {
            return AppManagers::Localization().FormatString("ui.common.getVariableX", ToFormattedNumber(multiplier));
        });
    }

    void HandleOnWatchedAdSuccess() override {
        // Multiplies the reward in place before it is paid: 120 coins with a multiplier of 2
        // become 240. A product too large for the type stops at the limit instead of wrapping
        // round.
        _reward->Value =
            MathUtils::SaturatedMultiply(_reward->Value, Data<OfflineEarningsRewardedPopupData>().Multiplier);
        NotifyPopupClosed(PopupClosedEvent::ActionDoubleUp);
        GiveEarningsAndClosePopup(RewardOrigin::RewardedVideo);
    }

    /// The clock may have been set back since the popup came up, leaving nothing earned: then it only closes.
    void GiveEarningsAndClosePopup(RewardOrigin origin) {
        if (_reward->Value < 1) return ClosePopup();
        GiveRewardAndClosePopup(_reward, origin);
    }

    // Reached from the close button as well as from both ways of claiming. The date can be reset
    // before the wallet is credited because `_reward` already holds its amount. A popup opened at
    // 12:00 and closed at 12:05 starts the next period at 12:05.
    void ClosePopup() override {
        RewardedPopupModel& model = CurrentProfile().RewardedPopups();
        model.ResetOfflineEarningsDate(AppCore::Time().ClientTime());
        RewardedPopupSlice::ClosePopup();
    }

private:
    Ref<RichTextLocalized> _coinText;
    Ref<RichTextLocalized> _adButtonText;
    RewardPtr _reward;
};
QUARN_DESCRIBE(OfflineEarningsRewardedPopupSlice) {
    QUARN_FIELD(_coinText, Required);
    QUARN_FIELD(_adButtonText, Required);
    QUARN_METHOD(HandleOnClaimRewards);
}

/// A loot box for a video.
class SurpriseGiftRewardedPopupSlice : public RewardedPopupSlice {
    QUARN_OBJECT(SurpriseGiftRewardedPopupSlice, RewardedPopupSlice)

public:
    static constexpr std::string_view HeaderTextKey = "ui.popups.surpriseGiftHeader";

protected:
    bool AcceptsData(const RewardedPopupData& data) const override {
        return dynamic_cast<const SurpriseGiftRewardedPopupData*>(&data) != nullptr;
    }

    void InitializeRewardedPopup() override {
        RewardedPopupSlice::InitializeRewardedPopup();
        const std::string& id = Data<SurpriseGiftRewardedPopupData>().LootBoxType;
        const auto boxes = GameDataManager::Instance().LootBoxes();
        const auto box = boxes ? boxes->GetLootBoxData(id) : nullptr;
        // Built before the box is looked up, so `HandleOnWatchedAdSuccess` has a reward to give
        // even when the early return below leaves the image and the header unset.
        _reward = std::make_shared<RewardItemData>(RewardType::LootBox, id, 1);
        if (!box) return;
        _lootboxImage->SetSprite(_itemVisualsSystem->GetLootBoxIcon(box->VisualId));
        // Captures the name's key and not its text, so the name is looked up each time the
        // function runs.
        _headerText->SetText([name = box->Name] {
            const LocalizationManager& texts = AppManagers::Localization();
            return texts.FormatString(HeaderTextKey, texts.GetString(name));
        });
    }

    void HandleOnWatchedAdSuccess() override {
        NotifyPopupClosed(PopupClosedEvent::ActionClaim);
        GiveRewardAndClosePopup(_reward, RewardOrigin::SurpriseGift);
    }

private:
    Ref<RichTextLocalized> _headerText;
    Ref<Image> _lootboxImage;
    Ref<UIItemVisualsSystem> _itemVisualsSystem;
    RewardPtr _reward;
};
QUARN_DESCRIBE(SurpriseGiftRewardedPopupSlice) {
    QUARN_FIELD(_headerText, Required);
    QUARN_FIELD(_lootboxImage, Required);
    QUARN_FIELD(_itemVisualsSystem, Required);
}

}  // namespace Quarn::Corvane
