// The quests screen: the active mission set with its multiplier, and the achievements. Only templates name these.

#include "ads/ad_placement_options_id.h"
#include "ads/ad_placements_manager.h"
#include "app/app_managers.h"
#include "content/data/ads_data.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "meta/events/achievements/achievements_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "meta/events/missions/missions_manager.h"
#include "profile/profile_model.h"
#include "runner/session/core_runner_manager.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/events/missions/achievements_tab.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/tabbed_slice.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/widgets/progress_bar.h"
#include "ui/items/rewards/modular_background.h"
#include "ui/items/rewards/reward_widgets.h"
#include "ui/menus/ftue/ftue_popup_item.h"
#include "ui/run/celebration_slice.h"
#include "ui/shop/price_display.h"

namespace Quarn::Corvane {

/// One mission of the set, with its progress and the ways to skip it.
class MissionDisplay : public Component {
    QUARN_OBJECT(MissionDisplay, Component)

public:
    /// Nothing for none.
    void InitializeDisplay(const MissionPtr& mission) {
        // The display then keeps the mission it already had. Otherwise _activeMission must be set
        // before the calls below, because InitializeCompletionButtons dereferences it and
        // OnMissionProgress ignores every mission that is not equal to it.
        if (!mission) return;
        _activeMission = mission;
        // The lambda owns copies of the mission pointer and the colour, so it stays valid however
        // long the text keeps it, even after TerminateDisplay has cleared _activeMission.
        _missionDescription->SetText([mission, color = _missionTargetColor] {
            return LocalizationHelper::GetMissionDescription(mission->Target, mission->Condition, mission->Goal, color);
        });
        InitializeCompletionButtons();
        OnMissionProgress(mission);
    }

    // Drops the ad listeners first, then the mission. From then on OnMissionProgress ignores what
    // the manager reports, and PurchaseMissionComplete returns at once.
    void TerminateDisplay() {
        DismissAdRequests();
        _activeMission = nullptr;
    }

    // Clearing _isAdInitialized together with the listeners is what lets
    // InitializeCompletionButtons set the button up again later. Whoever removes the listeners
    // elsewhere has to clear the flag too.
    void DismissAdRequests() {
        if (!_watchAdsButton) return;
        _watchAdsButton->OnWatchedAdSuccess.RemoveListeners(this);
        _watchAdsButton->OnWatchedAdFailure.RemoveListeners(this);
        _watchAdsButton->OnAdRequestFailure.RemoveListeners(this);
        _isAdInitialized = false;
    }

    // Ends in one of three ways: the shortage prompt when the wallet can't pay, nothing when the
    // manager refuses the purchase, or the skip event when it goes through.
    void PurchaseMissionComplete() {
        if (!_activeMission) return;
        const Currency cost = AppManagers::Missions().GetMissionSkipCost();
        WalletModel& wallet = CurrentProfile().Wallet();
        if (!wallet.CanAfford(cost)) {
            NotEnoughCurrencySystem* shortage = _notEnoughCurrencySystem.Get();
            // Asks for the missing part only: with a cost of 500 and 320 in the wallet, the prompt
            // is given 180. The callback ignores its bool, so the prompt is dismissed whatever the
            // answer, provided its Ref still holds.
            shortage->Show(cost.CurrencyType, cost.Value - wallet.GetCurrency(cost.CurrencyType),
                           [shortage = Ref(shortage)](bool) {
                               if (shortage) shortage->Dismiss(true);
                           });
            return;
        }
        // The event follows a successful purchase only, so its listeners are not told of a skip
        // that didn't happen.
        if (!AppManagers::Missions().PurchaseMissionSkip(_activeMission)) return;
        if (_skipMissionEvent) _skipMissionEvent->Raise();
    }

    void WatchAdMissionComplete() {
        if (_skipMissionEvent) _skipMissionEvent->Raise();
        // Resets the ad setup before the mission is marked as completed, so a refresh set off by
        // the completion finds _isAdInitialized false and can prepare the button for the next
        // mission.
        DismissAdRequests();
        if (_activeMission) AppManagers::Missions().SetMissionAsCompletedByAds(_activeMission);
    }

    // Serves both a failed video and a failed request, so the player can still skip with currency.
    // The choice holds until InitializeCompletionButtons runs again.
    void HandleSkipWithAdsFailure() { ShowCoinOption(); }

    void OnMissionProgress(MissionPtr mission) {
        // The manager reports progress to each enabled display, and each one picks out its own
        // mission by comparing pointers. An equal mission held in another object would be ignored.
        if (!mission || mission != _activeMission) return;
        // Bar and text are capped separately, since progress can run past the goal: 12 of 10 gives
        // a full bar at 1.0 and the text "10/10".
        _missionProgressBar->SetValueNormalized(std::clamp(mission->NormalizedProgress(), 0.0f, 1.0f));
        _missionProgressText->SetText(AppManagers::Localization().FormatText(
            "{0}/{1}", ToFormattedNumber(std::min(mission->Progress, mission->Goal)),
            ToFormattedNumber(mission->Goal)));
        _inProgressGroup->SetActive(!mission->Completed);
        _completedGroup->SetActive(mission->Completed);
    }

protected:
    // Listens only while enabled. Progress made in the meantime is not lost, because
    // InitializeDisplay reads the current values from the mission itself.
    void OnEnable() override {
        AppManagers::Missions().OnMissionProgressUpdated.AddListener(this, &MissionDisplay::OnMissionProgress);
    }

    void OnDisable() override { AppManagers::Missions().OnMissionProgressUpdated.RemoveListeners(this); }

private:
    // Offers exactly one way to skip. The video needs a placement, a mission that allows
    // completion by ads, and a rewarded ad cap not yet reached; if one of these fails, the
    // purchase button is shown instead.
    void InitializeCompletionButtons() {
        const AdPlacementsManager& ads = AppManagers::AdPlacements();
        const AdPlacementOptionsId option(AdPlacementOptionsId::SkipMissionID);
        const auto placement = ads.GetAdPlacementData(option);
        const bool video = placement && _activeMission->ValidForAdsBasedCompletion && !ads.IsRewardedAdCapped(option);
        _watchAdMissionCompleteButton->SetActive(video);
        _purchaseMissionCompleteButton->SetActive(!video);
        // The flag keeps a repeated refresh from initializing the ad button again while its
        // listeners are attached. Those listeners name no mission: WatchAdMissionComplete reads
        // _activeMission when it runs, so they remain right when the display gets another mission.
        if (video && !_isAdInitialized) InitializeAdButton(placement);
        _missionCompletePriceDisplay->SetPrice(AppManagers::Missions().GetMissionSkipCost());
    }

    // Starts by dropping earlier listeners, so one watched ad can't complete the mission twice.
    // The flag is set last because DismissAdRequests clears it.
    void InitializeAdButton(const std::shared_ptr<AdPlacementData>& placement) {
        DismissAdRequests();
        _watchAdsButton->Initialize(placement, RequestType::Single);
        _watchAdsButton->OnWatchedAdSuccess.AddListener(this, &MissionDisplay::WatchAdMissionComplete);
        _watchAdsButton->OnWatchedAdFailure.AddListener(this, &MissionDisplay::HandleSkipWithAdsFailure);
        _watchAdsButton->OnAdRequestFailure.AddListener(this, &MissionDisplay::HandleSkipWithAdsFailure);
        _isAdInitialized = true;
    }

    // Sets the price again, so the button shows the cost as it is now and not as it was when the
    // video was offered.
    void ShowCoinOption() {
        _watchAdMissionCompleteButton->SetActive(false);
        _purchaseMissionCompleteButton->SetActive(true);
        _missionCompletePriceDisplay->SetPrice(AppManagers::Missions().GetMissionSkipCost());
    }

    Ref<RichTextLocalized> _missionDescription;
    // As bytes this is 255, 235, 4, a strong yellow, passed to the mission description for its
    // target.
    Color _missionTargetColor{1.0f, 0.9215686f, 0.0156863f, 1.0f};
    Ref<ProgressBar> _missionProgressBar;
    Ref<Text> _missionProgressText;
    Ref<Node> _inProgressGroup;
    Ref<Node> _completedGroup;
    Ref<Node> _watchAdMissionCompleteButton;
    Ref<AdsButtonWidget> _watchAdsButton;
    Ref<Node> _purchaseMissionCompleteButton;
    Ref<PriceDisplay> _missionCompletePriceDisplay;
    // Optional, hence the null test before each Raise.
    Ref<EventChannel> _skipMissionEvent;
    Ref<NotEnoughCurrencySystem> _notEnoughCurrencySystem;

    // True from InitializeAdButton until DismissAdRequests, that is, while the three ad listeners
    // are attached.
    bool _isAdInitialized = false;
    // Null before the first InitializeDisplay and after TerminateDisplay. The public handlers test
    // it or compare against it before use.
    MissionPtr _activeMission;
};
// The colour and the skip event are the only fields not marked Required: the first has a default,
// and the second is tested for null. PurchaseMissionComplete is described because no code in this
// class calls it.
QUARN_DESCRIBE(MissionDisplay) {
    QUARN_FIELD(_missionDescription, Required);
    QUARN_FIELD(_missionTargetColor);
    QUARN_FIELD(_missionProgressBar, Required);
    QUARN_FIELD(_missionProgressText, Required);
    QUARN_FIELD(_inProgressGroup, Required);
    QUARN_FIELD(_completedGroup, Required);
    QUARN_FIELD(_watchAdMissionCompleteButton, Required);
    QUARN_FIELD(_watchAdsButton, Required);
    QUARN_FIELD(_purchaseMissionCompleteButton, Required);
    QUARN_FIELD(_missionCompletePriceDisplay, Required);
    QUARN_FIELD(_skipMissionEvent);
    QUARN_FIELD(_notEnoughCurrencySystem, Required);
    QUARN_METHOD(PurchaseMissionComplete);
}

/// The missions tab.
class MissionStatusOverview : public TabbedPanel {
    QUARN_OBJECT(MissionStatusOverview, TabbedPanel)

public:
    static constexpr std::string_view MissionSetKey = "ui.missions.missionSet";

    // Draws the current state first, then subscribes to changes. PrepareHide removes the same
    // three listeners, so a listener added here needs its counterpart there.
    void UpdateMissions() {
        UpdateOnActiveMissions();
        UpdateMultiplier();
        AppManagers::Missions().OnActiveMissionSetUpdated.AddListener(this,
                                                                      &MissionStatusOverview::UpdateOnActiveMissions);
        AppManagers::ScoreMultiplier().OnScoreMultiplierUpdated.AddListener(this,
                                                                            &MissionStatusOverview::UpdateMultiplier);
        _infoButton->OnClick.AddListener(this, &MissionStatusOverview::HandleShowInfoPopup);
    }

    void PrepareHide() {
        // Also resets the ad setup of each display, so the next UpdateMissions initializes the ad
        // buttons anew where a video is on offer.
        for (const Ref<MissionDisplay>& display : _missionDisplays) display->DismissAdRequests();
        AppManagers::Missions().OnActiveMissionSetUpdated.RemoveListeners(this);
        AppManagers::ScoreMultiplier().OnScoreMultiplierUpdated.RemoveListeners(this);
        _infoButton->OnClick.RemoveListeners(this);
    }

    // Redraws the whole set, both when the screen is shown and when the manager announces a new
    // set. It can run any number of times, because each node is set on or off explicitly.
    void UpdateOnActiveMissions() {
        MissionsManager& missions = AppManagers::Missions();
        // Comes before the displays are filled, since each of them looks up the ad placement for
        // skipping.
        missions.RefreshAdsPlacements();
        // The index counts from zero, so index 0 is shown as set 1.
        const int set = missions.CurrentMissionSetIndex() + 1;
        _missionSetText->SetText([set] {
            const LocalizationManager& texts = AppManagers::Localization();
            return texts.FormatText("{0} {1}", texts.GetString(MissionSetKey), ToFormattedNumber(set));
        });

        // A set without a reward object shows the story node instead, so exactly one of the two is
        // visible.
        const RewardPtr reward = missions.CurrentReward();
        _storyReward->SetActive(reward == nullptr);
        _repeatableReward->GetNode()->SetActive(reward != nullptr);
        if (reward) _repeatableReward->SetData(reward, false, true);

        const std::vector<MissionPtr>& active = CurrentProfile().Missions().ActiveMissions;
        int completed = 0;
        for (size_t i = 0; i < _missionDisplays.size(); ++i) {
            // Spare displays are hidden: with two missions and three displays, the third goes off.
            // Missions beyond the number of displays are neither shown nor counted as completed.
            const bool shown = i < active.size();
            _missionDisplays[i]->GetNode()->SetActive(shown);
            if (!shown) continue;
            _missionDisplays[i]->InitializeDisplay(active[i]);
            if (active[i]->Completed) ++completed;
        }
        // The two lists mirror each other slot by slot. With three slots and two completed
        // missions, the first two "on" nodes and the third "off" node are visible. The lists must
        // be of equal length and order for each slot to show one node.
        for (int i = 0; i < std::ssize(_multiplierProgressOn); ++i) _multiplierProgressOn[i]->SetActive(i < completed);
        for (int i = 0; i < std::ssize(_multiplierProgressOff); ++i)
            _multiplierProgressOff[i]->SetActive(i >= completed);
    }

    void UpdateMultiplier() {
        const ScoreMultiplierManager& multiplier = AppManagers::ScoreMultiplier();
        _currentMultiplierText->SetText(
            AppManagers::Localization().FormatText("{0}/{1}", ToFormattedNumber(multiplier.MissionSetMultiplier()),
                                                   ToFormattedNumber(multiplier.MaxMissionMultiplier())));
    }

    /// The celebration of a new multiplier, or else the introduction or the info popup for a first visit.
    void TriggerCelebrationFlow() {
        if (!TryShowCelebrationScreen()) StartRoutine(TryPromptMissionsPresentation());
    }

    bool TryShowCelebrationScreen() {
        const ScoreMultiplierManager& multiplier = AppManagers::ScoreMultiplier();
        if (!multiplier.ShowNewMissionSetMultiplier()) return false;
        auto celebration = std::make_shared<CelebrationMultiplierStateInfo>();
        celebration->ScoreMultiplierType = ScoreMultiplierType::PermanentMissionSetMultiplier;
        celebration->MultiplierValue = multiplier.MissionSetMultiplier();
        // The prompt that TriggerCelebrationFlow passed over is made up for here, once the
        // celebration closes. The Ref is tested in case it no longer holds the tab.
        celebration->OnCloseCallback = [self = Ref(this)] {
            if (self) self->ShowMissionsPresentationPrompt();
        };
        auto background = std::make_shared<ModularBackgroundStateInfo>();
        background->SchemaId = ModularBackgroundStateInfo::EpicSchemaId;
        auto context = std::make_shared<NavigationContext>(_celebrationViewConfig.Get());
        context->Set(celebration);
        context->Set(background);
        Navigator().QueueNavigation(context, true);
        // Must come after the multiplier has been read and the celebration queued, because it
        // records the new value as seen and so ends the condition tested at the top.
        UpdateMultiplierLastVisit();
        return true;
    }

    void ShowMissionsPresentationPrompt() { StartRoutine(TryPromptMissionsPresentation()); }

    void UpdateMultiplierLastVisit() {
        CurrentProfile().Missions().SetScoreMultiplierLastVisit(AppManagers::ScoreMultiplier().MissionSetMultiplier());
        // Asks again after storing the value: the badge is removed only when nothing new is left
        // to celebrate.
        if (AppManagers::ScoreMultiplier().ShowNewMissionSetMultiplier()) return;
        AppManagers::InGameNotifications().RemoveNotification(InGameNotificationsHelper::NewMissionSetNotification(),
                                                              UINotificationType::Generic);
    }

    void HandleShowInfoPopup() {
        Navigator().QueueNavigation(std::make_shared<NavigationContext>(_infoViewConfig), true);
    }

private:
    // Waits for the end of the frame before deciding. The introduction takes precedence; marking
    // the screen as visited along with it makes the next test return, so the info popup doesn't
    // open on top.
    Routine TryPromptMissionsPresentation() {
        co_await EndOfFrame();
        // Leaves before either flag is written, so opening the screen from a paused run doesn't
        // use up the first visit.
        if (AppManagers::CoreRunner().IsRunPaused()) co_return;
        MissionsModel& model = CurrentProfile().Missions();
        if (_ftueMissionsItem->ShouldShow()) {
            _ftueMissionsItem->ShowPopup();
            model.SetHasVisitedMissionsScreen(true);
        }
        if (model.HasVisitedMissionsScreen) co_return;
        HandleShowInfoPopup();
        model.SetHasVisitedMissionsScreen(true);
    }

    std::vector<Ref<Node>> _multiplierProgressOff;
    std::vector<Ref<Node>> _multiplierProgressOn;
    Ref<Text> _currentMultiplierText;
    Ref<Node> _storyReward;
    Ref<RewardItemWidget> _repeatableReward;
    Ref<RichTextLocalized> _missionSetText;
    std::vector<Ref<MissionDisplay>> _missionDisplays;
    Ref<QUARNButton> _infoButton;
    Ref<FTUEPopupItem> _ftueMissionsItem;
    Ref<ViewConfig> _infoViewConfig;
    Ref<ViewConfig> _celebrationViewConfig;
};
QUARN_DESCRIBE(MissionStatusOverview) {
    QUARN_FIELD(_multiplierProgressOff);
    QUARN_FIELD(_multiplierProgressOn);
    QUARN_FIELD(_currentMultiplierText, Required);
    QUARN_FIELD(_storyReward, Required);
    QUARN_FIELD(_repeatableReward, Required);
    QUARN_FIELD(_missionSetText, Required);
    QUARN_FIELD(_missionDisplays);
    QUARN_FIELD(_infoButton, Required);
    QUARN_FIELD(_ftueMissionsItem, Required);
    QUARN_FIELD(_infoViewConfig, Required);
    QUARN_FIELD(_celebrationViewConfig, Required);
}

/// The quests screen, on the tab that has something new.
class MissionSlice : public TabbedSlice {
    QUARN_OBJECT(MissionSlice, TabbedSlice)

public:
    void PrepareShow() override {
        TabbedSlice::PrepareShow();
        _missionStatusOverview->UpdateMissions();
        _achievementStatusOverview->UpdateAchievements();
        // The listener is registered under the tab, not under this slice, so PrepareHide must
        // remove it with the same pointer. Removing it with this would leave it attached.
        AppManagers::Achievements().AchievementsUpdated.AddListener(_achievementStatusOverview.Get(),
                                                                    &AchievementsStatusOverview::UpdateAchievements);
    }

    void UpdateContext() override {
        TabbedSlice::UpdateContext();
        _achievementStatusOverview->RefreshElements();
    }

    void PrepareHide() override {
        TabbedSlice::PrepareHide();
        _missionStatusOverview->PrepareHide();
        AppManagers::Achievements().AchievementsUpdated.RemoveListeners(_achievementStatusOverview.Get());
    }

protected:
    void HandleTabSelected(int index) override {
        TabbedSlice::HandleTabSelected(index);
        // Index 0 is the missions tab. The flow therefore starts on each selection of that tab and
        // not when the achievements are chosen.
        if (ActiveIndex() < 1) _missionStatusOverview->TriggerCelebrationFlow();
    }

private:
    Ref<MissionStatusOverview> _missionStatusOverview;
    Ref<AchievementsStatusOverview> _achievementStatusOverview;
};
QUARN_DESCRIBE(MissionSlice) {
    QUARN_FIELD(_missionStatusOverview, Required);
    QUARN_FIELD(_achievementStatusOverview, Required);
}

/// Opens the quests on the missions, unless only the achievements have something new.
class MissionsNavigationContext : public TabbedNavigationContext {
    QUARN_OBJECT(MissionsNavigationContext, TabbedNavigationContext)

public:
    std::shared_ptr<StateInfo> GetStateInfo() const override {
        auto state = std::make_shared<TabbedSliceStateInfo>();
        state->SelectedIndex = GetDefaultIndex();
        return state;
    }

    int GetDefaultIndex() const {
        const InGameNotificationsManager& badges = AppManagers::InGameNotifications();
        // The achievements win only when they have a badge and the missions have none. With both
        // badges or with neither, the missions open.
        return badges.AreMissionsNotifications() || !badges.AreAchievementsNotifications() ? _missionsIndex
                                                                                           : _achievementsIndex;
    }

private:
    // Both can be changed through the description below, but MissionSlice::HandleTabSelected takes
    // an index below 1 as the missions, so a new tab order needs a change there too.
    int _missionsIndex = 0;
    int _achievementsIndex = 1;
};
QUARN_DESCRIBE(MissionsNavigationContext) {
    QUARN_FIELD(_missionsIndex);
    QUARN_FIELD(_achievementsIndex);
}

}  // namespace Quarn::Corvane
