/*
 * Shows how many tokens of the current season hunt tier are collected, and celebrates a tier that
 * a pickup has unlocked. OnEnable records the current tier, and later pickups are compared with
 * it. A pickup within the tier just updates the count, while a new tier shows the finished one as
 * full, slides out and comes back with the next. OnEnable writes no text, so the count appears
 * with the first call of UpdateSeasonHuntDisplay.
 */
#include "ui/run/hud/season_token_display.h"

#include "app/app_managers.h"
#include "assets/season_token_loaders.h"
#include "engine/animation/animation.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "meta/events/hunts/season_hunt_manager.h"

namespace Quarn::Corvane {
namespace {

/// Null when no season has ever started.
const SeasonHunt* CurrentHunt() {
    const auto& hunt = AppManagers::SeasonHunt().CurrentSeasonHunt();
    // A hunt without data counts as none, so callers have one pointer to test.
    return hunt && hunt->Data() ? hunt.get() : nullptr;
}

bool IsOver(const SeasonHunt& hunt) { return hunt.IsComplete() || hunt.IsExpired(); }

// Reward targets are running totals: a previous target of 10 and a next one of 25 make a tier of
// 15.
int SizeOfTierInProgress(const SeasonHunt& hunt) { return hunt.NextRewardTarget() - hunt.PreviousRewardTarget(); }

int SizeOfLastUnlockedTier(const SeasonHunt& hunt) {
    // The tier before the first requires 0. With totals of 10 and 25, index 2 gives 25 - 10 = 15,
    // and index 1 gives 10 - 0 = 10.
    const auto required = [&](int tier) { return tier < 0 ? 0 : hunt.Tiers().at(tier)->TokensRequired(); };
    return required(hunt.CurrentTierIndex() - 1) - required(hunt.CurrentTierIndex() - 2);
}

}  // namespace

QUARN_DESCRIBE(SeasonTokenDisplayWidget) {
    QUARN_FIELD(_seasonHuntImage, Required);
    QUARN_FIELD(_seasonHuntGroup, Required);
    QUARN_FIELD(_seasonHuntText, Required);
    QUARN_FIELD(_progressTextGroup, Required);
    QUARN_FIELD(_timeGatedGroup, Required);
    QUARN_FIELD(_animation, Required);
    QUARN_FIELD(_rotationGlowAnimation);
    QUARN_FIELD(_slideOutDelay);
    QUARN_FIELD(_debug);
}

void SeasonTokenDisplayWidget::OnEnable() {
    const SeasonHunt* hunt = CurrentHunt();
    const bool isShown = hunt && AppManagers::SeasonHunt().ShouldSpawnToken();
    _seasonHuntGroup->SetActive(isShown);
    // Recorded even while the group is hidden, so that tiers unlocked earlier are not celebrated
    // at the next pickup.
    if (hunt) _unlockedTiers = hunt->CurrentTierIndex();
    if (isShown) _seasonHuntImage->LoadToken();
}

void SeasonTokenDisplayWidget::UpdateSeasonHuntDisplay(bool isPickup) {
    const SeasonHunt* hunt = CurrentHunt();
    if (!hunt) {
        _seasonHuntGroup->SetActive(false);
    } else if (!isPickup) {
        UpdateText(*hunt, hunt->CurrentDisplayProgress(), SizeOfTierInProgress(*hunt));
        SetTimeGated(*hunt);
    } else if (hunt->CurrentTierIndex() == _unlockedTiers && !hunt->IsComplete()) {
        UpdateText(*hunt, hunt->CurrentDisplayProgress(), SizeOfTierInProgress(*hunt));
    } else {
        // Stored before the animation starts, so a further pickup in the new tier takes the plain
        // branch above.
        _unlockedTiers = hunt->CurrentTierIndex();
        const int size = SizeOfLastUnlockedTier(*hunt);
        // The hunt already counts towards the next tier, so the finished one is shown from its own
        // size, as 15 of 15.
        UpdateText(*hunt, size, size);
        if (_rotationGlowAnimation) _rotationGlowAnimation->Play();
        StartRoutine(AnimateInOut());
    }
}

void SeasonTokenDisplayWidget::UpdateText(const SeasonHunt& hunt, int collected, int needed) {
    if (IsOver(hunt)) {
        _seasonHuntText->SetText("");
        return;
    }
    _seasonHuntText->SetText(AppManagers::Localization().FormatText("{0}{1}{2}", ToFormattedNumber(collected),
                                                                    TokenSeparator, ToFormattedNumber(needed)));
    if (_debug) {
        EngineLog::Info("UI", "Current value {0} tarrget value {1} relative display target {2}", collected, needed,
                        hunt.RelativeDisplayTarget());
    }
}

void SeasonTokenDisplayWidget::SetTimeGated(const SeasonHunt& hunt) {
    // A throttled hunt shows the gate and the progress together; one that is over shows just the
    // gate.
    _timeGatedGroup->SetAlpha(IsOver(hunt) || hunt.IsTokenSpawningThrottled() ? 1.0f : 0.0f);
    _progressTextGroup->SetAlpha(IsOver(hunt) ? 0.0f : 1.0f);
}

// Waits in real time, so a changed time scale does not stretch it.
Routine SeasonTokenDisplayWidget::AnimateInOut() {
    co_await RealSeconds(_slideOutDelay);
    _animation->Play(SlideOutAnimation);
    co_await RealSeconds(_animation->State(SlideOutAnimation)->Length());
    // Swaps the text after the slide-out has played. Passing false refreshes the time gate too and
    // keeps this from starting another animation.
    UpdateSeasonHuntDisplay(false);
    _animation->Play(SlideInAnimation);
}

}  // namespace Quarn::Corvane
