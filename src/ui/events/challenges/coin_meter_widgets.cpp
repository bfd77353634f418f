/*
 * Shows a challenge's reward tiers as boxes along a progress bar, one group of tiers to a page.
 * Two bars take turns: a page change swaps them, fills the one coming in, then slides both the
 * same way, and further changes wait until the slide in reports its end. A tap on a box comes back
 * as its index on the page, which an offset turns into an index in the challenge's whole tier list
 * before the reward is claimed. The page, the offset and the running slide are shared state that a
 * refill or a disable has to keep in step. A separate tooltip lists a box's rewards.
 */
#include "ui/events/challenges/coin_meter_widgets.h"

#include "app/app_managers.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/economy/rewards_manager.h"
#include "profile/profile_model.h"
#include "ui/framework/flying/flying_sprite_controller.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/framework/ui_helpers.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/widgets/progress_bar.h"
#include "ui/items/rewards/reward_widgets.h"

namespace Quarn::Corvane {
namespace {

ChallengeManager& Challenges() { return AppManagers::Challenges(); }

/// A slide covers three bar heights.
constexpr float SlideHeights = 3.0f;

}  // namespace

QUARN_DESCRIBE(CoinMeterProgressBar) {
    QUARN_FIELD(Bar, Required);
    QUARN_FIELD(MainTransform, Required);
    QUARN_FIELD(FillImage, Required);
    // May be unset; RefreshMeter then colours only the fill.
    QUARN_FIELD(HighlightImage);
}

// The position read here is the rest position from which both slides and MoveOutOfView are
// measured, so it has to come before any of them.
void CoinMeterProgressBar::Initialize(int speed) {
    _animationSpeed = speed;
    _originalAnchorPos = MainTransform->AnchoredPosition();
    _rewardWidgets.clear();
}

// Distance of one slide: a bar 40 high travels 120. It follows the current size, so it is worked
// out anew for each slide.
float CoinMeterProgressBar::Travel() const { return SlideHeights * MainTransform->Size().y; }

// Stops a slide halfway and snaps the bar to rest. A slide stopped this way does not reach the
// raise of OnEnterComplete, so whoever waits for that event must reset its own state.
void CoinMeterProgressBar::ClearAnimation() {
    _barAnimation.Stop();
    _barAnimation = {};
    MainTransform->SetAnchoredPosition(_originalAnchorPos);
}

void CoinMeterProgressBar::MoveOutOfView() {
    ClearAnimation();
    MainTransform->SetAnchoredPosition({_originalAnchorPos.x, _originalAnchorPos.y - Travel()});
}

void CoinMeterProgressBar::Clean() {
    for (const auto& box : _rewardWidgets) {
        // A box may already be gone together with its parent, so each reference is tested first.
        if (box) Destroy(box->GetNode());
    }
    _rewardWidgets.clear();
    if (MainTransform) ClearAnimation();
}

// Gives null for an index outside the page, which callers must expect.
BaseChallengeRewardWidget* CoinMeterProgressBar::GetRewardWidget(int index) const {
    return index >= 0 && index < std::ssize(_rewardWidgets) ? _rewardWidgets[index].Get() : nullptr;
}

void CoinMeterProgressBar::Enter(int direction) {
    ClearAnimation();
    _barAnimation = StartRoutine(SlideIn(direction));
}

void CoinMeterProgressBar::Exit(int direction) {
    ClearAnimation();
    _barAnimation = StartRoutine(SlideOut(direction));
}

// Direction 1 comes from below and -1 from above. With rest at 0 and a travel of 120, direction 1
// starts at -120 and climbs to 0. The event is raised only after the bar stands exactly at rest.
Routine CoinMeterProgressBar::SlideIn(int direction) {
    const float rest = _originalAnchorPos.y;
    float y = rest - Travel() * static_cast<float>(direction);
    MainTransform->SetAnchoredPosition({_originalAnchorPos.x, y});
    while (direction > 0 ? y < rest : y > rest) {
        co_await EndOfFrame();
        // Speed is in units per second of unscaled time, so the slide goes on while game time is
        // paused. At speed 600 a travel of 120 takes about 0.2 seconds.
        y += static_cast<float>(_animationSpeed) * Time::UnscaledDeltaTime() * static_cast<float>(direction);
        // The last step usually overshoots; capping the position keeps the bar from being drawn
        // past its rest for a frame.
        MainTransform->SetAnchoredPosition(
            {_originalAnchorPos.x, direction > 0 ? std::min(y, rest) : std::max(y, rest)});
    }
    MainTransform->SetAnchoredPosition(_originalAnchorPos);
    OnEnterComplete.Raise();
}

// Mirrors SlideIn but starts at rest, so two bars given the same direction move as one strip. The
// bar keeps its boxes and stays out of view until it is refilled or cleaned; no event is raised.
Routine CoinMeterProgressBar::SlideOut(int direction) {
    const float end = _originalAnchorPos.y + Travel() * static_cast<float>(direction);
    float y = _originalAnchorPos.y;
    while (direction > 0 ? y < end : y > end) {
        co_await EndOfFrame();
        y += static_cast<float>(_animationSpeed) * Time::UnscaledDeltaTime() * static_cast<float>(direction);
        MainTransform->SetAnchoredPosition({_originalAnchorPos.x, direction > 0 ? std::min(y, end) : std::max(y, end)});
    }
    MainTransform->SetAnchoredPosition({_originalAnchorPos.x, end});
}

QUARN_DESCRIBE(CoinMeterRewardWidget) {
    // Optional, like the notification root below; the code tests both before use.
    QUARN_FIELD(_checkmark);
    QUARN_FIELD(_scoreText, Required);
    QUARN_FIELD(_closedBox, Required);
    QUARN_FIELD(_openBox, Required);
    QUARN_FIELD(_closedDefaultSprite, Required);
    QUARN_FIELD(_openedDefaultSprite, Required);
    QUARN_FIELD(_closedDoublerSprite, Required);
    QUARN_FIELD(_openedDoublerSprite, Required);
    QUARN_FIELD(_readyToClaimIndicator, Required);
    QUARN_FIELD(_rewardRoot, Required);
    QUARN_FIELD(_bounceTime);
    QUARN_FIELD(_bounceAmount);
    QUARN_FIELD(_isLastReward);
    QUARN_FIELD(_notificationIconRoot);
}

void CoinMeterRewardWidget::Setup(ChallengePtr challengeInstance, std::shared_ptr<RewardTierData> rewardTier,
                                  ClaimCallback callback, int tierIndex, Node* tooltipContainer) {
    Initialize(std::move(challengeInstance), std::move(rewardTier), std::move(callback), tierIndex, tooltipContainer);
    // Kept as the ground level of the bounce, and read before any bounce has moved the box.
    _openBoxInitialY = _openBox->GetNode()->LocalPosition().y;
    // A tier with an optional ad gets the doubler pair of sprites. The pair is chosen once, while
    // RefreshState later only switches between closed and open.
    const bool doubler = _rewardTier->HasOptionalAd();
    _closedBox->SetSprite(doubler ? _closedDoublerSprite.Get() : _closedDefaultSprite.Get());
    _openBox->SetSprite(doubler ? _openedDoublerSprite.Get() : _openedDefaultSprite.Get());
    RefreshState(*_rewardTier);
}

void CoinMeterRewardWidget::RefreshState(const RewardTierData& rewardTier) {
    _scoreText->SetValue(static_cast<int64_t>(rewardTier.RequiredScore));
    const bool claimed = rewardTier.State == RewardState::Claimed;
    if (_checkmark) _checkmark->GetNode()->SetActive(claimed);
    _openBox->GetNode()->SetActive(claimed);
    _closedBox->GetNode()->SetActive(!claimed);
    // Both unclaimed states count as ready, whether or not the ad was seen. The notification icon
    // is stricter: it stays off while an ad must be watched before the claim.
    const bool unclaimed =
        rewardTier.State == RewardState::Unclaimed || rewardTier.State == RewardState::Unclaimed_AdSeen;
    _readyToClaimIndicator->GetNode()->SetActive(unclaimed);
    if (_notificationIconRoot) _notificationIconRoot->SetActive(unclaimed && !rewardTier.MustWatchAdToClaim());
}

// The state is refreshed first because the open box, which does the jumping, is active only once
// the tier is claimed.
void CoinMeterRewardWidget::ShowUnlockAndRefreshState(const RewardTierData& rewardTier) {
    RefreshState(rewardTier);
    // A bounce still running would move the same box. Heights come from the stored ground level,
    // not the current one, so a bounce cut short does not shift the box.
    _bounceSequence.Kill();
    Node* box = _openBox->GetNode();
    _bounceSequence = Tweens::NewSequence(this);
    _bounceSequence.Append(Tweens::LocalMoveY(box, _openBoxInitialY + _bounceAmount, _bounceTime));
    // Joined to the rise, so the checkmark fades in while the box goes up; the fall follows. The
    // whole bounce lasts twice the bounce time.
    if (_checkmark) _bounceSequence.Join(Tweens::Fade(_checkmark.Get(), 1.0f, _bounceTime));
    _bounceSequence.Append(Tweens::LocalMoveY(box, _openBoxInitialY, _bounceTime)).SetUnscaled();
}

Node* CoinMeterRewardWidget::GetRewardRoot() const { return _rewardRoot->GetNode(); }

std::string CoinMeterRewardWidget::GetTooltipTextKey() const {
    return _rewardTier && _rewardTier->MustWatchAdToClaim() ? "rewardDescriptionAd" : "rewardDescription";
}

void CoinMeterRewardWidget::ShowRewardTooltip() {
    auto data = std::make_shared<CoinMeterRewardTooltipData>();
    // The text is made when the tooltip asks for it, which may be after the box is destroyed; it
    // is then empty.
    data->LocalizedText = std::make_shared<TooltipLocalesFunc>(
        [self = Ref(this)] { return self ? self->GetTooltipText() : std::string(); });
    data->Rewards = _rewardTier->PaidRewards();
    ShowTooltip(_isLastReward ? TooltipIdentifier::CoinMeterAwardRight : TooltipIdentifier::CoinMeterAwardCenter,
                std::move(data));
}

QUARN_DESCRIBE(CoinMeterWidget) {
    QUARN_FIELD(_animationSpeed);
    QUARN_FIELD(_progressBar_A, Required);
    QUARN_FIELD(_progressBar_B, Required);
    QUARN_FIELD(_normalColor);
    QUARN_FIELD(_normalHighlightColor);
    QUARN_FIELD(_fullColor);
    QUARN_FIELD(_fullHighlightColor);
    QUARN_FIELD(_coinsText, Required);
    QUARN_FIELD(_currentGroupText, Required);
    QUARN_FIELD(_upArrow, Required);
    QUARN_FIELD(_downArrow, Required);
    QUARN_FIELD(_rewardWidget, Required);
    QUARN_FIELD(_finalRewardWidget, Required);
    QUARN_FIELD(_coinTooltipAnchor, Required);
    QUARN_METHOD(MoveTiers);
    QUARN_METHOD(ShowCoinTooltip);
}

// A null challenge is stored before the return, and MoveTiers and HandleClaimRewardClicked test
// for it. What the bars showed before is left as it was.
void CoinMeterWidget::DisplayChallenge(ChallengePtr challengeInstance, Camera* flyingSpriteCamera) {
    _challengeInstance = std::move(challengeInstance);
    if (!_challengeInstance) return;
    if (Challenges().Access.DoesPlayerQualify(*_challengeInstance)) {
        CurrentProfile().Challenge().MarkAdTiersAsSeen(*_challengeInstance);
    }
    _flyingSpritesCameraSpace = flyingSpriteCamera;
    _challengeId = _challengeInstance->ChallengeID;
    _highestGroupId = _challengeInstance->GetHighestGroupId();
    // The remembered page may lie beyond the groups this challenge has, so it is brought into
    // range: 5 with a highest id of 2 opens page 2.
    _currentGroupId = std::clamp(_challengeInstance->LastSeenGroupId, 0, _highestGroupId);
    _currentShownProgressBar = _progressBar_A;
    _currentHiddenProgressBar = _progressBar_B;
    _progressBar_A->Initialize(_animationSpeed);
    _progressBar_B->Initialize(_animationSpeed);
    // Both bars rest in the same place: the one without a page waits below until it slides in.
    _progressBar_B->MoveOutOfView();
    RefreshMeter();
}

// The last box of every page, not just of the challenge, uses the final template. A page with a
// single tier has only that one.
const CoinMeterRewardWidget* CoinMeterWidget::GetTemplateForIndex(int index, int tierCount) const {
    return index + 1 == tierCount ? _finalRewardWidget.Get() : _rewardWidget.Get();
}

void CoinMeterWidget::RefreshGroupControls() {
    // Group ids start at 0, so a highest id of 0 means one page, without arrows or a page number.
    // Otherwise group 1 with a highest id of 2 reads "2/3".
    const bool paged = _highestGroupId != 0;
    _upArrow->SetActive(paged && _currentGroupId != _highestGroupId);
    _downArrow->SetActive(paged && _currentGroupId != 0);
    _currentGroupText->GetNode()->SetActive(paged);
    if (paged) {
        const auto& texts = AppManagers::Localization();
        _currentGroupText->SetText(texts.FormatText("{0}/{1}", texts.FormatNumber(_currentGroupId + 1),
                                                    texts.FormatNumber(_highestGroupId + 1)));
    }
}

// Rebuilds the current page on the shown bar. Clean also ends that bar's slide and puts it at
// rest, so a slide in must be started after this call.
void CoinMeterWidget::RefreshMeter() {
    CoinMeterProgressBar& bar = *_currentShownProgressBar;
    bar.Clean();
    RefreshGroupControls();
    const ChallengeInstanceData& instance = *_challengeInstance;
    const RewardTierList tiers = instance.GetRewardTiersByGroup(_currentGroupId);
    // A group without tiers leaves an empty bar, and the score text, offset and fill keep their
    // former values.
    if (tiers.empty()) return;
    const auto score = static_cast<float>(instance.CurrentScore);
    // Index of the page's first tier in the whole list. With an offset of 3, box 1 claims tier 4.
    _indexOffset = instance.GetIndexOffsetByGroup(_currentGroupId);
    const auto prevHighest =
        _currentGroupId == 0 ? 0.0f : static_cast<float>(instance.GetPrevGroupHighestRequirement(_currentGroupId));
    const auto highest = static_cast<float>(instance.GetHighestRequirement());
    const auto last = static_cast<float>(tiers.back()->RequiredScore);
    // The layout is brought up to date first, since the box positions depend on the bar's width.
    Canvas::UpdateAll();
    const float width = bar.MainTransform->Size().x;
    _coinsText->SetValue(static_cast<int64_t>(std::min(score, highest)));
    // The page covers the scores from the previous group's highest requirement to its own last
    // tier, which is taken to be the largest. The minimum of 1 prevents a division by zero.
    const float span = std::max(1.0f, last - prevHighest);
    const int count = static_cast<int>(tiers.size());
    for (int i = 0; i < count; ++i) {
        CoinMeterRewardWidget* box = Instantiate(GetTemplateForIndex(i, count), bar.MainTransform->GetNode());
        box->GetNode()->SetActive(true);
        box->Setup(
            _challengeInstance, tiers[i],
            [self = Ref(this)](int index) {
                if (self) self->HandleClaimRewardClicked(index);
            },
            i, _tooltipContainer);
        bar.AddReward(box);
        // Positions count from the middle of the bar. With a width of 400 and a page from 100 to
        // 300, the tier at 150 stands at 400 * (0.25 - 0.5) = -100 and the last one at 200, the
        // right end.
        const float x = width * ((static_cast<float>(tiers[i]->RequiredScore) - prevHighest) / span - 0.5f);
        box->GetNode()->SetLocalPosition({x, 0.0f, 0.0f});
    }
    // Both values are fractions of this page. From 100 to 300, a seen score of 120 gives 0.1 and a
    // score of 250 gives 0.75. A score below the page gives a negative fraction, raised to 0 when
    // set.
    const float seenValue = std::min(1.0f, (static_cast<float>(instance.LastSeenScore) - prevHighest) / span);
    const float value = std::min(1.0f, (score - prevHighest) / span);
    bar.Bar->SetValueNormalized(std::max(0.0f, seenValue), true);
    bar.Bar->SetValueNormalized(std::max(0.0f, value), false);
    // Only what this page can show counts as seen. With a score of 450 and a last tier at 300, 300
    // is recorded, so the next page still starts its fill from the beginning. It is done after the
    // bar has used the old value, and going back to a lower page never reduces it.
    const auto seen = static_cast<int64_t>(std::min(score, last));
    if (seen > instance.LastSeenScore) UpdateLastSeenScore(seen);
    const bool full = value >= 1.0f;
    bar.FillImage->SetColor(full ? _fullColor : _normalColor);
    if (bar.HighlightImage) bar.HighlightImage->SetColor(full ? _fullHighlightColor : _normalHighlightColor);
}

void CoinMeterWidget::MoveTiers(int change) {
    if (!_challengeInstance) return;
    if (_isAnimating) {
        // Only the latest request is kept; it replaces an earlier one and runs when the slide
        // ends.
        _changeWhileAnimating = change;
        return;
    }
    const int target = std::clamp(_currentGroupId + change, 0, _highestGroupId);
    // At the first or last page the clamp gives the same group back, so nothing slides and no
    // listener is added.
    if (target == _currentGroupId) return;
    _currentGroupId = target;
    _isAnimating = true;
    // Swapped before the refresh, so the new page is built on the other bar while the old one
    // keeps its boxes and slides away with them.
    std::swap(_currentShownProgressBar, _currentHiddenProgressBar);
    RefreshMeter();
    // Added before the slide starts, so that its end cannot be missed.
    _currentShownProgressBar->OnEnterComplete.AddListener(this, &CoinMeterWidget::OnEnterComplete);
    // The sign is turned round: moving to a higher group slides both bars down, the new one coming
    // in from above.
    _currentShownProgressBar->Enter(-change);
    _currentHiddenProgressBar->Exit(-change);
}

void CoinMeterWidget::OnEnterComplete() {
    // The listener goes and the flag is cleared before a waiting change runs. MoveTiers swaps the
    // bars and adds its own listener, and with the flag still set it would only store the change
    // again.
    _currentShownProgressBar->OnEnterComplete.RemoveListener(this, &CoinMeterWidget::OnEnterComplete);
    _isAnimating = false;
    if (_changeWhileAnimating != 0) {
        const int change = _changeWhileAnimating;
        _changeWhileAnimating = 0;
        MoveTiers(change);
    }
}

void CoinMeterWidget::ShowCoinTooltip() {
    AppManagers::Tooltips().ForceShowTooltip(
        TooltipIdentifier::GenericDismissable, _coinTooltipAnchor->GetNode(),
        _tooltipContainer ? _tooltipContainer.Get() : _coinTooltipAnchor->GetNode(),
        GenericTooltip::CreateData(
            std::make_shared<TooltipLocalesFunc>([] { return AppManagers::Localization().GetString(CoinTooltipKey); }),
            TooltipArrowAnchor::BottomLeft));
}

// The claim does not depend on the box: without one, or without a camera, the reward is still
// claimed and only the feedback is left out.
void CoinMeterWidget::HandleClaimRewardClicked(int index) {
    if (!_challengeInstance) return;
    const int tierIndex = index + _indexOffset;
    if (tierIndex < 0 || tierIndex >= std::ssize(_challengeInstance->RewardTiers)) return;
    RewardTierData& tier = *_challengeInstance->RewardTiers[tierIndex];
    // Comes before the claim, while the tier is still to be paid out.
    Challenges().TestForOptionalMultiplier(tier);
    const RewardList rewards = Challenges().ClaimReward(_challengeInstance, tierIndex);
    // Looked up before any page change, because MoveTiers swaps the bars and the same index would
    // then mean a box of another page.
    auto* box = dynamic_cast<CoinMeterRewardWidget*>(_currentShownProgressBar->GetRewardWidget(index));
    FlyingSpriteController* flying = UIManager::Instance()->FlyingSprite();
    if (box && flying && _flyingSpritesCameraSpace) {
        for (const RewardPtr& reward : rewards) {
            if (reward->HasFlyingFeedback()) {
                flying->TriggerFlyingSprite(*reward, *box->GetRewardRoot(), *_flyingSpritesCameraSpace);
            }
        }
    }
    if (box) box->ShowUnlockAndRefreshState(tier);
    if (_challengeInstance->IsAllRewardsClaimedInGroup(_currentGroupId)) {
        MoveTiers(1);
        // Stores the page after the move, so the next display opens there. On the last page
        // MoveTiers changes nothing and that page is stored.
        CurrentProfile().Challenge().UpdateLastSeenGroupId(*_challengeInstance, _currentGroupId);
    }
}

// Cleaning stops the slides, so the event that ends a page change will not come; the listeners,
// the flag and the waiting change are reset here. Otherwise MoveTiers would go on storing requests
// without carrying them out.
void CoinMeterWidget::OnDisable() {
    _progressBar_A->Clean();
    _progressBar_B->Clean();
    _progressBar_A->OnEnterComplete.RemoveListener(this, &CoinMeterWidget::OnEnterComplete);
    _progressBar_B->OnEnterComplete.RemoveListener(this, &CoinMeterWidget::OnEnterComplete);
    _isAnimating = false;
    _changeWhileAnimating = 0;
}

QUARN_DESCRIBE(CoinMeterRewardTooltip) {
    QUARN_FIELD(_rewardInfoWidgetTemplate, Required);
    QUARN_FIELD(_spawner, Required);
    QUARN_FIELD(_arrowAnchor);
}

// Each spawned entry is remembered, because OnDisable has to hand exactly these back to the
// spawner.
void CoinMeterRewardTooltip::OnInitialize(const std::shared_ptr<CoinMeterRewardTooltipData>& data) {
    const RewardList rewards = AppManagers::Rewards().ResolveFallbacks(data->Rewards);
    for (const RewardPtr& reward : rewards) {
        BaseRewardWidget* entry = _spawner->Spawn(_rewardInfoWidgetTemplate);
        entry->SetData(reward);
        entry->GetNode()->SetActive(true);
        _rewardInfoWidgets.emplace_back(entry);
    }
    auto bubble = std::make_shared<GenericTooltipData>();
    bubble->LocalizedText = data->LocalizedText;
    bubble->Anchor = _arrowAnchor;
    ShowBubble(bubble);
}

void CoinMeterRewardTooltip::OnDisable() {
    for (const auto& entry : _rewardInfoWidgets) {
        // Entries go back to the spawner instead of being destroyed directly, and the list is
        // emptied so that the next showing starts without old ones.
        if (entry) _spawner->Despawn(entry->GetNode());
    }
    _rewardInfoWidgets.clear();
    TooltipBubble::OnDisable();
}

}  // namespace Quarn::Corvane
