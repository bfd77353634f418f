/*
 * Shows the running season's tiers as a recycled list, with this panel as the list's provider and
 * as the object each row asks for its look. Data flows from the season manager into
 * _currentSeasonHunt, from there into the rows through BuildElement, and clicks come back through
 * the Handle methods to the manager. Enabling prepares the unlock sequence and fills the list, and
 * the slice's full showing starts the popup, the sequence or a plain scroll. Changes made
 * meanwhile set _isDirty, which OnUpdate turns into a single refresh.
 */
#include "ui/events/season/season_hunt_panel.h"

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/app_time.h"
#include "content/data/reward_data.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "ui/events/season/season_widgets.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/lists/scroll_snapping.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/popups/popup_states.h"
#include "ui/framework/tooltips/tooltip_data.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/items/rewards/reward_view_system.h"

namespace Quarn::Corvane {

// Fields marked Required are used below without a null test. The others are tested before use or,
// like the camera and the model root, passed on to the rows as they are.
QUARN_DESCRIBE(SeasonHuntPanel) {
    QUARN_FIELD(_topBanner, Required);
    QUARN_FIELD(_seasonHuntExpiredNoData, Required);
    QUARN_FIELD(_seasonHuntExpired, Required);
    QUARN_FIELD(_unlockSequence, Required);
    QUARN_FIELD(_infoButton, Required);
    QUARN_FIELD(_recycleScrolling, Required);
    QUARN_FIELD(_scrollListSnapping, Required);
    QUARN_FIELD(_elementsRoot, Required);
    QUARN_FIELD(_tierTemplate, Required);
    QUARN_FIELD(_firstTierTemplate);
    QUARN_FIELD(_lastTierTemplate);
    QUARN_FIELD(_renderImageCamera);
    QUARN_FIELD(_renderModelRoot);
    QUARN_FIELD(_rewardViewSystem, Required);
    QUARN_FIELD(_newSeasonHuntViewConfig);
    QUARN_FIELD(_skipTierViewConfig, Required);
    QUARN_FIELD(_seasonHuntInfoViewConfig, Required);
    QUARN_FIELD(_tooltipContainer);
    QUARN_METHOD(HandleProgressWidgetClicked);
    QUARN_METHOD(HandleShowInfoPopup);
}

// The two slice listeners are added once, guarded by _parentSlice, and OnDisable leaves them in
// place. The listeners further down are added at each enabling and have to be matched by a removal
// in OnDisable, or they would fire twice after a tab switch.
void SeasonHuntPanel::OnEnable() {
    TabbedPanel::OnEnable();
    if (!_parentSlice) {
        _parentSlice = GetNode()->GetComponentInParent<Slice>();
        _parentSlice->OnPrepareShow.AddListener(this, &SeasonHuntPanel::HandleSlicePrepareShow);
        _parentSlice->OnViewFullyShown.AddListener(this, &SeasonHuntPanel::HandleSliceFullyShown);
        // The tab opens within the slice's own preparation, so its record is there already.
        HandleSlicePrepareShow();
    }
    SeasonHuntManager& manager = AppManagers::SeasonHunt();
    // Refreshed before this panel listens, so a refresh event raised inside the call doesn't run
    // HandleSeasonHuntRefreshed on a panel that is still half set up.
    manager.Refresh();
    manager.OnSeasonHuntRefreshed.AddListener(this, &SeasonHuntPanel::HandleSeasonHuntRefreshed);
    manager.OnCurrentTierSkipped.AddListener(this, &SeasonHuntPanel::HandleCurrentTierSkipped);
    _infoButton->OnClick.AddListener(this, &SeasonHuntPanel::HandleShowInfoPopup);

    _currentSeasonHunt = manager.CurrentSeasonHunt();
    // When the sequence ends its override is gone, so the rows have to be read again to show their
    // real states.
    _unlockSequence->SequenceEnded.AddListener(this, [this] { _isDirty = true; });
    // Comes before Repopulate, so that the rows built there already find the override and start
    // out locked instead of flashing their final look.
    PrepareUnlockAnimation();
    _recycleScrolling->SetProvider(this);
    Repopulate();
    // The first time, HandleSliceFullyShown starts the sequence. On a later return to the tab the
    // slice may be on screen already, so the panel starts it itself.
    if (_hasBeenShown) RunOpenSequence();
}

void SeasonHuntPanel::OnDisable() {
    TabbedPanel::OnDisable();
    AppManagers::SeasonHunt().OnSeasonHuntRefreshed.RemoveListeners(this);
    AppManagers::SeasonHunt().OnCurrentTierSkipped.RemoveListeners(this);
    _infoButton->OnClick.RemoveListeners(this);
    _unlockSequence->SequenceEnded.RemoveListeners(this);
}

void SeasonHuntPanel::HandleSlicePrepareShow() {
    // A preparation that brings no record keeps the one from before.
    if (auto state = _parentSlice->TryGetState<SeasonHuntPanelStateInfo>()) _stateInfo = std::move(state);
}

void SeasonHuntPanel::HandleSliceFullyShown() {
    _waitingForNewSeasonPopup = false;
    RunOpenSequence();
    // Set after RunOpenSequence, because AutoScroll reads the flag to tell the first showing, when
    // it has to force the layouts itself.
    _hasBeenShown = true;
}

// Queues an unlock when the player has advanced since the last tier marked as seen. With 3 seen
// and 6 current, the tiers 3, 4 and 5 get unlocked on screen and 6 becomes the current one. Equal
// numbers queue nothing. Queuing doesn't play: RunOpenSequence does that.
void SeasonHuntPanel::PrepareUnlockAnimation() {
    if (!_currentSeasonHunt) return;
    const int previous = AppManagers::SeasonHunt().GetLastUnlockedSeasonTierSeen();
    const int target = _currentSeasonHunt->CurrentTierIndex();
    if (previous < target) _unlockSequence->PrepareSequence(previous, target, _currentSeasonHunt->ReachedTimeGate());
}

void SeasonHuntPanel::Repopulate() {
    // Without a hunt or its data the list is emptied and _listedSeasonId keeps its old value,
    // which HandleSeasonHuntRefreshed relies on.
    if (!_currentSeasonHunt || !_currentSeasonHunt->Data()) {
        _recycleScrolling->CleanupElements(false);
        ShowExpiredState();
        _infoButton->GetNode()->SetActive(false);
        return;
    }
    _infoButton->GetNode()->SetActive(true);
    // Both notices go off first, since the panel may have shown one for an earlier hunt. An
    // expired hunt that still has data keeps its rows and gets its notice back at the end.
    _seasonHuntExpiredNoData->SetActive(false);
    _seasonHuntExpired->SetActive(false);
    _currentSeasonHunt->Refresh();
    _listedSeasonId = _currentSeasonHunt->ID();
    _recycleScrolling->NotifyNewData(true);
    _topBanner->SetData(_currentSeasonHunt);
    if (_currentSeasonHunt->IsExpired()) ShowExpiredState();
}

// Exactly one of the two notices ends up active, depending on whether there is data to list
// beneath it.
void SeasonHuntPanel::ShowExpiredState() {
    const bool hasData = _currentSeasonHunt && _currentSeasonHunt->Data();
    _topBanner->ShowExpired();
    _seasonHuntExpiredNoData->SetActive(!hasData);
    _seasonHuntExpired->SetActive(hasData);
}

// Decides what the player sees first: the new season popup, then a queued sequence, then a plain
// scroll. It may run several times for one panel, as each full showing of the slice calls it.
void SeasonHuntPanel::RunOpenSequence() {
    if (!_currentSeasonHunt || !_currentSeasonHunt->Data()) return;
    _waitingForNewSeasonPopup = TryShowNewSeasonPopup();
    if (_waitingForNewSeasonPopup) {
        // The popup's closing shows the slice fully again, and that plays the scroll.
        _unlockSequence->PrepareFirstTimeScroll();
        return;
    }
    if (!_unlockSequence->HasAnimationToPlay()) return AutoScroll();
    // This is the number PrepareUnlockAnimation compares with, so it is stored before playing: a
    // panel closed halfway doesn't queue the same unlock again.
    AppManagers::SeasonHunt().MarkUnlockedSeasonTierAsSeen(_currentSeasonHunt->CurrentTierIndex());
    // The sequence scrolls to slots by their position, which has to be laid out by then.
    EnsureLayoutsReady();
    _unlockSequence->PlayAnimations();
}

// Returns true when a popup was queued. The manager is told at the moment of queuing, not when the
// popup appears, so a second call before then doesn't queue another. Without a configured view the
// manager isn't told at all.
bool SeasonHuntPanel::TryShowNewSeasonPopup() {
    SeasonHuntManager& manager = AppManagers::SeasonHunt();
    if (!_newSeasonHuntViewConfig || !manager.ShouldShowNewSeasonHuntPopup()) return false;
    manager.NewSeasonHuntPopupShown();
    Navigator().QueueNavigation(std::make_shared<NavigationContext>(_newSeasonHuntViewConfig), true);
    return true;
}

void SeasonHuntPanel::EnsureLayoutsReady() {
    Canvas::UpdateAll();
    Layout::RebuildNow(_elementsRoot);
}

// Picks one target in this order: the tier whose first main reward is the one asked for, the next
// claimable tier, the last unlocked tier. If the requested reward sits in tier 7, the list travels
// there; with no request and tier 2 claimable, it jumps to 2. A negative index leaves the list
// where it is. Needs a hunt, which both callers make sure of.
void SeasonHuntPanel::AutoScroll() {
    if (!_hasBeenShown) EnsureLayoutsReady();
    int target = -1;
    bool immediate = true;
    if (_stateInfo && _stateInfo->AutoScrollReward) {
        for (const SeasonTierPtr& tier : _currentSeasonHunt->Tiers()) {
            const auto& rewards = tier->MainRewardData->TierRewards;
            if (!rewards.empty() && rewards.front() == _stateInfo->AutoScrollReward) {
                target = tier->TierIndex;
                immediate = false;
                break;
            }
        }
    }
    if (target < 0) {
        const SeasonTierPtr& claimable = _currentSeasonHunt->NextClaimableTier();
        target = claimable ? claimable->TierIndex : _currentSeasonHunt->LastUnlockedTierIndex();
    }
    if (target >= 0) ScrollToTier(target, immediate);
}

void SeasonHuntPanel::ScrollToTier(int tierIndex, bool immediate) {
    Node* slot = GetTierWidgetSlotTransform(tierIndex);
    if (!slot) return;
    // An expired hunt jumps even if the caller asked for a visible scroll.
    const bool jump = immediate || (_currentSeasonHunt && _currentSeasonHunt->IsExpired());
    _scrollListSnapping->ScrollToElement(*RectTransform::Of(slot), jump ? 0.0f : -1.0f);
}

// Slots are indexed by tier, so a tier's TierIndex has to equal its place in Tiers(). A slot
// outlives its row: for a tier scrolled out of view this gives null while
// GetTierWidgetSlotTransform still gives a node to scroll to.
SeasonHuntTierWidget* SeasonHuntPanel::GetTierWidget(int tierIndex) const {
    const auto& slots = _recycleScrolling->RecycleScrollingSlots();
    if (tierIndex < 0 || tierIndex >= std::ssize(slots) || !slots[tierIndex]) return nullptr;
    return dynamic_cast<SeasonHuntTierWidget*>(slots[tierIndex]->Element.Get());
}

Node* SeasonHuntPanel::GetTierWidgetSlotTransform(int tierIndex) const {
    const auto& slots = _recycleScrolling->RecycleScrollingSlots();
    if (tierIndex < 0 || tierIndex >= std::ssize(slots) || !slots[tierIndex]) return nullptr;
    return slots[tierIndex]->GetNode();
}

int SeasonHuntPanel::GetNumberOfChildren(UIRecycleScrolling&) {
    // Zero without data is what lets BuildElement use the hunt without testing it.
    return _currentSeasonHunt && _currentSeasonHunt->Data() ? static_cast<int>(_currentSeasonHunt->Tiers().size()) : 0;
}

Node* SeasonHuntPanel::GetElementParent(UIRecycleScrolling&, int) { return _elementsRoot; }

// With ten tiers, index 0 takes the first template, 9 the last and 1 to 8 the common one. In a
// list of a single tier the first template wins, and a template that isn't set falls back to the
// common one.
UIRecycleScrollingElement* SeasonHuntPanel::GetElementTemplate(UIRecycleScrolling& list, int index) {
    if (index == 0 && _firstTierTemplate) return _firstTierTemplate;
    if (index == GetNumberOfChildren(list) - 1 && _lastTierTemplate) return _lastTierTemplate;
    return _tierTemplate;
}

void SeasonHuntPanel::BuildElement(UIRecycleScrollingElement& element, int index) {
    auto& row = dynamic_cast<SeasonHuntTierWidget&>(element);
    row.Populate(_currentSeasonHunt->Tiers().at(static_cast<size_t>(index)), *this, _renderImageCamera,
                 _renderModelRoot);
    // Has to follow Populate, because the sequence reads the tier from the row.
    if (_tierVisualOverride) _tierVisualOverride->HandleTierWidgetBuilt(row);
}

// The order of the tests matters, as a tier can meet several of them: claimed beats claimable,
// claimable beats unlocked, and a time gate counts just for tiers not yet unlocked. An override
// that answers Default falls through to these tests. An index outside the tiers throws.
SeasonHuntTierVisualState SeasonHuntPanel::GetTierVisualState(int tierIndex) const {
    if (_tierVisualOverride) {
        const SeasonHuntTierVisualState state = _tierVisualOverride->GetTierVisualStateOverride(tierIndex);
        if (state != SeasonHuntTierVisualState::Default) return state;
    }
    const SeasonHuntTier& tier = *_currentSeasonHunt->Tiers().at(static_cast<size_t>(tierIndex));
    if (tier.IsMainRewardClaimed()) return SeasonHuntTierVisualState::Claimed;
    if (tier.IsClaimable) return SeasonHuntTierVisualState::Claimable;
    if (tier.IsUnlocked()) return SeasonHuntTierVisualState::Unlocked;
    if (tier.IsTimeGated) return SeasonHuntTierVisualState::TimeGated;
    return SeasonHuntTierVisualState::Locked;
}

bool SeasonHuntPanel::IsTierDisplayedAsCurrent(int tierIndex) const {
    // Unlike the visual state, the override's answer is final here, so that the old tier stays
    // marked as current until the sequence ends.
    if (_tierVisualOverride) return _tierVisualOverride->IsTierDisplayedAsCurrent(tierIndex);
    return tierIndex == _currentSeasonHunt->CurrentTierIndex() && !_currentSeasonHunt->IsComplete();
}

// Tiers are claimed in order. If 2 and 3 are both unlocked and unclaimed, a click on 3 shows a
// tooltip about the earlier rewards and a click on 2 claims. A locked tier explains itself
// instead, with the timer when it is the current one behind a time gate.
void SeasonHuntPanel::HandleTryClaimReward(SeasonHuntTierWidget& tierWidget) {
    // The row may hold a tier of a hunt that the manager has rebuilt since.
    const int index = tierWidget.Tier()->TierIndex;
    if (index < 0 || index >= std::ssize(_currentSeasonHunt->Tiers())) return;
    // Held by its own pointer, so the tier stays alive even if the claim makes the manager rebuild
    // the hunt.
    const SeasonTierPtr tier = _currentSeasonHunt->Tiers()[static_cast<size_t>(index)];
    Node* anchor = tierWidget.TipAnchor();
    if (tier->IsUnlocked()) {
        const SeasonTierPtr& claimable = _currentSeasonHunt->NextClaimableTier();
        if (!claimable || claimable->TierIndex != index)
            return ShowToolTip(anchor, "ui.seasonHunt.getPreviousRewards", false);
        const RewardList rewards = AppManagers::SeasonHunt().ClaimTierRewards(tier, false);
        // An empty result means nothing was claimed, so there is nothing to show or refresh.
        if (rewards.empty()) return;
        _rewardViewSystem->ShowMultipleRewardViews(rewards, RewardPlacement::SeasonHuntRewards);
        _isDirty = true;
    } else if (_currentSeasonHunt->ReachedTimeGate()) {
        const bool current = tier->TierIndex == _currentSeasonHunt->CurrentTierIndex();
        ShowToolTip(anchor, current ? "ui.hunts.moreRewardsIn" : "ui.seasonHunt.timedTierTooltip", current);
    } else {
        ShowToolTip(anchor, "ui.seasonHunt.rewardHint", false);
    }
}

void SeasonHuntPanel::ShowToolTip(Node* anchor, std::string key, bool showTimer) {
    // Computed even when the timer stays hidden, so this needs a hunt in every case.
    const TimeSpan left = _currentSeasonHunt->CurrentPartEndTime() - AppCore::Time().ClientTime();
    const auto data = GenericTimerTooltip::CreateData(std::make_shared<TooltipLocalesRaw>(std::move(key)), showTimer,
                                                      left, TooltipArrowAnchor::BottomCenter);
    AppManagers::Tooltips().ForceShowTooltip(TooltipIdentifier::GenericTimer, anchor,
                                             _tooltipContainer ? _tooltipContainer.Get() : anchor, data);
}

// The time gate is tested first, as it explains better than the general hint why the tier is
// closed. A tier that is already unlocked shows nothing.
void SeasonHuntPanel::HandleProgressWidgetClicked() {
    if (!_currentSeasonHunt || _currentSeasonHunt->IsExpired()) return;
    const SeasonTierPtr tier = _currentSeasonHunt->CurrentTier();
    if (!tier) return;
    Node* anchor = _topBanner->ProgressWidget()->TierLabelAnchor();
    if (tier->IsTimeGated) {
        ShowToolTip(anchor, "ui.hunts.moreRewardsIn", true);
    } else if (!tier->IsUnlocked()) {
        ShowToolTip(anchor, "ui.seasonHunt.rewardHint", false);
    }
}

// The price is read at the click and travels with the popup's state. The purchase is made by the
// popup, and its success comes back through HandleCurrentTierSkipped.
void SeasonHuntPanel::HandleTrySkipTier() {
    auto state = std::make_shared<SkipSeasonTierPopupStateInfo>();
    state->SkipPrice = AppManagers::SeasonHunt().GetSkipTierPrice();
    state->SeasonHuntManager = &AppManagers::SeasonHunt();
    _skipTierViewConfig->NavigateToHere(state);
}

void SeasonHuntPanel::HandleCurrentTierSkipped(SeasonTierPtr, Currency) {
    _isDirty = true;
    // Queues the unlock and already holds the rows in their old look. It plays when the slice is
    // next fully shown, after the skip popup has closed.
    PrepareUnlockAnimation();
}

void SeasonHuntPanel::HandleSeasonHuntRefreshed() {
    if (!_currentSeasonHunt) return;
    const std::string listed = _listedSeasonId;
    // Repopulate overwrites _listedSeasonId, so the old value was copied first. If the new hunt is
    // missing or has no data the two stay equal, and the return below also keeps AutoScroll from
    // using a null hunt.
    _currentSeasonHunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    Repopulate();
    // A season that turns while the list is open starts it again where the player stands in the new one, not at the
    // place the last season's tiers were scrolled to.
    if (!_hasBeenShown || listed == _listedSeasonId || _unlockSequence->HasAnimationToPlay()) return;
    EnsureLayoutsReady();
    AutoScroll();
}

void SeasonHuntPanel::HandleShowInfoPopup() {
    Navigator().NavigateOrQueue(std::make_shared<NavigationContext>(_seasonHuntInfoViewConfig));
}

void SeasonHuntPanel::OnUpdate() {
    if (!_currentSeasonHunt || !_currentSeasonHunt->Data() || _currentSeasonHunt->IsExpired()) return;
    // Several changes within a frame lead to one refresh. While the hunt is expired or has no data
    // the flag simply stays set.
    if (std::exchange(_isDirty, false)) {
        // The manager may have replaced its hunt since. One without data isn't taken over, so the
        // rows keep a hunt they can read.
        if (const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt(); hunt && hunt->Data())
            _currentSeasonHunt = hunt;
        _currentSeasonHunt->Refresh();
        _topBanner->Refresh();
        _recycleScrolling->RefreshElements();
    }
    _topBanner->UpdateTimer();
}

}  // namespace Quarn::Corvane
