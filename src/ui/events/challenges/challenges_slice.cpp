/*
 * Builds and drives the challenges screen: one tab per main challenge, then an optional daily
 * event tab. The slice's PrepareShow adds toggles and panels in step, so one index names the same
 * tab in both lists, and it settles which tab is selected before the base class prepares. A
 * challenge tab is filled by Initialize, sets up its content when it is first enabled, and redraws
 * through UpdateVisuals. When its round is replaced, whether by time, new game data or a claim,
 * RefreshChallengeInstance swaps the instance and redraws. If the challenge is gone, it calls back
 * to the slice, which removes the tab and repairs the indices.
 */
#include "ui/events/challenges/challenges_slice.h"

#include "ads/ad_placements_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/profile_image_loader_widget.h"
#include "content/data/game_data.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/shop/shop_manager.h"
#include "meta/economy/upgrades.h"
#include "meta/events/badges/in_game_notifications_manager.h"
#include "meta/events/badges/notification_paths.h"
#include "meta/events/live_events_manager.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "profile/profile_model.h"
#include "ui/events/challenges/challenge_cost_widget.h"
#include "ui/events/challenges/challenge_states.h"
#include "ui/events/challenges/challenge_widgets.h"
#include "ui/events/challenges/coin_meter_widgets.h"
#include "ui/events/daily/daily_event_panels.h"
#include "ui/framework/badges/breadcrumbs.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/controls/toggle_button.h"
#include "ui/framework/flying/flying_sprite_controller.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/popups/ui_seen_model.h"
#include "ui/framework/ui_manager.h"
#include "ui/menus/prompts/info_popup_state.h"
#include "ui/run/run_start.h"
#include "ui/run/ui_view_controller.h"
#include "ui/shop/promotions/promotions_helper.h"

namespace Quarn::Corvane {
namespace {

ChallengeManager& Challenges() { return AppManagers::Challenges(); }

// Resets scale and anchored position after parenting, so a copy does not keep offsets from its
// template. A node without a RectTransform keeps its own position.
void PlaceUnder(Node& node, Node* parent) {
    node.SetParent(parent, false);
    node.SetLocalScale(Vector3(1.0f));
    if (RectTransform* rect = RectTransform::Of(&node)) rect->SetAnchoredPosition({});
}

}  // namespace

// Without a view config the one registered for this screen's popup id is used. The result is null
// if that is not found either, so callers have to check it. The challenge id travels in the
// context's state, where PrepareShow matches it against the tabs it builds.
NavigationContextPtr GetNavigationToChallengeTab(const std::string& challengeId, ViewConfig* viewConfig) {
    if (!viewConfig) {
        const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
        viewConfig = library ? library->GetViewForPopup(GenericChallengesSlice::ViewId) : nullptr;
    }
    if (!viewConfig) return nullptr;
    auto context = std::make_shared<NavigationContext>(viewConfig);
    auto state = std::make_shared<DailyEventAndChallengeStateInfo>();
    state->AutoSelectChallengeId = challengeId;
    context->Set(std::move(state));
    return context;
}

// References not marked Required may be left unset in a layout, and the tab's methods test them
// before use. Keep that up when adding an optional part.
QUARN_DESCRIBE(ChallengeTab) {
    QUARN_FIELD(_alwaysShow);
    QUARN_FIELD(_challengeHeaderWidget, Required);
    QUARN_FIELD(_noCurrentChallengeUI, Required);
    QUARN_FIELD(_notEnoughModifierUI, Required);
    QUARN_FIELD(_notEnoughModifierText, Required);
    QUARN_FIELD(_notEnoughModifierIconText, Required);
    QUARN_FIELD(_multiplierBundleButton, Required);
    QUARN_FIELD(_multiplierBundleLabel);
    QUARN_FIELD(_challengeUI, Required);
    QUARN_FIELD(_challengeWidget, Required);
    QUARN_FIELD(_tiersUI);
    QUARN_FIELD(_coinMeterUI);
    QUARN_FIELD(_coinMeterWidget);
    QUARN_FIELD(_claimAllRewardsUI, Required);
    QUARN_FIELD(_claimAllButton, Required);
    QUARN_FIELD(_mainUserProfileWidget);
    QUARN_FIELD(_infoButton);
    QUARN_FIELD(_challengeOnboardingView);
    QUARN_FIELD(_challengeCostWidget);
    QUARN_FIELD(_playButton);
    QUARN_FIELD(_bottomRow);
    QUARN_FIELD(_startRunEvent);
    QUARN_FIELD(_flyingCurrencyOutset);
}

void ChallengeTab::OnCreate() {
    // Records where each area's bottom stands before anything moves it. FitToBottomRow works from
    // these values, so it can run any number of times without the shift adding up.
    for (size_t i = 0; i < _areaBottoms.size(); ++i) {
        if (Node* area = BottomAreas()[i]) _areaBottoms[i] = RectTransform::Of(area)->OffsetMin().y;
    }
    TabbedPanel::OnCreate();
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &ChallengeTab::OnGameDataProcessed);
    AppManagers::Shop().PurchaseComplete.AddListener(this, &ChallengeTab::OnPurchaseComplete);
}

void ChallengeTab::OnDestroy() {
    // The token was handed to the group fetch. Cancelling it ties that fetch to the tab's life,
    // since GetChallengeGroup writes to members once its wait is over.
    _cancellationTokenSource.Cancel();
    GameDataManager::Instance().OnGameDataProcessed.RemoveListener(this, &ChallengeTab::OnGameDataProcessed);
    AppManagers::Shop().PurchaseComplete.RemoveListener(this, &ChallengeTab::OnPurchaseComplete);
    BindButtons(false);
    TabbedPanel::OnDestroy();
}

void ChallengeTab::Initialize(ChallengePtr challengeInstance, ToggleButton* challengeButton, RemoveCallback onTabRemove,
                              Camera* flyingSpritesCameraSpace, bool accessEnabled) {
    // The id is read before the instance is moved away, and is kept on its own: later rounds are
    // looked up by it.
    _challengeId = challengeInstance ? challengeInstance->ChallengeID : std::string();
    _challengeInstance = std::move(challengeInstance);
    _challengeHeaderWidget->Initialize(_challengeInstance);
    // The flag also implies that the cost widget exists, which is why later code uses the widget
    // after testing only the flag.
    _accessEnabled = accessEnabled && _challengeCostWidget;
    if (_accessEnabled) {
        _challengeCostWidget->Initialize(_challengeInstance);
    } else if (_challengeCostWidget) {
        _challengeCostWidget->GetNode()->SetActive(false);
    }
    _onTabRemove = std::move(onTabRemove);
    TabButton = challengeButton;
    _flyingSpritesCameraSpace = flyingSpritesCameraSpace;
    // Leaves the buttons unbound until the next OnEnable, in case the tab was enabled before it
    // was initialized.
    BindButtons(false);
}

// Removes every listener first, even when binding. Two calls with true in a row therefore still
// leave one listener per button, and one press runs its handler once.
void ChallengeTab::BindButtons(bool bind) {
    if (_claimAllButton) _claimAllButton->OnClick.RemoveListener(this, &ChallengeTab::HandleClaimAllPressed);
    if (_playButton) _playButton->OnClick.RemoveListener(this, &ChallengeTab::PlayChallenge);
    if (_infoButton) _infoButton->OnClick.RemoveListener(this, &ChallengeTab::HandleShowOnboardingPopup);
    _multiplierBundleButton->OnClick.RemoveListener(this, &ChallengeTab::OpenMultiplierBundle);
    if (!bind) return;
    _multiplierBundleButton->OnClick.AddListener(this, &ChallengeTab::OpenMultiplierBundle);
    if (_infoButton) _infoButton->OnClick.AddListener(this, &ChallengeTab::HandleShowOnboardingPopup);
    _claimAllButton->OnClick.AddListener(this, &ChallengeTab::HandleClaimAllPressed);
    if (_playButton) _playButton->OnClick.AddListener(this, &ChallengeTab::PlayChallenge);
}

void ChallengeTab::OnEnable() {
    TabbedPanel::OnEnable();
    BindButtons(true);
    // Before Initialize there is neither an instance nor an id, so an enable that early stops
    // here. `_hasCreatedTabContent` stays false, and the first enable with a challenge still does
    // the full setup.
    if (!_challengeInstance && _challengeId.empty()) return;
    const bool qualifies = _challengeInstance && Challenges().Access.DoesPlayerQualify(*_challengeInstance);
    // The full setup runs on the first enable, and on each enable while the player does not
    // qualify or there is no instance, so a change in either shows up on reopening. Otherwise
    // reopening refreshes only the meter, and not even that while an earlier round's rewards wait
    // to be claimed.
    if (!qualifies || !_hasCreatedTabContent) {
        if (_challengeInstance && Challenges().ShouldShowChallengeFTUE(*_challengeInstance)) {
            HandleShowOnboardingPopup();
            Challenges().MarkChallengeFTUEAsSeen(*_challengeInstance);
        }
        _hasCreatedTabContent = true;
        UpdateVisuals();
        // Not awaited: the tiers are drawn first, and the other players are added once the fetch
        // delivers them.
        GetChallengeGroup();
    } else if (!Challenges().NeedsToClaimPreviousChallenge(*_challengeInstance)) {
        UpdateRelatedChallenge();
    }
}

void ChallengeTab::OnDisable() {
    TabbedPanel::OnDisable();
    BindButtons(false);
}

// A round that ends while its tab is open gives way at once: to the claim of its rewards, or to the next round.
void ChallengeTab::OnUpdate() {
    // Acts only on a change from running to ended. UpdateVisuals sets `_shownRunning` again for
    // the instance it draws, so a round that is shown already ended does not refresh the tab each
    // frame.
    if (!_shownRunning || !_challengeInstance || Challenges().IsRunning(*_challengeInstance)) return;
    // A challenge that the game data no longer has takes its tab away when that data comes, not from here.
    if (ChallengePtr instance = Challenges().GetChallenge(_challengeId)) RefreshChallengeInstance(std::move(instance));
}

void ChallengeTab::MarkAsSeen(bool seen) {
    if (_challengeInstance) CurrentProfile().Challenge().MarkAsSeen(*_challengeInstance, seen);
}

// Redraws the whole tab from the current instance and the last fetched group. It can be called at
// any time after Initialize, and with a null instance it shows the area for having no challenge.
void ChallengeTab::UpdateVisuals() {
    const bool qualifies = _challengeInstance && Challenges().Access.DoesPlayerQualify(*_challengeInstance);
    const bool showElements = (!_challengeId.empty() && qualifies) || _alwaysShow;
    _shownRunning = _challengeInstance && Challenges().IsRunning(*_challengeInstance);
    if (showElements && _challengeGroup) HandleChallengeGroupUpdated();
    _challengeHeaderWidget->UpdateVisuals(showElements);
    PickBottomArea(qualifies);
    if (_accessEnabled) _challengeCostWidget->UpdateVisuals();
    // A challenge with a way in of its own is entered through it.
    if (_playButton && _challengeInstance) _playButton->GetNode()->SetActive(_challengeInstance->Default);
    // Has to come after the cost widget and the play button are updated, because it decides from
    // their active flags whether the bottom row is in use.
    FitToBottomRow();
    if (_ingameNotificationNode && _challengeInstance) {
        // Claimable rewards take precedence: the badge follows the path for new access only while
        // there is nothing to claim.
        _ingameNotificationNode->SetPath(_challengeInstance->HasClaimableRewards()
                                             ? InGameNotificationsHelper::ChallengeRewardPath(_challengeId)
                                             : InGameNotificationsHelper::NewChallengeAccessNotification(_challengeId));
        _ingameNotificationNode->CheckForNotifications();
    }
}

// Hides all four areas and then shows exactly one. The order of the tests matters: a missing
// instance comes first, and a pending claim hides the running challenge until the claim is made. A
// player who does not qualify sees the multiplier hint even if a claim is pending.
void ChallengeTab::PickBottomArea(bool qualifies) {
    _noCurrentChallengeUI->SetActive(false);
    _claimAllRewardsUI->SetActive(false);
    _challengeUI->SetActive(false);
    _notEnoughModifierUI->SetActive(false);
    if (!_challengeInstance) {
        _noCurrentChallengeUI->SetActive(true);
    } else if (qualifies && Challenges().NeedsToClaimPreviousChallenge(*_challengeInstance)) {
        _claimAllRewardsUI->SetActive(true);
    } else if (qualifies) {
        _challengeUI->SetActive(true);
        if (Challenges().IsRunning(*_challengeInstance)) {
            // A meter challenge is drawn by the coin meter in place of the tiers. In a layout
            // without a coin meter widget it falls back to the tiers.
            const bool ownMeter = _coinMeterWidget && _challengeInstance->Kind == ChallengeKind::Meter;
            if (_tiersUI) _tiersUI->SetActive(!ownMeter);
            if (!ownMeter) _challengeWidget->DisplayChallenge(_challengeInstance, _flyingSpritesCameraSpace);
            UpdateRelatedChallenge();
        }
    } else {
        _notEnoughModifierUI->SetActive(true);
        const int required =
            _challengeInstance->Requirements ? _challengeInstance->Requirements->GetRequiredMultiplier() : 0;
        // The text function holds its own copies of the instance and the number instead of reading
        // the tab, so it goes on describing this round after `_challengeInstance` is replaced.
        const ChallengePtr instance = _challengeInstance;
        _notEnoughModifierText->SetText([instance, required] {
            return AppManagers::Localization().FormatString(NotEnoughMultiplier, ToFormattedNumber(required),
                                                            ChallengeUIHelper::GetChallengeTitle(*instance));
        });
        _notEnoughModifierIconText->SetText(
            AppManagers::Localization().FormatText("x{0}", ToFormattedNumber(required)));
        // An empty id means there is no bundle to offer, and the button is hidden. The label
        // changes only if the product is found; otherwise it keeps its former text.
        const std::string bundleId = GetActiveBundleId();
        _multiplierBundleButton->GetNode()->SetActive(!bundleId.empty());
        const auto products = GameDataManager::Instance().Products();
        const ProductPtr bundle = products && !bundleId.empty() ? products->GetProduct(bundleId) : nullptr;
        if (_multiplierBundleLabel && bundle) {
            _multiplierBundleLabel->SetText(
                [name = bundle->Name] { return AppManagers::Localization().GetString(name); });
        }
    }
}

// Returns the id of the first pack that can be offered, or an empty string. A permanent score
// multiplier rules out both. Otherwise a pack needs a promotion whose time slot is happening and
// whose products are not all owned. If the slot of MultiplierPack is over while WelcomePack is
// happening and not fully owned, the result is WelcomePack; if both can be offered, MultiplierPack
// wins.
std::string ChallengeTab::GetActiveBundleId() {
    if (CurrentProfile().Upgrades().HasPermanentModifierFor(UpgradesMetaHelper::ScoreMultiplierUpgradeId)) return {};
    const ShopManager& shop = AppManagers::Shop();
    for (const char* id : {MultiplierPack, WelcomePack}) {
        const ShopManager::PromotionPtr promotion = shop.IsPromotionProduct(id) ? shop.GetPromotionOf(id) : nullptr;
        if (!promotion || !AppManagers::Scheduler().GetTimeSlotStatus(promotion->TimeSlotData).Happening) continue;
        if (promotion->PromotionData && !shop.ArePromotionProductsOwned(*promotion->PromotionData)) return id;
    }
    return {};
}

void ChallengeTab::OpenMultiplierBundle() {
    // Works the bundle out again at the press, since the one on the button may have ended or been
    // bought since it was drawn.
    const std::string bundleId = GetActiveBundleId();
    const ShopManager::PromotionPtr promotion =
        bundleId.empty() ? nullptr : AppManagers::Shop().GetPromotionOf(bundleId);
    if (!promotion) return;
    if (const auto action =
            PromotionsHelper::GetAction(nullptr, CallToActionType::OpenPopup, nullptr, promotion, false)) {
        action();
    }
}

void ChallengeTab::OnPurchaseComplete(const ProductPtr& product) {
    // Owning either pack can change what GetActiveBundleId offers, so the area is picked again.
    // Other products, and a null product, are ignored.
    if (product && (product->Id == MultiplierPack || product->Id == WelcomePack)) UpdateVisuals();
}

// Where the bottom row offers neither Play nor a way in, the tiers and the meter reach down into its room.
void ChallengeTab::FitToBottomRow() {
    if (!_bottomRow) return;
    // Reads a part's own flag and not its state in the hierarchy. A button inside a hidden row
    // would otherwise count as hidden too, and the row could never come back.
    const auto shows = [](Component* part) { return part && part->GetNode()->ActiveSelf(); };
    const bool used = shows(_playButton.Get()) || (_accessEnabled && shows(_challengeCostWidget.Get()));
    _bottomRow->SetActive(used);
    // With a recorded bottom of 200 and a row 120 high, an unused row puts the area's bottom at
    // 200 - 120 = 80, and a used row puts it back at 200.
    const float room = used ? 0.0f : RectTransform::Of(_bottomRow.Get())->Size().y;
    for (size_t i = 0; i < _areaBottoms.size(); ++i) {
        Node* area = BottomAreas()[i];
        if (!area) continue;
        RectTransform& rect = *RectTransform::Of(area);
        rect.SetOffsetMin({rect.OffsetMin().x, _areaBottoms[i] - room});
    }
}

// A meter challenge is its own meter; any other challenge may name a related one, which counts
// only while it runs. The tab's own instance is returned without that test, so the caller has to
// check that it is running.
ChallengePtr ChallengeTab::GetMeterChallenge() const {
    if (!_challengeInstance) return nullptr;
    if (_challengeInstance->Kind == ChallengeKind::Meter) return _challengeInstance;
    if (_challengeInstance->RelatedChallenge.empty()) return nullptr;
    ChallengePtr related = Challenges().GetChallenge(_challengeInstance->RelatedChallenge);
    return related && Challenges().IsRunning(*related) ? related : nullptr;
}

// The meter is shown again from its rest position: hiding it first cleans both of its bars.
void ChallengeTab::UpdateRelatedChallenge() {
    if (!_coinMeterWidget || !_coinMeterUI) return;
    const ChallengePtr meter = GetMeterChallenge();
    _coinMeterUI->SetActive(false);
    if (!meter || !Challenges().IsRunning(*meter)) return;
    _coinMeterUI->SetActive(true);
    _coinMeterWidget->DisplayChallenge(meter, _flyingSpritesCameraSpace);
}

Task<> ChallengeTab::GetChallengeGroup() {
    try {
        // The group is kept in a member so that later redraws can pass it on without another
        // fetch. A failed or cancelled fetch leaves the former group in place.
        std::shared_ptr<ChallengeGroup> group =
            co_await Challenges().FetchChallengeGroup(_challengeId, _cancellationTokenSource.Token());
        _challengeGroup = std::move(group);
        if (_challengeGroup) HandleChallengeGroupUpdated();
    } catch (...) {
        // Without a group the tiers show no other players.
    }
}

// Needs a group: both callers test `_challengeGroup` before they call.
void ChallengeTab::HandleChallengeGroupUpdated() {
    if (_mainUserProfileWidget && _challengeGroup->Me) {
        _mainUserProfileWidget->GetNode()->SetActive(true);
        _mainUserProfileWidget->SetData(_challengeGroup->Me, ProfileImageSize::Small, true);
    }
    _challengeWidget->HandleChallengeGroupUpdated(_challengeGroup);
}

void ChallengeTab::OnGameDataProcessed() {
    const ChallengePtr instance = Challenges().GetChallenge(_challengeId);
    // Compares the instances themselves, not their ids: a new object for the same challenge means
    // a full refresh, and null leads to the tab's removal. With the same instance, only a visible
    // bundle button calls for a redraw, as the products behind it may have changed.
    if (instance != _challengeInstance) {
        RefreshChallengeInstance(instance);
    } else if (_multiplierBundleButton->GetNode()->ActiveInHierarchy()) {
        UpdateVisuals();
    }
}

// The single way to swap the round. The header and the cost widget must be given the new instance
// before UpdateVisuals draws them. Null asks the owner to remove the tab and skips the rest.
void ChallengeTab::RefreshChallengeInstance(ChallengePtr instance) {
    _challengeInstance = std::move(instance);
    if (!_challengeInstance) {
        if (_onTabRemove) _onTabRemove(this);
        return;
    }
    _challengeHeaderWidget->Initialize(_challengeInstance);
    if (_accessEnabled) _challengeCostWidget->Initialize(_challengeInstance);
    MarkAsSeen(true);
    UpdateVisuals();
}

void ChallengeTab::HandleClaimAllPressed() {
    if (!_challengeInstance) return;
    // The claim does not depend on the animation: without a sprite controller, a starting point or
    // a camera, the rewards are claimed and simply do not fly.
    const RewardList rewards = Challenges().ClaimAll(_challengeInstance);
    FlyingSpriteController* flying = UIManager::Instance()->FlyingSprite();
    if (flying && _flyingCurrencyOutset && _flyingSpritesCameraSpace) {
        for (const RewardPtr& reward : rewards) {
            if (reward->HasFlyingFeedback()) {
                flying->TriggerFlyingSprite(*reward, *_flyingCurrencyOutset, *_flyingSpritesCameraSpace);
            }
        }
    }
    // Looks the challenge up again, because the claim can make way for the next round. If nothing
    // is found, the tab is removed.
    RefreshChallengeInstance(Challenges().GetChallenge(_challengeId));
}

void ChallengeTab::HandleShowOnboardingPopup() {
    if (!_challengeInstance || !_challengeOnboardingView) return;
    const auto definition = GameDataManager::Instance().Challenges()->GetById(_challengeId);
    if (!definition || !definition->UI) return;
    auto context = std::make_shared<NavigationContext>(_challengeOnboardingView.Get());
    // A copy of the list, so that the extra item put in front for this round does not end up in
    // the shared game data and pile up with every opening.
    std::vector<std::shared_ptr<InfoPopupItemData>> items = definition->UI->InfoPopupItems;
    if (auto countedPart = ChallengeUIHelper::GetCountedPartHelp(*_challengeInstance)) {
        items.insert(items.begin(), std::move(countedPart));
    }
    context->Set(InfoPopupStateInfo::Build(ChallengeHowToPlay, ChallengeUIHelper::GetHeaderIconId(*_challengeInstance),
                                           std::move(items)));
    // A tab that opens with its screen asks while that screen is still on its way: the popup follows it.
    if (Navigator().IsReadyForNavigation()) {
        Navigator().NavigateTo(context);
    } else {
        Navigator().QueueNavigation(context, true);
    }
}

void ChallengeTab::PlayChallenge() {
    // Covers only default challenges; the others are entered through their cost widget. The
    // running test is repeated at the press because the round may have ended since the button was
    // drawn.
    if (!_challengeInstance || !_challengeInstance->Default || !Challenges().IsRunning(*_challengeInstance) ||
        !_startRunEvent) {
        return;
    }
    // The current challenge is set before the run is requested, so it is already in place when the
    // run starts.
    Challenges().SetCurrentChallenge(_challengeInstance);
    StartRunWhenRunnerIsLoaded(*_startRunEvent);
}

QUARN_DESCRIBE(GenericChallengesSlice) {
    QUARN_FIELD(_backButtonEvent, Required);
    QUARN_FIELD(_uiViewController, Required);
    QUARN_FIELD(_genericChallengeTabWidgetTemplate, Required);
    QUARN_FIELD(_dailyEventTabWidgetTemplate);
    QUARN_FIELD(_tabsRoot, Required);
    QUARN_FIELD(_toggleButtonTabTemplate, Required);
    QUARN_FIELD(_renderCamera);
    QUARN_FIELD(_renderModelsRoot);
    QUARN_FIELD(_flyingSpritesCameraSpace);
    QUARN_FIELD(dailyEventDefaultTitle);
    QUARN_METHOD(LeaveToHome);
}

// Appends to `_toggleButtons`, so the caller must append the matching panel to `_tabPanels` before
// adding another toggle. Otherwise the shared index would open the wrong tab.
ToggleButton* GenericChallengesSlice::AddToggle(std::function<std::string()> label) {
    ToggleButton* toggle = Instantiate(_toggleButtonTabTemplate, _radioGroup->GetNode());
    toggle->GetNode()->SetActive(true);
    PlaceUnder(*toggle->GetNode(), _radioGroup->GetNode());
    toggle->SetLabel(std::move(label));
    _toggleButtons.emplace_back(toggle);
    return toggle;
}

void GenericChallengesSlice::PrepareShow() {
    _challengeState = TryGetState<DailyEventAndChallengeStateInfo>();
    ChallengeList challenges = Challenges().GetMainChallenges();
    Challenges().SortChallenges(challenges);
    // The loop index doubles as the tab index, which holds because the challenge tabs are the
    // first ones added and the daily event tab comes after them.
    for (int i = 0; i < std::ssize(challenges); ++i) {
        const ChallengePtr& challenge = challenges[i];
        ToggleButton* toggle = AddToggle([challenge] { return ChallengeUIHelper::GetChallengeTabTitle(*challenge); });
        ChallengeTab* tab = Instantiate(_genericChallengeTabWidgetTemplate, _tabsRoot);
        PlaceUnder(*tab->GetNode(), _tabsRoot);
        // The callback holds a reference to the slice and tests it, so a tab that reports its
        // removal after the slice is gone does nothing.
        tab->Initialize(
            challenge, toggle,
            [self = Ref(this)](ChallengeTab* removed) {
                if (self) self->OnTabRemove(removed);
            },
            _flyingSpritesCameraSpace, true);
        _tabPanels.emplace_back(tab);
        tab->SetNotification(toggle->IngameNotificationNode.Get());
        tab->GetNode()->SetActive(false);
        // The first challenge in sorted order with a notification is preselected; -1 means that
        // nothing has been chosen yet.
        if (_defaultSelectedIndex == -1 && Challenges().ShowNotificationsByChallenge(*challenge)) {
            _defaultSelectedIndex = i;
        }
        // A challenge asked for by id overrides the notification rule, whichever comes first in
        // the list. The id is cleared once used, so the same request does not force its tab again
        // on a later show.
        if (_challengeState && !_challengeState->AutoSelectChallengeId.empty() &&
            _challengeState->AutoSelectChallengeId == challenge->ChallengeID) {
            _defaultSelectedIndex = i;
            _challengeState->AutoSelectChallengeId.clear();
        }
    }
    if (_dailyEventTabWidgetTemplate) {
        ToggleButton* toggle =
            AddToggle([key = dailyEventDefaultTitle] { return AppManagers::Localization().GetString(key); });
        TabbedPanel* tab = Instantiate(_dailyEventTabWidgetTemplate, _tabsRoot);
        PlaceUnder(*tab->GetNode(), _tabsRoot);
        if (auto* daily = dynamic_cast<DailyEventTab*>(tab)) daily->SetRenderElements(_renderCamera, _renderModelsRoot);
        tab->SetNotification(toggle->IngameNotificationNode.Get());
        _tabPanels.emplace_back(tab);
        tab->GetNode()->SetActive(false);
        // The daily event tab is always the last: after three challenges there are four toggles,
        // and its index is 4 - 1 = 3.
        _dailyEventTabIndex = static_cast<int>(_toggleButtons.size()) - 1;
    }
    // A kept or default tab that is no longer there gives way to the rules above.
    if (const auto tabState = TryGetState<TabbedSliceStateInfo>(); tabState && IsValidIndex(tabState->SelectedIndex)) {
        _defaultSelectedIndex = tabState->SelectedIndex;
    }
    // Nothing has picked a tab: an unseen daily event opens its own tab, and otherwise the first
    // tab opens.
    if (_defaultSelectedIndex < 0) {
        const bool newEvent = _dailyEventTabIndex >= 0 &&
                              !AppManagers::InGameNotifications()
                                   .GetNotifications(InGameNotificationsHelper::NewDailyEventNotification(), false)
                                   .empty();
        _defaultSelectedIndex = newEvent ? _dailyEventTabIndex : 0;
    }
    // Writes the choice to the navigation context, creating the state if needed, before the base
    // class prepares. A later show with the same context finds the index there and prefers it to
    // the notification rule.
    auto tabState = TryGetState<TabbedSliceStateInfo>();
    if (!tabState) {
        tabState = std::make_shared<TabbedSliceStateInfo>();
        NavigationContext()->Set(tabState);
    }
    tabState->SelectedIndex = _defaultSelectedIndex;
    TabbedSlice::PrepareShow();
    _backButtonEvent->AddListener(this, &GenericChallengesSlice::LeaveToHome);
}

// Home, whatever led here: a trip back from a challenge's city ends on this screen with only its loading screen below.
void GenericChallengesSlice::LeaveToHome() {
    // Ignores the back event while another view is the current one, such as a popup opened over
    // this screen.
    if (IsInCurrentView()) _uiViewController->EnterHomeScreen();
}

void GenericChallengesSlice::PrepareHide() {
    TabbedSlice::PrepareHide();
    _backButtonEvent->RemoveListeners(this);
}

void GenericChallengesSlice::HandleTabSelected(int index) {
    if (!IsValidIndex(index)) return;
    // The base class handles the selection first; what follows only records that the content has
    // been seen. For the daily event that means its notification and its event id, for a challenge
    // its badge and its seen mark.
    TabbedSlice::HandleTabSelected(index);
    if (index == _dailyEventTabIndex) {
        AppManagers::InGameNotifications().RemoveNotification(InGameNotificationsHelper::NewDailyEventNotification(),
                                                              UINotificationType::Generic);
        if (const auto event = AppManagers::LiveEvents().GetActiveDailyEvent()) {
            CurrentProfile().UISeen().SetLastSeenDailyEvent(event->EventId);
        }
        return;
    }
    auto* tab = dynamic_cast<ChallengeTab*>(_tabPanels[index].Get());
    if (!tab) return;
    tab->ClearNotification();
    tab->MarkAsSeen(true);
}

void GenericChallengesSlice::OnTabRemove(ChallengeTab* tab) { StartRoutine(RemoveTab(tab)); }

// Hides the tab at once, then takes its toggle and panel out of both lists before destroying them,
// so no index can lead to a destroyed one. Both lists have to shrink together.
Routine GenericChallengesSlice::RemoveTab(Ref<ChallengeTab> tab) {
    tab->GetNode()->SetActive(false);
    if (tab->TabButton) {
        std::erase(_toggleButtons, tab->TabButton);
        Destroy(tab->TabButton->GetNode());
    }
    std::erase(_tabPanels, Ref<TabbedPanel>(tab.Get()));
    // The daily event tab stays last, so its index follows from the new size: with three
    // challenges it was 3, and after one is removed three panels are left and it becomes 2.
    if (_dailyEventTabIndex >= 0) _dailyEventTabIndex = static_cast<int>(_tabPanels.size()) - 1;
    Destroy(tab->GetNode());
    // The radio group is set up again only after the frame in which the old toggle was destroyed
    // has ended. Its initialized flag is cleared first so that Initialize starts afresh with the
    // toggles that remain.
    co_await EndOfFrame();
    _radioGroup->InitializeToggles(true);
    _radioGroup->SetIsInitialized(false);
    _radioGroup->Initialize(false, 0);
}

QUARN_DESCRIBE(ChallengeNavigationContext) {
    QUARN_FIELD(_challengeIndex);
    QUARN_FIELD(_eventIndex);
}

// Selects the challenge index if any challenge has something to claim, is ready or is active, and
// the event index otherwise. PrepareShow uses the index only if such a tab exists, and falls back
// to its own rules if not.
std::shared_ptr<StateInfo> ChallengeNavigationContext::GetStateInfo() const {
    const ChallengeManager& challenges = Challenges();
    auto state = std::make_shared<TabbedSliceStateInfo>();
    state->SelectedIndex =
        challenges.GetFirstUnclaimedOrReadyChallengeIndex() != -1 || challenges.HasAnyActiveChallenge()
            ? _challengeIndex
            : _eventIndex;
    return state;
}

}  // namespace Quarn::Corvane
