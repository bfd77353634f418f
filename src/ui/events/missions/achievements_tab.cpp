/*
 * Shows the achievements as a sorted, recycled list of cards and starts the collection of their
 * rewards. UpdateAchievements loads the list, drops what the player cannot take part in, sorts it
 * and tells the scroll list, which asks back through the provider methods for a template and has
 * BuildElement fill each card. A card redraws itself from its achievement and reports clicks
 * through callbacks that BuildElement binds. A collect click ends in CollectReward, which opens
 * the reward view with the achievement in its state; the tier itself is collected there. Cards are
 * reused, so each redraw must undo what the last one left.
 */
#include "ui/events/missions/achievements_tab.h"

#include <algorithm>

#include "app/app_managers.h"
#include "assets/item_visuals_system.h"
#include "content/data/reward_data.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "foundation/text/color_helper.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/achievements/achievements_manager.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "online/auth/auth_manager.h"
#include "online/auth/auth_records.h"
#include "online/social/social_integration.h"
#include "profile/profile_model.h"
#include "ui/events/missions/achievement_reward.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/widgets/connect_social_provider_widget.h"
#include "ui/framework/widgets/progress_bar.h"
#include "ui/items/rewards/reward_view_system.h"

namespace Quarn::Corvane {

/// One achievement in the list. It remembers the tier that it showed last, so that a collected tier glows once.
class AchievementWidget : public UIRecycleScrollingElement {
    QUARN_OBJECT(AchievementWidget, UIRecycleScrollingElement)

public:
    static constexpr std::string_view CanGlowFadeOut = "canGlowFadeOut";
    static constexpr std::string_view AchievementTargetFormat = "<color=#{0}>{1}</color>";
    static constexpr std::string_view CompleteTextId = "complete";

    const AchievementPtr& GetAchievement() const { return _achievement; }
    // Both callbacks are bound again at each build and may be empty, so the click handlers test
    // them.
    std::function<void(const AchievementPtr&)> OnAchievementCollected;
    std::function<void()> OnConnectToFacebook;

    void HandleOnConnectButtonClicked() {
        if (OnConnectToFacebook) OnConnectToFacebook();
    }

    // Fills the card. A different type is a fresh start and draws without a glow; the same type
    // with a higher tier than the card last showed plays the glow once.
    void BuildAchievement(const AchievementPtr& achievement, Camera* /*camera*/) {
        // The manager replaces its achievements when it rebuilds them, so they are told apart by their type.
        if (!_achievement || achievement->Definition->Type != _achievement->Definition->Type) {
            _achievement = achievement;
            _currentTier = achievement->CurrentTier;
            UpdateInfo();
            // The badge is looked up only when the card takes on another type, not when the same
            // achievement is drawn again.
            UpdateInGameNotification();
            return;
        }
        _achievement = achievement;
        // Must come before the glow is switched on, since UpdateInfo clears the card and hides the
        // glow with the rest.
        UpdateInfo();
        if (achievement->CurrentTier <= _currentTier) return;
        // The glow belongs on the marker of the tier just collected. Going from tier 1 to 2 it
        // sits on marker 1, which UpdateInfo has just switched on. With three markers, a
        // remembered tier of 5 is held to marker 2.
        const int previous = std::clamp(_currentTier, 0, static_cast<int>(_tierCompletedMarkers.size()) - 1);
        _canGlowFade->SetActive(true);
        if (!_tierCompletedMarkers.empty()) {
            _canGlowFade->SetParent(_tierCompletedMarkers[previous]->GetNode(), false);
            RectTransform::Of(_canGlowFade.Get())->SetAnchoredPosition(Math::Zero);
        }
        _canGlowFadeAnimator->Play(std::string(CanGlowFadeOut));
        // Remembering the new tier keeps the next redraw from glowing again.
        _currentTier = achievement->CurrentTier;
    }

    // Draws the whole card: the shared parts first, then the description, then the look of the
    // state. Cards with other contents override it, and BuildAchievement calls it for both kinds.
    virtual void UpdateInfo() {
        UpdateSharedInfo();
        // A time-based goal is shown divided by 60 in whole numbers: 5400 gives 90, and so does
        // 5430.
        const int goal = _achievement->IsTimeBased() ? _achievement->Goal / 60 : _achievement->Goal;
        if (_description) {
            // Grouped as the progress under it is.
            const std::string target = AppManagers::Localization().FormatText(
                AchievementTargetFormat, ColorHelper::ConvertToHTMLColor(_achievementTargetColor),
                ToFormattedNumber(goal));
            // The callable holds its own copies of the type and the target, so it does not depend
            // on the card or on an achievement that the manager may replace.
            _description->SetText([type = _achievement->Definition->Type, target] {
                return AppManagers::Localization().FormatString("achievements." + type + ".description", target);
            });
        }
        // Completion of the whole achievement is tested first, so it wins over a completed tier
        // and no collect button appears. This comes after the description because the complete
        // look replaces that text.
        if (_achievement->IsAchievementCompleted()) {
            SetupWidgetAsComplete();
        } else if (_achievement->IsTierCompleted()) {
            SetupWidgetAsTierComplete();
        } else {
            SetupWidgetAsTierIncomplete();
        }
    }

    // Drops the achievement's badge, passes the achievement on and hides the button against a
    // second click. The button returns at the next redraw if the tier is still waiting to be
    // collected.
    void HandleOnCollectButtonClicked() {
        if (!_achievement) return;
        AppManagers::InGameNotifications().RemoveNotification(_achievement->NotificationPath(),
                                                              UINotificationType::Generic);
        if (OnAchievementCollected) OnAchievementCollected(_achievement);
        _collectRewardButtonObject->SetActive(false);
    }

protected:
    // Sets what both kinds of card have in common, starting from a cleared card. The colours and
    // the collect button are left to the SetupWidget methods, which the caller runs afterwards.
    void UpdateSharedInfo() {
        Clear();
        const Achievement& achievement = *_achievement;
        _title->SetText(
            [type = achievement.Definition->Type] { return LocalizationHelper::GetAchievementTitle(type); });
        if (!_currentTierSprite.empty()) {
            // A tier past the end uses the last sprite: with four sprites, tier 4 shows sprite 3.
            _currentTierIcon->SetSprite(
                _currentTierSprite[std::min(achievement.CurrentTier, static_cast<int>(_currentTierSprite.size()) - 1)]);
            // Clear has stopped the icon's animator, perhaps in mid-turn, so the icon is set
            // straight for its new use.
            _currentTierIcon->GetNode()->SetLocalRotation(Math::Identity);
        }
        // At tier 2 the glow is behind marker 2, and markers 0 and 1 show as completed.
        for (int i = 0; i < std::ssize(_tierMarkersBgGlow); ++i)
            _tierMarkersBgGlow[i]->GetNode()->SetActive(i == achievement.CurrentTier);
        for (int i = 0; i < std::ssize(_tierCompletedMarkers); ++i)
            _tierCompletedMarkers[i]->GetNode()->SetActive(i < achievement.CurrentTier);

        // The lock applies only while the tier is unfinished: a tier that is already complete can
        // still be collected without the connection. The return skips the progress parts, but the
        // caller goes on to set the colours.
        if (achievement.RequiresFacebook() && !AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook) &&
            !achievement.IsTierCompleted()) {
            _currentTierSocialLock->SetActive(true);
            if (_connectToFacebookButtonObject) _connectToFacebookButtonObject->SetActive(true);
            _progressbarGrouping->SetActive(false);
            return;
        }
        _currentTierCheckmark->SetActive(achievement.IsAchievementCompleted());
        SetSparkle(achievement.IsTierCompleted() || achievement.IsLastTier());
        // A finished tier keeps the grouping and loses only the bar; a finished achievement loses
        // the grouping too.
        _progressbarGrouping->SetActive(!achievement.IsAchievementCompleted());
        _progressBar->GetNode()->SetActive(!achievement.IsTierCompleted());
        // With the grouping hidden, the ratio and the texts are not worth updating.
        if (achievement.IsAchievementCompleted()) return;
        _progressBar->SetValueNormalized(achievement.ProgressRatio, true);
        _progressBarText->SetText(AppManagers::Localization().FormatText(
            "{0}/{1}", ToFormattedNumber(achievement.Progress), ToFormattedNumber(achievement.Goal)));
        // Without a next reward the amount reads as 0.
        _keyRewardText->SetText(
            AppManagers::Localization().FormatNumber(achievement.NextReward ? achievement.NextReward->Value : 0));
    }

    // The final look, with nothing left to collect. It overwrites the description, so it has to
    // run after that has been set.
    void SetupWidgetAsComplete() {
        _currentTierColorImage->SetColor(_greenColor);
        _widgetBg->SetColor(_widgetColorGreen);
        SetSparkle(true);
        if (_lootboxTargetGrouping) _lootboxTargetGrouping->SetActive(false);
        if (_description)
            _description->SetText([] { return LocalizationHelper::GetCommonText(std::string(CompleteTextId)); });
    }

    // Offers the reward. Clear has hidden the button and stopped the icon's animator, so this is
    // where both come back; the sparkle is already on from UpdateSharedInfo.
    void SetupWidgetAsTierComplete() {
        _currentTierColorImage->SetColor(_achievement->IsLastTier() ? _lightPurpleColor : _lightBlueColor);
        _widgetBg->SetColor(_widgetColorLightBlue);
        if (_iconAnimator) _iconAnimator->SetEnabled(true);
        _collectRewardButtonObject->SetActive(true);
    }

    void SetupWidgetAsTierIncomplete() {
        _currentTierColorImage->SetColor(_achievement->IsLastTier() ? _flatPurpleColor : _flatBlueColor);
        _widgetBg->SetColor(_widgetColorFlatBlue);
        // Set here as well because a card locked for its connection leaves UpdateSharedInfo before
        // the sparkle is decided.
        SetSparkle(_achievement->IsLastTier());
    }

    // Takes the glow off before the card is reused. The achievement and the remembered tier stay,
    // so a card that gets the same type again can still tell whether the tier rose.
    void CleanupElement() override {
        _canGlowFade->SetActive(false);
        UIRecycleScrollingElement::CleanupElement();
    }

    AchievementPtr _achievement;
    Ref<RichTextLocalized> _description;
    Ref<Node> _lootboxTargetGrouping;

private:
    // Switches off the parts that only some states show. Without it a reused card could keep the
    // lock or the collect button of the achievement before it.
    void Clear() {
        if (_canGlowFade) _canGlowFade->SetActive(false);
        _currentTierSocialLock->SetActive(false);
        if (_connectToFacebookButtonObject) _connectToFacebookButtonObject->SetActive(false);
        _collectRewardButtonObject->SetActive(false);
        if (_iconAnimator) _iconAnimator->SetEnabled(false);
    }

    void SetSparkle(bool on) {
        if (_sparkleAnimator) _sparkleAnimator->GetNode()->SetActive(on);
    }

    // Shows the badge only while the achievement's notification is active. The path goes in before
    // the check; the other way round, the node would check with the path of the achievement that
    // the card showed earlier.
    void UpdateInGameNotification() {
        if (!_achievement || !_notificationNode) return;
        const std::string path = _achievement->NotificationPath();
        const bool unseen = AppManagers::InGameNotifications().IsNotificationActive(path, false);
        _notificationNode->GetNode()->SetActive(unseen);
        if (!unseen) return;
        _notificationNode->SetPath(path);
        _notificationNode->CheckForNotifications();
    }

    Color _achievementTargetColor = Color::Blue;
    Color _widgetColorFlatBlue = Color::White;
    Color _widgetColorLightBlue = Color::White;
    Color _widgetColorGreen = Color::White;
    Color _flatBlueColor = Color::White;
    Color _lightBlueColor = Color::White;
    Color _flatPurpleColor = Color::White;
    Color _lightPurpleColor = Color::White;
    Color _greenColor = Color::White;
    Ref<Image> _currentTierColorImage;
    Ref<Image> _widgetBg;
    Ref<Image> _currentTierIcon;
    std::vector<Ref<Sprite>> _currentTierSprite;
    Ref<Animator> _iconAnimator;
    Ref<Animator> _sparkleAnimator;
    Ref<Animator> _canGlowFadeAnimator;
    Ref<RichTextLocalized> _title;
    Ref<Text> _progressBarText;
    Ref<Text> _keyRewardText;
    Ref<Node> _canGlowFade;
    Ref<Node> _progressbarGrouping;
    Ref<Node> _currentTierCheckmark;
    Ref<Node> _currentTierSocialLock;
    Ref<Node> _collectRewardButtonObject;
    Ref<Node> _connectToFacebookButtonObject;
    std::vector<Ref<Image>> _tierCompletedMarkers;
    std::vector<Ref<Image>> _tierMarkersBgGlow;
    Ref<ProgressBar> _progressBar;
    Ref<BreadcrumbNotificationNode> _notificationNode;

    // The tier shown last. It is kept apart from _achievement because that pointer is replaced
    // before the two tiers are compared.
    int _currentTier = 0;
};
QUARN_DESCRIBE(AchievementWidget) {
    QUARN_FIELD(_achievementTargetColor);
    QUARN_FIELD(_widgetColorFlatBlue);
    QUARN_FIELD(_widgetColorLightBlue);
    QUARN_FIELD(_widgetColorGreen);
    QUARN_FIELD(_flatBlueColor);
    QUARN_FIELD(_lightBlueColor);
    QUARN_FIELD(_flatPurpleColor);
    QUARN_FIELD(_lightPurpleColor);
    QUARN_FIELD(_greenColor);
    QUARN_FIELD(_currentTierColorImage, Required);
    QUARN_FIELD(_widgetBg, Required);
    QUARN_FIELD(_currentTierIcon, Required);
    QUARN_FIELD(_currentTierSprite);
    QUARN_FIELD(_iconAnimator);
    QUARN_FIELD(_sparkleAnimator);
    QUARN_FIELD(_canGlowFadeAnimator, Required);
    QUARN_FIELD(_title, Required);
    QUARN_FIELD(_description);
    QUARN_FIELD(_progressBarText, Required);
    QUARN_FIELD(_keyRewardText, Required);
    QUARN_FIELD(_canGlowFade, Required);
    QUARN_FIELD(_progressbarGrouping, Required);
    QUARN_FIELD(_lootboxTargetGrouping);
    QUARN_FIELD(_currentTierCheckmark, Required);
    QUARN_FIELD(_currentTierSocialLock, Required);
    QUARN_FIELD(_collectRewardButtonObject, Required);
    QUARN_FIELD(_connectToFacebookButtonObject);
    QUARN_FIELD(_tierCompletedMarkers);
    QUARN_FIELD(_tierMarkersBgGlow);
    QUARN_FIELD(_progressBar, Required);
    QUARN_FIELD(_notificationNode);
    QUARN_METHOD(HandleOnCollectButtonClicked);
    QUARN_METHOD(HandleOnConnectButtonClicked);
}

/// A set of trophies to collect: a check on each that the player holds.
class AchievementTrophyWidget : public AchievementWidget {
    QUARN_OBJECT(AchievementTrophyWidget, AchievementWidget)

public:
    // Shows one slot for each target of the set in place of a goal text. The checks first follow
    // the player's trophies, then a completed tier or achievement ticks them all.
    void UpdateInfo() override {
        UpdateSharedInfo();
        const std::string& type = _achievement->Definition->Type;
        const auto set = AppManagers::Achievements().GetTrophySet(type);
        // An unknown set counts as one without targets, which hides every slot.
        const std::vector<std::string> targets = set ? set->Targets : std::vector<std::string>();
        const std::vector<bool> earned = CurrentProfile().Trophies().CheckTrophySet(targets);
        for (int i = 0; i < std::ssize(_trophySlots); ++i) {
            // With five slots and three targets, slots 3 and 4 are hidden and their checks are
            // off. Testing shown first also keeps the index into earned within the targets.
            const bool shown = i < std::ssize(targets);
            _trophySlots[i]->GetNode()->SetActive(shown);
            if (shown) _trophySlots[i]->SetSprite(_itemVisualsSystem->GetTrophyIcon(targets[i]));
            if (i < std::ssize(_trophyCheckmarks))
                _trophyCheckmarks[i]->SetEnabled(shown && earned[static_cast<size_t>(i)]);
        }
        // TrophySet1 takes the first picture and any other type the second; with fewer than two
        // pictures the icon is left as it is.
        if (_lootBoxVisuals.size() >= 2) _lootboxIcon->SetSprite(_lootBoxVisuals[type == "TrophySet1" ? 0 : 1]);

        // Ticks the checks whatever the profile holds at present, so that a completed card never
        // shows a gap.
        const auto checkAll = [this] {
            for (const Ref<Image>& check : _trophyCheckmarks) check->SetEnabled(true);
        };
        if (_achievement->IsAchievementCompleted()) {
            SetupWidgetAsComplete();
            checkAll();
        } else if (_achievement->IsTierCompleted()) {
            checkAll();
            SetupWidgetAsTierComplete();
        } else {
            SetupWidgetAsTierIncomplete();
        }
    }

private:
    std::vector<Ref<Sprite>> _lootBoxVisuals;
    std::vector<Ref<Image>> _trophySlots;
    std::vector<Ref<Image>> _trophyCheckmarks;
    Ref<UIItemVisualsSystem> _itemVisualsSystem;
    Ref<Image> _lootboxIcon;
};
QUARN_DESCRIBE(AchievementTrophyWidget) {
    QUARN_FIELD(_lootBoxVisuals);
    QUARN_FIELD(_trophySlots);
    QUARN_FIELD(_trophyCheckmarks);
    QUARN_FIELD(_itemVisualsSystem, Required);
    QUARN_FIELD(_lootboxIcon, Required);
}

QUARN_DESCRIBE(AchievementsStatusOverview) {
    QUARN_FIELD(_connectToFacebookWidget, Required);
    QUARN_FIELD(_renderCamera);
    QUARN_FIELD(_rewardViewSystem, Required);
    QUARN_FIELD(_recycleScrolling, Required);
    QUARN_FIELD(_content, Required);
    QUARN_FIELD(_achievementWidgetTemplate, Required);
    QUARN_FIELD(_trophyAchievementWidgetTemplate, Required);
}

void AchievementsStatusOverview::OnCreate() { _recycleScrolling->SetProvider(this); }

// The refresh also makes up for a connection made while the panel was disabled, when it was not
// listening.
void AchievementsStatusOverview::OnEnable() {
    TabbedPanel::OnEnable();
    AppManagers::Auth().OnProviderConnected.AddListener(this, &AchievementsStatusOverview::HandleProviderConnected);
    RefreshAchievements(true);
}

void AchievementsStatusOverview::OnDisable() {
    AppManagers::Auth().OnProviderConnected.RemoveListener(this, &AchievementsStatusOverview::HandleProviderConnected);
    TabbedPanel::OnDisable();
}

void AchievementsStatusOverview::HandleProviderConnected(const AuthProvider&) { RefreshAchievements(true); }

// Loads the list anew. Filtering and sorting come before NotifyNewData, so the scroll list builds
// its cards once, from the final order.
void AchievementsStatusOverview::UpdateAchievements() {
    // Repeated from OnCreate, so that the list has its provider even if this call comes first.
    _recycleScrolling->SetProvider(this);
    _achievements = AppManagers::Achievements().AllAchievements();
    // Where the provider is not allowed, its achievements are left out altogether instead of being
    // shown locked.
    if (!AppManagers::Auth().SocialIntegration().IsProviderAllowed(AuthProvider::Facebook))
        std::erase_if(_achievements, [](const AchievementPtr& achievement) { return achievement->RequiresFacebook(); });
    RefreshAchievements(false);
    _recycleScrolling->NotifyNewData(true);
}

// Brings the ratios up to date before the sort and the redraw, so both work on current values.
// UpdateAchievements passes false because it notifies the list itself straight afterwards.
void AchievementsStatusOverview::RefreshAchievements(bool refreshExisting) {
    AppManagers::Achievements().RefreshProgressRatios();
    // Being stable, the sort keeps equal achievements in their present order, so their cards do
    // not change places on a refresh.
    std::ranges::stable_sort(_achievements, [](const AchievementPtr& left, const AchievementPtr& right) {
        return left->CompareTo(*right) < 0;
    });
    if (refreshExisting) _recycleScrolling->NotifyDataReordered();
}

void AchievementsStatusOverview::RefreshElements() {
    _connectToFacebookWidget->RefreshState();
    RefreshAchievements(true);
}

void AchievementsStatusOverview::ConnectToFacebook() {
    // The status is refreshed before it is read. The call below works both ways, so the test keeps
    // a card's connect button from ending a connection that already exists.
    _connectToFacebookWidget->RefreshState();
    if (_connectToFacebookWidget->ConnectionStatus() == SocialConnectionStatus::NotConnected)
        _connectToFacebookWidget->ConnectOrDisconnect();
}

// Opens the reward view and collects nothing yet. The achievement travels in the state, and
// AchievementRewardSlice collects it at the player's last tap.
void AchievementsStatusOverview::CollectReward(const AchievementPtr& achievement) {
    if (!achievement || !achievement->NextReward) return;
    achievement->NextReward->RewardOrigin = RewardOrigin::Achievement;
    auto state = std::make_shared<AchievementRewardStateInfo>();
    state->Achievement = achievement;
    _rewardViewSystem->ShowRewardView(achievement->NextReward, RewardPlacement::AchievementsScreen, nullptr, state);
}

int AchievementsStatusOverview::GetNumberOfChildren(UIRecycleScrolling&) {
    return static_cast<int>(_achievements.size());
}

Node* AchievementsStatusOverview::GetElementParent(UIRecycleScrolling&, int) { return _content; }

// An index outside the list gets the ordinary template instead of reading past the end.
UIRecycleScrollingElement* AchievementsStatusOverview::GetElementTemplate(UIRecycleScrolling&, int index) {
    const bool trophy = index >= 0 && index < std::ssize(_achievements) && _achievements[index]->IsTrophy();
    return trophy ? _trophyAchievementWidgetTemplate.Get() : _achievementWidgetTemplate.Get();
}

void AchievementsStatusOverview::BuildElement(UIRecycleScrollingElement& element, int index) {
    // Both templates must be AchievementWidget or derived from it, or the cast throws. The virtual
    // UpdateInfo then draws the right kind of card.
    auto& card = dynamic_cast<AchievementWidget&>(element);
    // Replacing the callbacks at each build ties a reused card to this panel. They test their Ref
    // before they call into it.
    card.OnAchievementCollected = [self = Ref(this)](const AchievementPtr& achievement) {
        if (self) self->CollectReward(achievement);
    };
    card.OnConnectToFacebook = [self = Ref(this)] {
        if (self) self->ConnectToFacebook();
    };
    card.BuildAchievement(_achievements.at(static_cast<size_t>(index)), _renderCamera);
}

}  // namespace Quarn::Corvane
