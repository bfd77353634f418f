/*
 * Shows progress towards a reward as a bar, a label and one of several visual states. ShowProgress
 * without arguments draws the current progress at once. The animated path has two steps:
 * PrepareProgressAnimation draws the last snapshot and listens to the bar, then AnimateProgress
 * sends the bar towards the current progress while OnUpdate keeps the label in step. When the bar
 * is done, HandleBarDoneAnimating returns to the plain drawing, so the preparation has to come
 * first.
 */
#include "ui/events/progress_widget.h"

#include <cmath>
#include <ranges>

#include "app/app_managers.h"
#include "engine/animation/animation.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "localization/localization_manager.h"
#include "meta/events/hunts/reward_progress.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(BaseProgressWidget) {
    QUARN_FIELD(_progressLabel);
    QUARN_FIELD(_progressBar);
    QUARN_FIELD(_onClicked);
    QUARN_FIELD(_progressVisuals);
    QUARN_FIELD(_animation);
    QUARN_FIELD(_claimButtonPopClip);
    QUARN_METHOD(Click);
    QUARN_METHOD(PlayClaimButtonPopAnimation);
    QUARN_METHOD(StopClaimButtonAnimation);
}

void BaseProgressWidget::RefreshVisualState() {
    // Everything goes off first, so a state with no entry of its own shows none of these visuals.
    for (const ProgressVisualStateElements& visuals : _progressVisuals) visuals.SetActive(false);
    // The last that matches wins.
    const auto matching =
        std::ranges::find(std::views::reverse(_progressVisuals), _progressState, &ProgressVisualStateElements::State);
    if (matching != std::views::reverse(_progressVisuals).end()) matching->SetActive(true);
}

// Redraws even when the state is unchanged, unlike SetState.
void BaseProgressWidget::ForceVisualState(ProgressVisualState state) {
    _progressState = state;
    RefreshVisualState();
}

void BaseProgressWidget::SetState(const RewardProgressPtr& progress) {
    const ProgressVisualState old = _progressState;
    UpdateProgressState(progress);
    if (_progressState != old) RefreshVisualState();
    _currentProgress = progress;
}

// Counts within the current tier. With a previous target of 100, a next one of 250 and 160
// reached, it gives 60 of 150; forceFill gives 150 of 150. The progress must not be null.
std::pair<int64_t, int64_t> BaseProgressWidget::GetProgressAndTarget(const RewardProgressPtr& progress,
                                                                     bool forceFill) const {
    const int64_t value = forceFill ? progress->NextRewardTarget() : progress->AbsoluteProgress();
    return {value - progress->PreviousRewardTarget(), progress->NextRewardTarget() - progress->PreviousRewardTarget()};
}

void BaseProgressWidget::ShowProgress(const RewardProgressPtr& progress, float forcedDuration, bool immediate,
                                      bool forceFill) {
    if (!_progressBar) return;
    const auto [relative, target] = GetProgressAndTarget(progress, forceFill);
    _progressBar->ForceAnimationTime(forcedDuration);
    // A tier without width counts as full, which also avoids dividing by zero.
    _progressBar->SetValueNormalized(target > 0 ? static_cast<float>(relative) / static_cast<float>(target) : 1.0f);
    _progressBar->UpdateVisuals(immediate);
    if (immediate) {
        WriteLabel(relative, target);
    } else {
        // The label is left to OnUpdate, which needs this target to turn the bar's fraction back
        // into a number.
        _currentBarTarget = target;
        _syncProgressText = true;
    }
}

void BaseProgressWidget::WriteLabel(int64_t progress, int64_t target) {
    if (!_progressLabel) return;
    // A tier that waits for its day keeps counting past its target, which the full bar already says.
    if (target > 0) progress = std::clamp<int64_t>(progress, 0, target);
    // Grouped as the language writes numbers, as the score beside the bar is.
    const LocalizationManager& texts = AppManagers::Localization();
    _progressLabel->SetText(texts.FormatNumber(progress) + ProgressSeparator + texts.FormatNumber(target));
}

void BaseProgressWidget::OnUpdate() {
    if (_syncProgressText && _progressBar) {
        // Rounds because the fraction is a float: 0.7f times 10 falls just short of 7, and
        // truncation would show 6.
        const double shown = std::nearbyint(_progressBar->DisplayedValue() * static_cast<double>(_currentBarTarget));
        WriteLabel(static_cast<int64_t>(shown), _currentBarTarget);
    }
}

void BaseProgressWidget::UpdateVisibleElements(const RewardProgressPtr& progress) {
    // A hidden bar is skipped; OnEnable catches up from _lastDisplayedProgress.
    if (_progressBar && _progressBar->GetNode()->ActiveInHierarchy()) ShowProgress(progress, -1.0f, true, false);
}

void BaseProgressWidget::ShowProgress() {
    const RewardProgressPtr progress = GetCurrentProgress();
    if (!HasAnyProgress(progress)) return ForceVisualState(ProgressVisualState::NoData);
    _lastDisplayedProgress = progress;
    LoadBundleItems();
    // The state goes first, since its visuals may switch on the node that holds the bar, and
    // UpdateVisibleElements skips an inactive one.
    SetState(progress);
    UpdateVisibleElements(progress);
}

void BaseProgressWidget::OnEnable() {
    RefreshVisualState();
    if (_lastDisplayedProgress) UpdateVisibleElements(_lastDisplayedProgress);
}

void BaseProgressWidget::PrepareProgressAnimation() {
    const RewardProgressPtr snapshot = GetLastProgressSnapshot();
    if (!snapshot) return ForceVisualState(ProgressVisualState::NoData);
    LoadBundleItems();
    SetState(snapshot);
    UpdateVisibleElements(snapshot);
    if (_progressState == ProgressVisualState::ClaimableReward && _animation) _animation->Stop();
    // The exchange adds the listener once, however often the preparation runs before the bar is
    // done.
    if (_progressBar && !std::exchange(_listeningToBar, true))
        _progressBar->OnDoneAnimating.AddListener(this, &BaseProgressWidget::HandleBarDoneAnimating);
}

void BaseProgressWidget::AnimateProgress(float forcedDuration) {
    const RewardProgressPtr snapshot = GetLastProgressSnapshot();
    if (!snapshot) return;
    const RewardProgressPtr current = GetCurrentProgress();
    if (!current) return;
    _lastDisplayedProgress = current;
    // If the snapshot's target was reached, the bar first fills that old tier. With a snapshot
    // tier of 100 to 250 and 300 now, it runs to 150 of 150, and the new tier appears once the bar
    // is done.
    const bool forceFill = current->AbsoluteProgress() >= static_cast<int64_t>(snapshot->NextRewardTarget());
    ShowProgress(forceFill ? snapshot : current, forcedDuration, false, forceFill);
}

void BaseProgressWidget::HandleBarDoneAnimating() {
    _progressBar->OnDoneAnimating.RemoveListeners(this);
    _listeningToBar = false;
    // Stops OnUpdate from overwriting the label that ShowProgress is about to write.
    _syncProgressText = false;
    ShowProgress();
}

void BaseProgressWidget::PlayClaimButtonPopAnimation() {
    if (_animation) _animation->Play(_claimButtonPopClip);
}

void BaseProgressWidget::StopClaimButtonAnimation() {
    if (_animation) _animation->Stop();
}

void BaseProgressWidget::Click() {
    if (_progressState != ProgressVisualState::NoData) _onClicked.Raise();
}

}  // namespace Quarn::Corvane
