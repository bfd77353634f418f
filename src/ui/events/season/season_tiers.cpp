// The rows of the season's list, and the sequences that play over them.

#include <ranges>

#include "app/app_managers.h"
#include "engine/animation/animation.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "localization/localization_manager.h"
#include "meta/events/hunts/season_hunt.h"
#include "meta/events/hunts/season_hunt_manager.h"
#include "ui/events/season/season_hunt_panel.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/lists/scroll_snapping.h"
#include "ui/items/rewards/modular_reward_widget.h"

namespace Quarn::Corvane {

/// A reward cell of a row, with decorations for the season's special prizes.
class SeasonRewardItemWidget : public ModularRewardWidget {
    QUARN_OBJECT(SeasonRewardItemWidget, ModularRewardWidget)

public:
    using ModularRewardWidget::SetData;

    // One decoration: a copy of Template is placed under Root while the cell shows a special
    // prize.
    struct SpecialVisualElement {
        QUARN_VALUE(SpecialVisualElement)

        Ref<Node> Root;
        Ref<Node> Template;
    };

    void SetData(const RewardPtr& reward, bool showSpecialVisuals, Camera* renderCamera, Node* modelRoot) {
        SetRenderElements(renderCamera, modelRoot);
        ModularRewardWidget::SetData(reward);
        // Cells are reused for other tiers, so a plain reward has to remove the decorations that a
        // special one left behind.
        showSpecialVisuals ? ShowSpecialVisuals() : DestroyCurrentVisuals();
    }

    // Adds the claimed look to the shorter overload. The roots and the checkmark are each
    // optional, and where both roots exist exactly one is active.
    void SetData(const RewardPtr& reward, bool claimed, bool showSpecialVisuals, Camera* renderCamera,
                 Node* modelRoot) {
        SetData(reward, showSpecialVisuals, renderCamera, modelRoot);
        if (_claimedRoot) _claimedRoot->SetActive(claimed);
        if (_unclaimedRoot) _unclaimedRoot->SetActive(!claimed);
        SetIcon(claimed);
    }

    void SetIcon(bool claimed) {
        if (_checkmark) _checkmark->GetNode()->SetActive(claimed);
    }

    void ShowSpecialVisuals() {
        // The copies stay while the cell keeps showing special prizes. Without this test each
        // refresh of the row would stack another set on top.
        if (!_instantiatedSpecialVisuals.empty()) return;
        for (const SpecialVisualElement& element : _specialVisualElements) {
            Node* visual = Instantiate(element.Template.Get(), element.Root.Get());
            visual->SetLocalPosition(Math::Zero);
            _instantiatedSpecialVisuals.emplace_back(visual);
        }
    }

    // A copy may have been destroyed together with its parent, hence the test. Clearing the list
    // is what lets ShowSpecialVisuals create new ones.
    void DestroyCurrentVisuals() {
        for (const Ref<Node>& visual : _instantiatedSpecialVisuals) {
            if (visual) Destroy(visual.Get());
        }
        _instantiatedSpecialVisuals.clear();
    }

private:
    Ref<Node> _claimedRoot;
    Ref<Node> _unclaimedRoot;
    Ref<Image> _checkmark;
    std::vector<SpecialVisualElement> _specialVisualElements;
    std::vector<Ref<Node>> _instantiatedSpecialVisuals;
};
QUARN_DESCRIBE_VALUE(SeasonRewardItemWidget::SpecialVisualElement) {
    QUARN_FIELD(Root, Required);
    QUARN_FIELD(Template, Required);
}
QUARN_DESCRIBE(SeasonRewardItemWidget) {
    QUARN_FIELD(_claimedRoot);
    QUARN_FIELD(_unclaimedRoot);
    QUARN_FIELD(_checkmark);
    QUARN_FIELD(_specialVisualElements);
}

QUARN_DESCRIBE_VALUE(SeasonHuntTierVisuals) {
    QUARN_FIELD(State);
    QUARN_FIELD(Label);
    QUARN_FIELD(Elements);
}

// The label is optional, but an empty entry among the elements is not allowed for.
void SeasonHuntTierVisuals::SetActive(bool active) const {
    for (const Ref<Node>& element : Elements) element->SetActive(active);
    if (Label) Label->GetNode()->SetActive(active);
}

void SeasonHuntTierVisuals::UpdateLabel(const SeasonHuntTier& tier) const {
    if (Label) Label->SetData(tier);
}

QUARN_DESCRIBE(SeasonHuntTierLabel) {
    QUARN_FIELD(_tierIndexText, Required);
    QUARN_FIELD(_labelRoot);
    QUARN_FIELD(_giftRoot);
}

// The number is written for a gift too, since it may stand outside the hidden label root. It is
// the plain index, so the first tier reads 0.
void SeasonHuntTierLabel::SetData(const SeasonHuntTier& tier) {
    const bool gift = tier.IsGift();
    if (_giftRoot) _giftRoot->SetActive(gift);
    if (_labelRoot) _labelRoot->SetActive(!gift);
    _tierIndexText->SetText(ToFormattedNumber(tier.TierIndex));
}

QUARN_DESCRIBE(SeasonTierRewardItemsWidget) {
    QUARN_FIELD(_rewardWidgets);
    QUARN_FIELD(_checkmark);
}

void SeasonTierRewardItemsWidget::SetRewards(const RewardList& rewards, bool showSpecialVisuals, Camera* renderCamera,
                                             Node* modelRoot) {
    // The number of cells is fixed by the template. With three cells, two rewards hide the third
    // cell, and five rewards show the first three. A hidden cell isn't given new data.
    for (size_t i = 0; i < _rewardWidgets.size(); ++i) {
        const bool shown = i < rewards.size();
        _rewardWidgets[i]->GetNode()->SetActive(shown);
        if (shown) _rewardWidgets[i]->SetData(rewards[i], showSpecialVisuals, renderCamera, modelRoot);
    }
}

void SeasonTierRewardItemsWidget::SetIcon(bool claimed) {
    if (_checkmark) _checkmark->GetNode()->SetActive(claimed);
}

void SeasonTierRewardItemsWidget::Cleanup() {
    // Covers hidden cells too, as they may still hold a reward from an earlier tier.
    for (const Ref<SeasonRewardItemWidget>& cell : _rewardWidgets) cell->Cleanup();
}

QUARN_DESCRIBE(SeasonHuntTierWidget) {
    QUARN_FIELD(_tierVisuals);
    QUARN_FIELD(_tipAnchor);
    QUARN_FIELD(_tierRewards, Required);
    QUARN_FIELD(_tierRewarsdButton, Required);
    QUARN_FIELD(_animation);
    QUARN_FIELD(_resetClip);
    QUARN_FIELD(_hideDividerClip);
    QUARN_FIELD(_showDividerClip);
    QUARN_FIELD(_showDividerTimeGatedClip);
    QUARN_FIELD(_unlockClip);
    QUARN_FIELD(_unlockClaimableClip);
    QUARN_FIELD(_currentTierElements);
    QUARN_METHOD(OnMainRewardClicked);
    QUARN_METHOD(OnSkipTierClicked);
}

void SeasonHuntTierWidget::OnCreate() {
    // Without an anchor of its own the row points tooltips at itself.
    if (!_tipAnchor) _tipAnchor = GetNode();
}

void SeasonHuntTierWidget::OnEnable() {
    _tierRewarsdButton->OnClick.AddListener(this, &SeasonHuntTierWidget::OnMainRewardClicked);
}

// A row can go away in the middle of an unlock. The tween's callback uses the row, so it is killed
// here, and a row that comes back for another tier doesn't play the old tier's clip.
void SeasonHuntTierWidget::OnDisable() {
    if (_animation) _animation->Stop();
    _unlockSequence.Kill();
    _unlockSequence = {};
    _tierRewarsdButton->OnClick.RemoveListeners(this);
}

Node* SeasonHuntTierWidget::TipAnchor() const { return _tipAnchor ? _tipAnchor.Get() : _tierRewards->GetNode(); }

// Fills a new or reused row. The current mark and the visual state come from the panel, so a
// playing sequence can hold them back, while the claimed mark comes from the tier itself. The
// panel and the tier have to be stored first, since RefreshVisuals and the clicks read them.
void SeasonHuntTierWidget::Populate(SeasonTierPtr tier, ISeasonHuntPanel& panel, Camera* renderCamera,
                                    Node* renderModelRoot) {
    _panel = &panel;
    _tier = std::move(tier);
    const bool current = panel.IsTierDisplayedAsCurrent(_tier->TierIndex);
    for (const Ref<Node>& element : _currentTierElements) element->SetActive(current);
    _tierState = panel.GetTierVisualState(_tier->TierIndex);
    RefreshVisuals();

    const bool claimed = _tier->IsMainRewardClaimed();
    // A claimed tier loses its decorations, even if its prize is a special one.
    const bool showSpecial = !claimed && _tier->HasSpecialVisuals();
    _tierRewards->SetRewards(AppManagers::SeasonHunt().GetDisplayedTierRewards(_tier->TierIndex), showSpecial,
                             renderCamera, renderModelRoot);
    _tierRewards->SetIcon(claimed);
    _tierRewarsdButton->SetIsDisabled(claimed);
}

void SeasonHuntTierWidget::RefreshVisuals() {
    // Everything goes off before one look goes on. Two looks may share a node, and switching them
    // in a single pass could turn off a node that the matching look needs.
    for (const SeasonHuntTierVisuals& visuals : _tierVisuals) visuals.SetActive(false);
    // The last that matches wins.
    const auto reversed = std::views::reverse(_tierVisuals);
    const auto matching = std::ranges::find(reversed, _tierState, &SeasonHuntTierVisuals::State);
    // If no look is set up for the state, the row shows none of them.
    if (matching != reversed.end()) {
        matching->SetActive(true);
        matching->UpdateLabel(*_tier);
    }
    // Returns a reused row to its starting pose, undoing what an earlier unlock or divider clip
    // left behind.
    if (_animation) PlayClip(_resetClip);
}

void SeasonHuntTierWidget::PlayClip(const std::string& clip) {
    if (_animation && !clip.empty()) _animation->Play(clip);
}

void SeasonHuntTierWidget::PlayShowDividerAnimation(bool timeGated) {
    // A template without a clip for the time gate falls back to the ordinary divider.
    PlayClip(timeGated && !_showDividerTimeGatedClip.empty() ? _showDividerTimeGatedClip : _showDividerClip);
}

void SeasonHuntTierWidget::PlayHideDividerAnimation() { PlayClip(_hideDividerClip); }

// RefreshVisuals filled just the label of the look in use. The unlock clip goes from the locked
// look to the claimable or the unlocked one, so their labels need this tier's number before it
// starts, or they would show that of an earlier tier.
void SeasonHuntTierWidget::PrepareForUnlockAnimation() {
    using State = SeasonHuntTierVisualState;
    for (const SeasonHuntTierVisuals& visuals : _tierVisuals) {
        if (visuals.State == State::Locked || visuals.State == State::Claimable || visuals.State == State::Unlocked)
            visuals.UpdateLabel(*_tier);
    }
}

// Replaces an unlock that is still waiting, so a row that is built twice during the sequence
// doesn't play it twice. The delay runs in unscaled time, like the sequence that calls this.
void SeasonHuntTierWidget::PlayUnlockAnimation(float delay, bool becomeClaimable) {
    _unlockSequence.Kill();
    const std::string clip = becomeClaimable ? _unlockClaimableClip : _unlockClip;
    _unlockSequence = Tweens::NewSequence(this)
                          .AppendInterval(delay)
                          .AppendCallback([this, clip] {
                              // Queued, so that a clip still running, such as the reset from
                              // Populate, finishes first.
                              if (_animation && !clip.empty()) _animation->PlayQueued(clip);
                          })
                          .SetUnscaled();
}

// The panel decides whether the click claims or explains. A claimed tier, or a row not yet
// populated, ignores it.
void SeasonHuntTierWidget::OnMainRewardClicked() {
    if (_tier && !_tier->IsMainRewardClaimed() && _panel) _panel->HandleTryClaimReward(*this);
}

void SeasonHuntTierWidget::OnSkipTierClicked() {
    if (_panel) _panel->HandleTrySkipTier();
}

void SeasonHuntTierWidget::CleanupElement() {
    UIRecycleScrollingElement::CleanupElement();
    _tierRewards->Cleanup();
}

QUARN_DESCRIBE(SeasonHuntUnlockTierSequence) {
    QUARN_FIELD(_inputBlocker);
    QUARN_FIELD(_tierUnlockedOverlay, Required);
    QUARN_FIELD(_panel, Required);
    QUARN_FIELD(_scrollSnapping, Required);
    QUARN_FIELD(_firstTimeScrollDelay);
    QUARN_FIELD(_firstTimeScrollDuration);
    QUARN_FIELD(_firstTimeScrollEase);
    QUARN_FIELD(_initialDelay);
    QUARN_FIELD(_tierUnlockedOverlayDelay);
    QUARN_FIELD(_scrollToTargetDelay);
    QUARN_FIELD(_unlockTiersDelay);
    QUARN_FIELD(_singleTierUnlockDelay);
    QUARN_FIELD(_showDividerDelay);
    QUARN_FIELD(_endDelay);
    QUARN_FIELD(_scrollToTargetDuration);
    QUARN_FIELD(_scrollToTargetEase);
}

// Queues an unlock of the tiers from previousTier up to, but not including, targetTier. For 3 and
// 6, the tiers 3, 4 and 5 look locked and 3 stays the current one from here until EndSequence.
// Input is blocked for the same time, so a call to PlayAnimations has to follow.
void SeasonHuntUnlockTierSequence::PrepareSequence(int previousTier, int targetTier, bool reachedTimeGate) {
    _previousTier = previousTier;
    _targetTier = targetTier;
    _reachedTimeGate = reachedTimeGate;
    // Rows are reused, so the one remembered from an earlier run may hold a different tier by now.
    _targetTierWidget = nullptr;
    _panel->OverrideTierVisualStates(this);
    if (_inputBlocker) _inputBlocker->SetActive(true);
    _hasQueuedUnlock = true;
}

void SeasonHuntUnlockTierSequence::PrepareFirstTimeScroll() {
    // Puts the list at its starting end at once, so that the later scroll to the other end covers
    // the whole season.
    _scrollSnapping->DOScroll(0.0f, 0.0f);
    if (_inputBlocker) _inputBlocker->SetActive(true);
    _hasQueuedFirstTimeScroll = true;
}

// Plays whatever is queued, the first-time scroll before the unlock. With just the scroll queued,
// its last callback ends the sequence; with an unlock queued too, the timeline does. One of them
// has to call EndSequence, or the input blocker would stay up.
void SeasonHuntUnlockTierSequence::PlayAnimations() {
    _unlockSequence.Kill();
    _unlockSequence = Tweens::NewSequence(this);
    if (_hasQueuedFirstTimeScroll) {
        Tween scroll = _scrollSnapping->DOScroll(1.0f, _firstTimeScrollDuration);
        // A curve without keys means none was set, and the tween keeps its own easing.
        if (scroll && !_firstTimeScrollEase.keys.empty()) scroll.SetEase(_firstTimeScrollEase);
        _unlockSequence.AppendInterval(_firstTimeScrollDelay);
        if (scroll) _unlockSequence.Append(scroll);
        _unlockSequence.AppendCallback([this] {
            if (!_hasQueuedUnlock) EndSequence();
        });
    }
    if (_hasQueuedUnlock) {
        // Starts one row above the old current tier, so that its divider is in view: for 3 the
        // list jumps to 2, and for 0 it stays at 0.
        _unlockSequence.AppendCallback([this] { _panel->ScrollToTier(std::max(_previousTier - 1, 0), true); });
        _unlockSequence.AppendCallback([this] { StartUnlockTimeline(); });
    }
    _unlockSequence.SetUnscaled();
}

// Places each step at a time counted from the start. With the default values, the divider hides at
// 0.5 seconds and the overlay appears at 1.0. The scroll, the unlocking and the new divider begin
// together at 1.5, and the end comes at 2.0. Changing the overlay's delay therefore moves all
// later steps, while the three at 1.5 can be shifted separately.
void SeasonHuntUnlockTierSequence::StartUnlockTimeline() {
    const float trackA = _initialDelay + _tierUnlockedOverlayDelay;
    _unlockTimeline.Kill();
    _unlockTimeline = Tweens::NewSequence(this);
    _unlockTimeline.InsertCallback(_initialDelay, [this] {
        // The row can be missing if its tier isn't built at that moment. The step is then skipped,
        // as the divider isn't visible either.
        if (SeasonHuntTierWidget* row = _panel->GetTierWidget(_previousTier)) row->PlayHideDividerAnimation();
    });
    _unlockTimeline.InsertCallback(trackA, [this] { _tierUnlockedOverlay->SetActive(true); });
    _unlockTimeline.InsertCallback(trackA + _scrollToTargetDelay, [this] {
        // To the oldest tier that waits to be claimed, where there is one: the newest tier unlocked may lie a screen
        // below it, and the player would have to scroll back up to claim anything.
        const SeasonHunt* hunt = _panel->CurrentSeasonHunt().get();
        const SeasonTierPtr claimable = hunt ? hunt->NextClaimableTier() : nullptr;
        Node* slot =
            _panel->GetTierWidgetSlotTransform(claimable ? claimable->TierIndex : std::max(_targetTier - 1, 0));
        if (!slot) return;
        const AnimationCurve* ease = _scrollToTargetEase.keys.empty() ? nullptr : &_scrollToTargetEase;
        _scrollSnapping->ScrollToElement(*RectTransform::Of(slot), _scrollToTargetDuration, ease);
    });
    _unlockTimeline.InsertCallback(trackA + _unlockTiersDelay, [this] { UnlockAllTiers(); });
    _unlockTimeline.InsertCallback(trackA + _showDividerDelay, [this] { ShowNewDivider(); });
    _unlockTimeline.InsertCallback(trackA + _showDividerDelay + _endDelay, [this] { EndSequence(); });
    _unlockTimeline.SetUnscaled();
}

// Unlocks the rows that exist now. The flag lets HandleTierWidgetBuilt do the same for rows that
// the scroll brings in later, so it has to be set even if no row is found here.
void SeasonHuntUnlockTierSequence::UnlockAllTiers() {
    _isUnlockingTiers = true;
    for (int i = _previousTier; i < _targetTier; ++i) {
        if (SeasonHuntTierWidget* row = _panel->GetTierWidget(i)) UnlockRow(*row);
    }
}

void SeasonHuntUnlockTierSequence::UnlockRow(SeasonHuntTierWidget& row) {
    const int index = row.Tier()->TierIndex;
    if (IsBeingUnlocked(index)) {
        row.PrepareForUnlockAnimation();
        // Staggers the rows by their distance from the first. With the default 0.5 and a previous
        // tier of 3, tier 3 waits 0.5 seconds, tier 4 waits 1.0 and tier 5 waits 1.5.
        row.PlayUnlockAnimation(_singleTierUnlockDelay * static_cast<float>(index - _previousTier + 1),
                                row.Tier()->IsClaimable);
    } else if (index == _targetTier) {
        // Reached just from HandleTierWidgetBuilt, as the loop in UnlockAllTiers stops before the
        // target. It hands the row to ShowDividerWhenBuilt.
        _targetTierWidget = &row;
    }
}

void SeasonHuntUnlockTierSequence::HandleTierWidgetBuilt(SeasonHuntTierWidget& tierWidget) {
    if (_isUnlockingTiers) UnlockRow(tierWidget);
}

void SeasonHuntUnlockTierSequence::ShowNewDivider() {
    if (SeasonHuntTierWidget* row = _panel->GetTierWidget(_targetTier)) {
        row->PlayShowDividerAnimation(_reachedTimeGate);
    } else {
        // The target's row may still lie outside the view, so the divider waits until the scroll
        // has built it.
        StartRoutine(ShowDividerWhenBuilt());
    }
}

Routine SeasonHuntUnlockTierSequence::ShowDividerWhenBuilt() {
    while (!_targetTierWidget) co_await NextFrame();
    _targetTierWidget->PlayShowDividerAnimation(_reachedTimeGate);
}

SeasonHuntTierVisualState SeasonHuntUnlockTierSequence::GetTierVisualStateOverride(int tierIndex) const {
    // Just the tiers being unlocked are held back. Default hands the others to the panel's own
    // tests, so earlier tiers keep their claimed or claimable look.
    return IsBeingUnlocked(tierIndex) ? SeasonHuntTierVisualState::Locked : SeasonHuntTierVisualState::Default;
}

bool SeasonHuntUnlockTierSequence::IsTierDisplayedAsCurrent(int tierIndex) const { return tierIndex == _previousTier; }

// Undoes what the two Prepare methods set up, in whichever combination they were called. The
// unlock tweens belong to the rows and aren't stopped here.
void SeasonHuntUnlockTierSequence::EndSequence() {
    _hasQueuedUnlock = false;
    _isUnlockingTiers = false;
    _hasQueuedFirstTimeScroll = false;
    // Removed before SequenceEnded is raised, because the panel answers that event by reading the
    // rows' states again, and with the override in place they would come out locked.
    _panel->OverrideTierVisualStates(nullptr);
    if (_inputBlocker) _inputBlocker->SetActive(false);
    _tierUnlockedOverlay->SetActive(false);
    StopAllRoutines();
    SequenceEnded.Raise();
}

}  // namespace Quarn::Corvane
