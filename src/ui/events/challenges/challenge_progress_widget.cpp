/*
 * Feeds the shared progress bar with the player's current challenge and adds the parts specific to
 * challenges. BaseProgressWidget asks the getters for the progress to draw, and ChallengeManager
 * answers them afresh at each call, so no score is stored here. UpdateProgressState picks the
 * visual state, and UpdateVisibleElements reads that state to decide where the icon hangs. While
 * the widget is enabled, a collected challenge reward triggers a redraw, and a click opens the
 * challenge popup.
 */
#include "ui/events/challenges/challenge_progress_widget.h"

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "content/data/game_data.h"
#include "engine/reflection/describe.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "ui/events/challenges/challenge_states.h"
#include "ui/events/challenges/challenge_widgets.h"
#include "ui/framework/navigation/navigation_context.h"
#include "ui/framework/navigation/navigation_manager.h"

namespace Quarn::Corvane {
namespace {

ChallengeManager& Challenges() { return AppManagers::Challenges(); }

}  // namespace

QUARN_DESCRIBE(ChallengeProgressWidget) {
    QUARN_FIELD(_iconLoader);
    QUARN_FIELD(_challengeIcon);
    QUARN_FIELD(_claimIconRoot);
    QUARN_FIELD(_challengePopupView, Required);
    QUARN_METHOD(Navigation);
}

void ChallengeProgressWidget::OnCreate() {
    BaseProgressWidget::OnCreate();
    // Remembered at creation, before UpdateVisibleElements can move the icon under the claim root;
    // read later, it could be the claim root itself.
    if (_challengeIcon) _originalIconParent = _challengeIcon->Parent();
}

void ChallengeProgressWidget::OnEnable() {
    BaseProgressWidget::OnEnable();
    if (!_challengeInstance) _challengeInstance = Challenges().GetCurrentChallenge();
    Challenges().OnChallengeRewardCollected.AddListener(this, &ChallengeProgressWidget::OnRewardCollected);
}

void ChallengeProgressWidget::OnDisable() {
    // Pairs with the AddListener in OnEnable, so a disabled widget is not redrawn and enabling it
    // again does not leave two registrations.
    Challenges().OnChallengeRewardCollected.RemoveListener(this, &ChallengeProgressWidget::OnRewardCollected);
}

void ChallengeProgressWidget::OnRewardCollected(ChallengePtr, int) { ShowProgress(); }

RewardProgressPtr ChallengeProgressWidget::GetCurrentProgress() const { return Challenges().GetCurrentChallenge(); }

RewardProgressPtr ChallengeProgressWidget::GetLastProgressSnapshot() const {
    const auto& snapshot = Challenges().LastChallengeProgressSnapshot();
    // The caller gets its own copy, which stays as it was when the manager's snapshot is replaced.
    // Null means that there is no earlier progress to start from.
    return snapshot ? std::make_shared<ChallengeProgressSnapshot>(*snapshot) : nullptr;
}

bool ChallengeProgressWidget::HasAnyProgress(const RewardProgressPtr&) const {
    return Challenges().HasCurrentChallenge();
}

std::pair<int64_t, int64_t> ChallengeProgressWidget::GetProgressAndTarget(const RewardProgressPtr& progress,
                                                                          bool forceFill) const {
    // With a score of 320 and a next goal of 500 this gives {320, 500}; with forceFill it gives
    // {500, 500}, a full bar.
    const int64_t value = forceFill ? progress->NextRewardTarget() : progress->AbsoluteProgress();
    return {value, progress->NextRewardTarget()};
}

void ChallengeProgressWidget::UpdateProgressState(const RewardProgressPtr& progress) {
    BaseProgressWidget::UpdateProgressState(progress);
    const auto* challenge = dynamic_cast<const IChallengeProgress*>(progress.get());
    // A waiting reward comes before completion: a finished challenge with a tier still to claim
    // shows as claimable, and as completed once nothing waits. Progress that is not an
    // IChallengeProgress fails the cast and can be claimable or default, but not completed.
    if (progress->HasUnclaimedReward()) {
        _progressState = ProgressVisualState::ClaimableReward;
    } else if (challenge && challenge->IsComplete()) {
        _progressState = ProgressVisualState::Completed;
    } else {
        _progressState = ProgressVisualState::Default;
    }
}

void ChallengeProgressWidget::LoadBundleItems() {
    BaseProgressWidget::LoadBundleItems();
    const ChallengePtr& challenge = Challenges().GetCurrentChallenge();
    if (!challenge || !_iconLoader) return;
    const auto definition = GameDataManager::Instance().Challenges()->GetById(challenge->ChallengeID);
    if (!definition || !definition->MilestoneDisplayData) return;
    const std::string& imageId = definition->MilestoneDisplayData->ImageId;
    // A milestone that names no picture shows the challenge's own.
    _iconLoader->Request(imageId.empty() ? ChallengeUIHelper::GetHeaderIconId(*challenge) : imageId);
}

void ChallengeProgressWidget::UpdateVisibleElements(const RewardProgressPtr& progress) {
    BaseProgressWidget::UpdateVisibleElements(progress);
    if (!_claimIconRoot || !_challengeIcon) return;
    if (_progressState == ProgressVisualState::ClaimableReward) {
        _challengeIcon->SetParent(_claimIconRoot, false);
    } else if (_challengeIcon->Parent() != _originalIconParent.Get()) {
        _challengeIcon->SetParent(_originalIconParent, false);
    }
}

void ChallengeProgressWidget::Navigation() {
    const ChallengePtr& challenge = Challenges().GetCurrentChallenge();
    if (!challenge) return;
    const ChallengePtr related =
        challenge->RelatedChallenge.empty() ? nullptr : Challenges().GetChallenge(challenge->RelatedChallenge);
    auto state = std::make_shared<ChallengeStateInfo>();
    state->ChallengeID = challenge->ChallengeID;
    state->ChallengeKind = challenge->Kind;
    state->TargetCity = challenge->TargetCity;
    state->ParticipationData = challenge->ParticipationCost;
    // None tells the popup that there is no related challenge, whether none is named or the named
    // one is not found.
    state->RelatedChallengeKind = related ? related->Kind : ChallengeKind::None;
    auto context = std::make_shared<NavigationContext>(_challengePopupView.Get());
    context->Set(std::move(state));
    Navigator().NavigateTo(context);
}

}  // namespace Quarn::Corvane
