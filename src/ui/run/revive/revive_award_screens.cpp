/*
 * Pairs a revive with bonuses in two ways: one video with one bonus, or a ladder where each video
 * claims a rung. The base screen drives both through its hooks, for setup, for revealing the bonus
 * after a delay, for a finished video and for reporting a choice. On the ladder `_currentIndex`
 * ties these together: it picks the rung to claim, decides whether a click outside revives or
 * dismisses, and sets how many reports are sent.
 */
#include "ui/run/revive/revive_award_screens.h"

#include "ads/ad_placements_model.h"
#include "analytics/analytics_event_controller.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/reward_data.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "profile/profile_model.h"
#include "runner/session/revive/run_revive_state_info.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/items/rewards/modular_reward_widget.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(RunReviveSingleAwardScreen) {
    QUARN_FIELD(_bonusRoot, Required);
    QUARN_FIELD(_bonusIconLoader);
    QUARN_FIELD(_bonusName, Required);
}

// The root is hidden first because the base starts the routine that shows it again through
// `OnBonusAnimationPlay`. That routine's delay can be zero, and hiding afterwards could undo it.
void RunReviveSingleAwardScreen::PrepareShow() {
    _bonusRoot->SetActive(false);
    RunReviveScreen::PrepareShow();
}

// The base calls this only once `HasBonus()` holds, so the bonus is used unchecked here.
// `NotifyAnalytics` has to check, as a choice may come without one.
void RunReviveSingleAwardScreen::SetupBonusInformation() {
    const auto* bonus = GetBonusAs<ActiveSingleReviveBonus>();
    if (_bonusIconLoader) _bonusIconLoader->Request(bonus->ReviveBonus());
    _bonusName->SetText([item = bonus->BonusData] { return LocalizationHelper::GetReviveBonusName(*item); });
}

void RunReviveSingleAwardScreen::NotifyAnalytics(AnalyticsEventController& controller, ReviveChoiceInfo& info) {
    info.ChoiceNumber = 1;
    if (const auto* bonus = GetBonusAs<ActiveSingleReviveBonus>()) {
        info.BonusReviveId = bonus->ReviveBonus();
        info.AllBonusItems = {info.BonusReviveId};
    }
    controller.NotifyOfReviveChoice(info, info.Revived);
}

QUARN_DESCRIBE(MultipleReviveRewardItem) {
    QUARN_FIELD(_spinGlow, Required);
    QUARN_FIELD(_rewardWidget, Required);
    QUARN_FIELD(_arrow, Required);
    QUARN_FIELD(_claimedOverlay, Required);
    QUARN_FIELD(_nextUnderlay, Required);
    QUARN_FIELD(_nextOverlay, Required);
    QUARN_FIELD(_tooltipButton, Required);
    QUARN_FIELD(_tooltipAnchorArrow);
    QUARN_FIELD(_tooltipAnchorPoint, Required);
    QUARN_FIELD(_tooltipContainer);
}

// Of 3 rungs, 0 and 1 have a next one and 2 does not, which `TryShow` later uses for the arrow. A
// rung that is not initialized stays `Inactive` and is skipped there.
void MultipleReviveRewardItem::Initialize(std::shared_ptr<RewardItemData> reward, int index, int totalRewards) {
    _reward = std::move(reward);
    _state = index == 0 ? ReviveRewardState::Current : ReviveRewardState::Next;
    _hasNext = index + 1 < totalRewards;

    GetNode()->SetActive(true);
    _rewardWidget->SetData(_reward);
    _arrow->SetActive(false);
    _tooltipButton->OnClick.AddListener(this, &MultipleReviveRewardItem::OnShowTooltip);
    UpdateVisuals();
}

void MultipleReviveRewardItem::UpdateVisuals() {
    _spinGlow->SetActive(_state == ReviveRewardState::Current);
    _nextOverlay->SetActive(_state == ReviveRewardState::Next);
    _nextUnderlay->SetActive(_state == ReviveRewardState::Next);
    _claimedOverlay->SetActive(_state == ReviveRewardState::Claimed);
}

void MultipleReviveRewardItem::TryShow() {
    if (_state == ReviveRewardState::Inactive) return;
    _rewardWidget->GetNode()->SetActive(true);
    _arrow->SetActive(_hasNext);
    UpdateVisuals();
}

// The order of the checks matters, as each call may move a rung by one step only. The other way
// round, `Next` would run through `Current` to `Claimed` at once.
void MultipleReviveRewardItem::ProgressState() {
    if (_state == ReviveRewardState::Current) _state = ReviveRewardState::Claimed;
    if (_state == ReviveRewardState::Next) _state = ReviveRewardState::Current;
    UpdateVisuals();
}

void MultipleReviveRewardItem::OnShowTooltip() {
    auto data = GenericDoubleTooltip::CreateData(
        std::make_shared<TooltipLocalesRaw>(LocalizationHelper::GetReviveBonusTooltipHeader(*_reward)),
        std::make_shared<TooltipLocalesRaw>(LocalizationHelper::GetReviveBonusTooltipBody(*_reward)),
        _tooltipAnchorArrow);
    AppManagers::Tooltips().ForceShowTooltip(TooltipIdentifier::GenericDouble, _tooltipAnchorPoint,
                                             _tooltipContainer ? _tooltipContainer : _tooltipAnchorPoint, data);
}

QUARN_DESCRIBE(RunReviveMultipleAwardsScreen) {
    QUARN_FIELD(_reviveItems);
    QUARN_FIELD(_rewardsContainer, Required);
    QUARN_FIELD(_continueObj, Required);
    QUARN_FIELD(_closeButton, Required);
    QUARN_FIELD(_keyCounterObj, Required);
    QUARN_FIELD(_noBonusPurchaseButton, Required);
    QUARN_FIELD(_noBonusUseKeysButtonText, Required);
    QUARN_FIELD(_adsButtonText, Required);
}

// The base calls this without a bonus and also when no video is offered. It comes after
// `SetupKeys`, so hiding `_keysButton` overrides what was set there, and `_noBonusPurchaseButton`
// takes over if the state offers keys.
void RunReviveMultipleAwardsScreen::SetNoActiveBonus() {
    _adsButtonText->SetKey("ui.store.watch");
    _keysButton->SetActive(false);
    _continueObj->SetActive(false);
    _noBonusPurchaseButton->SetActive(_stateInfo && _stateInfo->ReviveForKeys);
    if (_stateInfo) _noBonusUseKeysButtonText->SetText(ToFormattedNumber(_stateInfo->KeyCost));
}

void RunReviveMultipleAwardsScreen::OnBonusAnimationPlay() {
    for (const auto& item : _reviveItems) item->TryShow();
}

void RunReviveMultipleAwardsScreen::SetupBonusInformation() {
    _closeButton->OnClick.AddListener(this, [this] { BeginRevive(); });
    const auto& items = GetBonusAs<ActiveMultipleReviveBonus>()->BonusDatas;
    // Bonuses without a widget are left out, and so are widgets without a bonus: 5 bonuses on 3
    // widgets give a ladder of 3.
    _totalLength = static_cast<int>(std::min(items.size(), _reviveItems.size()));
    for (int index = 0; index < _totalLength; ++index)
        _reviveItems[index]->Initialize(items[index], index, _totalLength);
}

// With 3 rungs, the first video claims rung 0 and makes rung 1 current; the third claims rung 2,
// raises the index to 3 and revives. Without a ladder `_totalLength` is 0, so the first video
// revives at once.
void RunReviveMultipleAwardsScreen::OnAdWatchedSuccess() {
    DisableCountdown();
    _continueObj->SetActive(false);
    _keyCounterObj->SetActive(false);
    _closeButton->GetNode()->SetActive(true);

    if (_currentIndex < _totalLength) {
        _reviveItems[_currentIndex]->ProgressState();
        GetBonusAs<ActiveMultipleReviveBonus>()->UnlockBonus(_currentIndex);
    }
    if (_currentIndex == 0) {
        CurrentProfile().AdPlacement().UseMultipleRevive();
        _adsButtonText->SetKey(LocalizationHelper::GetReviveCommunicationKey("get_bonus"));
        ForceHeadlineNoHint(
            AppManagers::Localization().GetString(LocalizationHelper::GetReviveCommunicationKey("want_another")));
    }
    if (++_currentIndex < _totalLength) {
        _reviveItems[_currentIndex]->ProgressState();
    } else {
        BeginRevive();
    }
}

void RunReviveMultipleAwardsScreen::NotifyAnalytics(AnalyticsEventController& controller, ReviveChoiceInfo& info) {
    // The same `info` comes back for each choice, for example a failed video and then a dismissal,
    // and the ids would pile up.
    info.AllBonusItems.clear();
    if (const auto* bonus = GetBonusAs<ActiveMultipleReviveBonus>()) {
        for (const auto& item : bonus->BonusDatas) info.AllBonusItems.push_back(item->ID);
    }
    // This also keeps `std::clamp` below from getting an upper bound of 0 under its lower bound of
    // 1, which is undefined.
    if (info.AllBonusItems.empty()) return controller.NotifyOfReviveChoice(info, info.Revived);

    // One report goes out per claimed rung, and one if none is claimed. Leaving after 2 of 3
    // videos gives two: number 1 as not revived and number 2 as revived.
    const int reports = std::clamp(_currentIndex, 1, static_cast<int>(info.AllBonusItems.size()));
    for (int number = 1; number <= reports; ++number) {
        info.ChoiceNumber = number;
        info.BonusReviveId = info.AllBonusItems[number - 1];
        controller.NotifyOfReviveChoice(info, info.Revived && number == reports);
    }
}

}  // namespace Quarn::Corvane
