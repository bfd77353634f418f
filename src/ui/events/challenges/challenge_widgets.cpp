/*
 * Draws a challenge's screen: its header, a column of reward tiers with a score bar running
 * through them, and markers for the player and the rivals. ChallengeWidget builds one
 * DailyChallengeTierWidget per tier and gives each a slice of the score axis, and bar, markers and
 * animation times are all computed from those slices. A tap on a tier passes through
 * BaseChallengeRewardWidget, with a video where the tier asks for one, and returns by callback to
 * ChallengeWidget, which claims it. The last seen score is where an animation starts, so it is
 * updated only after the column is built.
 */
#include "ui/events/challenges/challenge_widgets.h"

#include "ads/ad_placements_manager.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "assets/profile_image_loader_widget.h"
#include "content/data/challenge_data.h"
#include "content/data/game_data.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/core/wait.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "foundation/events/event_channel.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/competitions/challenges/challenge_model.h"
#include "meta/economy/rewards_manager.h"
#include "online/connectivity/app_network.h"
#include "profile/profile_model.h"
#include "runner/world/theme/theme_system.h"
#include "ui/ads/ads_button_widget.h"
#include "ui/events/challenges/challenge_states.h"
#include "ui/framework/colours/data_receivers.h"
#include "ui/framework/colours/schema_receivers.h"
#include "ui/framework/flying/flying_sprite_controller.h"
#include "ui/framework/lists/scroll_snapping.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/view_config.h"
#include "ui/framework/navigation/view_config_library.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/widgets/progress_bar.h"
#include "ui/framework/widgets/time_widgets.h"
#include "ui/items/rewards/modular_reward_widget.h"

namespace Quarn::Corvane {
namespace {

ChallengeManager& Challenges() { return AppManagers::Challenges(); }

bool IsRunningNow(const ChallengeInstanceData& instance) { return instance.IsRunning(AppCore::Time().ClientTime()); }

}  // namespace

namespace ChallengeUIHelper {

std::string ResolveCity(const std::string& city) {
    // An empty city and the default placeholder both mean that no particular city is set, so the
    // featured or built-in one stands in.
    return city.empty() || city == ChallengeInstanceData::DefaultCity ? ThemeSystem::GetFeaturedOrBuiltInCityID()
                                                                      : city;
}

std::string GetChallengeTitle(const ChallengeInstanceData& instance) {
    const auto ui = Challenges().GetChallengeUIData(instance.ChallengeID);
    return Corvane::GetChallengeTitle(ui.get(), instance.TargetCity);
}

std::string GetChallengeTabTitle(const ChallengeInstanceData& instance) {
    const auto ui = Challenges().GetChallengeUIData(instance.ChallengeID);
    // A tab may have its own title; without one it shows the full challenge title.
    if (ui && !ui->TabTitleKey.empty()) return AppManagers::Localization().GetString(ui->TabTitleKey);
    return GetChallengeTitle(instance);
}

std::string GetHeaderIconId(const ChallengeInstanceData& instance) {
    const auto ui = Challenges().GetChallengeUIData(instance.ChallengeID);
    // The most specific picture wins: header sprite, then the challenge's icon, then the icon of
    // its city. The city step needs no UI data, so a challenge without any still gets an id.
    if (ui && !ui->HeaderSprite.empty()) return ui->HeaderSprite;
    if (ui && !ui->Icon.empty()) return ui->Icon;
    return ThemeSystem::GetCityIconId(ResolveCity(instance.TargetCity));
}

// Help exists just for the two parameters that count a part of the run's score. For the others the
// result is null, which a caller must expect.
std::shared_ptr<InfoPopupItemData> GetCountedPartHelp(const ChallengeInstanceData& instance) {
    auto help = std::make_shared<InfoPopupItemData>();
    switch (instance.SuccessParameter) {
        case ChallengeSuccessParameter::ScoreOnBoard:
            help->TitleKey = "ui.challenge.howTo.onBoardTitle";
            help->TextKey = "ui.challenge.howTo.onBoardText";
            help->Icon = "ui/items/currency_hoverboards";
            return help;
        case ChallengeSuccessParameter::ScoreRunning:
            help->TitleKey = "ui.challenge.howTo.onFootTitle";
            help->TextKey = "ui.challenge.howTo.onFootText";
            help->Icon = "ui/icons/distance";
            return help;
        default:
            return nullptr;
    }
}

}  // namespace ChallengeUIHelper

QUARN_DESCRIBE(BaseChallengeWidget) { QUARN_FIELD(_tooltipContainer); }

void BaseChallengeWidget::UpdateLastSeenScore(int64_t newScore) {
    if (_challengeInstance) Challenges().UpdateLastSeenScore(*_challengeInstance, newScore);
}

QUARN_DESCRIBE(BaseChallengeRewardWidget) {
    QUARN_FIELD(_adTvAnimation);
    QUARN_FIELD(_adsRoot);
    QUARN_FIELD(_adsButton);
    QUARN_FIELD(_claimRewardAudio);
    QUARN_FIELD(_tooltipAnchorPoint);
    QUARN_METHOD(ButtonClicked);
}

// Binds the widget to one tier and can be called again for another. The tier must not be null, as
// it is read at once. The ad elements show on a locked tier too, so the player sees in advance
// that a video is needed, while the TV animation runs only when the tier can be claimed now.
void BaseChallengeRewardWidget::Initialize(ChallengePtr challengeInstance, std::shared_ptr<RewardTierData> rewardTier,
                                           ClaimCallback callback, int tierIndex, Node* tooltipContainer) {
    _challengeInstance = std::move(challengeInstance);
    _rewardTier = std::move(rewardTier);
    _callback = std::move(callback);
    _tierIndex = tierIndex;
    _tooltipContainer = tooltipContainer;
    const bool compulsory = _rewardTier->MustWatchAdToClaim();
    if (_adsRoot) _adsRoot->SetActive(compulsory && !_rewardTier->IsClaimed());
    if (_adTvAnimation) _adTvAnimation->SetEnabled(compulsory && _rewardTier->IsUnclaimed());
    if (compulsory && !_rewardTier->IsClaimed() && _adsButton) {
        // Removed before it is added below, so that a second Initialize does not leave two
        // registrations and one watched video does not run the claim twice.
        _adsButton->OnWatchedAdSuccess.RemoveListener(this, &BaseChallengeRewardWidget::WatchedCompulsoryAd);
        _adsButton->Initialize(AppManagers::AdPlacements().GetAdPlacementData(AdPlacementOptionsId::ChallengeRewardID),
                               RequestType::Single);
        _adsButton->OnWatchedAdSuccess.AddListener(this, &BaseChallengeRewardWidget::WatchedCompulsoryAd);
    }
}

void BaseChallengeRewardWidget::OnDestroy() {
    if (_adsButton)
        _adsButton->OnWatchedAdSuccess.RemoveListener(this, &BaseChallengeRewardWidget::WatchedCompulsoryAd);
}

void BaseChallengeRewardWidget::ButtonClicked() {
    if (!_rewardTier) return;
    if (_rewardTier->IsUnclaimed()) {
        HandleUnclaimedClicked();
    } else if (_rewardTier->IsLocked()) {
        HandleLockedClicked();
    } else {
        HandleClaimedClicked();
    }
}

// There are three ways to a claim. A tier without an ad is claimed at once. One with an optional
// ad opens the popup, whose answer arrives in OnAdPopupDone. One with a compulsory ad passes the
// tap to the ads button, and the claim waits for that button's success event in
// WatchedCompulsoryAd.
void BaseChallengeRewardWidget::HandleUnclaimedClicked() {
    if (!_rewardTier->AdRequired) {
        OnAdDonePlaying();
    } else if (_rewardTier->HasOptionalAd()) {
        ShowAdPopup();
    } else {
        // Offline, the tooltip explains why no reward comes; the tap still goes on to the ads
        // button.
        if (!AppCore::Network().IsAvailable()) ShowTierTooltip();
        if (_adsButton) _adsButton->FakeClick();
    }
}

// A locked tier's video must not claim it: the tier would count as claimed with nothing granted.
void BaseChallengeRewardWidget::WatchedCompulsoryAd() {
    if (_rewardTier && _rewardTier->IsUnclaimed()) OnAdDonePlaying();
}

void BaseChallengeRewardWidget::HandleLockedClicked() { ShowTierTooltip(); }

void BaseChallengeRewardWidget::ShowTierTooltip() {
    ShowTooltip(TooltipIdentifier::GenericDismissable,
                GenericTooltip::CreateData(std::make_shared<TooltipLocalesFunc>([this, self = Ref(this)] {
                                               return self ? GetTooltipText() : std::string();
                                           }),
                                           TooltipArrowAnchor::BottomCenter));
}

void BaseChallengeRewardWidget::ShowTooltip(TooltipIdentifier identifier, std::shared_ptr<TooltipData> data) {
    // Without an anchor of its own the widget points the tooltip at its node, and without a
    // container the anchor takes that part as well.
    Node* anchor = _tooltipAnchorPoint ? _tooltipAnchorPoint.Get() : GetNode();
    AppManagers::Tooltips().ForceShowTooltip(identifier, anchor, _tooltipContainer ? _tooltipContainer.Get() : anchor,
                                             std::move(data));
}

void BaseChallengeRewardWidget::ShowAdPopup() {
    const auto* library = SystemProvider::GetSystem<ViewConfigLibrary>();
    ViewConfig* view = library ? library->GetViewForPopup(AdRewardPopupId) : nullptr;
    if (!view) return;
    auto state = std::make_shared<ChallengeAdrewardStateInfo>();
    // The popup can outlive this widget, for instance when the column is rebuilt beneath it. The
    // tier is therefore captured on its own: with the widget gone the player's choice is still
    // recorded on it, but no claim callback runs.
    state->Callback = [self = Ref(this), tier = _rewardTier](bool watched) {
        if (self) {
            self->OnAdPopupDone(watched);
        } else {
            tier->ClaimedWithOptionalMultiplier = watched;
        }
    };
    state->Multiplier = _rewardTier->OptionalMultiplier;
    state->Rewards = _rewardTier->Rewards;
    auto context = std::make_shared<NavigationContext>(view);
    context->Set(std::move(state));
    Navigator().NavigateTo(context);
}

void BaseChallengeRewardWidget::OnAdPopupDone(bool watchedAd) {
    // Set before OnAdDonePlaying, which runs the claim callback within the call; set afterwards,
    // the claim would not see whether the video was watched.
    _rewardTier->ClaimedWithOptionalMultiplier = watchedAd;
    OnAdDonePlaying();
}

// Every path to a claim ends here, with or without a video. The widget grants nothing itself: it
// hides the ad elements, raises the sound and hands its tier index to the callback.
void BaseChallengeRewardWidget::OnAdDonePlaying() {
    if (_adsRoot) _adsRoot->SetActive(false);
    if (_claimRewardAudio) _claimRewardAudio->Raise();
    if (_callback) _callback(_tierIndex);
}

std::string BaseChallengeRewardWidget::GetTooltipText() const {
    if (!_rewardTier || !_challengeInstance) return {};
    const auto& texts = AppManagers::Localization();
    switch (_rewardTier->State) {
        case RewardState::Locked: {
            const std::string key =
                LocalizationHelper::GetChallengeKey(_challengeInstance->ChallengeID, GetTooltipTextKey());
            const int score = _rewardTier->RequiredScore;
            // The plain number selects the plural form, and the formatted number is what gets
            // written into it.
            return texts.FormatText(texts.GetPluralForm(key, score), texts.FormatNumber(score));
        }
        case RewardState::Unclaimed:
        case RewardState::Unclaimed_AdSeen:
            // A claimable tier has something to explain only while offline; online the text is
            // empty.
            return AppCore::Network().IsAvailable() ? std::string()
                                                    : LocalizationHelper::GetGenericChallengeText("rewardsOffline");
        case RewardState::Claimed:
            return texts.GetString("ui.characters.youGot");
    }
    return {};
}

QUARN_DESCRIBE(DailyChallengeTierWidget) {
    QUARN_FIELD(_scoreRequiredText, Required);
    QUARN_FIELD(_lockedBackground, Required);
    QUARN_FIELD(_unclaimedBackground, Required);
    QUARN_FIELD(_claimedBackground, Required);
    QUARN_FIELD(_firstTierElementsRoot);
    QUARN_FIELD(_lastTierElementsRoot);
    QUARN_FIELD(_unlockedScoreBackground);
    QUARN_FIELD(_progressFill);
    QUARN_FIELD(_rewardWidgets);
    QUARN_FIELD(_playerWidgetTemplate, Required);
    QUARN_FIELD(_meWidgetTemplate, Required);
    QUARN_FIELD(_playerIndicatorRoot, Required);
    QUARN_FIELD(_scoreBounce);
}

// Fills one tier of the column. The tier covers the scores from scoreMin up to scoreMax, with its
// RequiredScore between them, and displayedScore is the score that the bar shows at first. These
// three must be set before RefreshState, which computes the bar's fill from them.
void DailyChallengeTierWidget::Setup(ChallengePtr instance, const std::string& schemaId,
                                     std::shared_ptr<RewardTierData> tier, ClaimCallback callback, int tierIndex,
                                     float displayedScore, float scoreMin, float scoreMax, Node* tooltipContainer) {
    Initialize(std::move(instance), std::move(tier), std::move(callback), tierIndex, tooltipContainer);
    _scoreMin = scoreMin;
    _scoreMax = scoreMax;
    _displayedScore = displayedScore;
    _playerIndicators.clear();
    RefreshState();
    if (auto* receiver = GetNode()->GetComponent<ChallengeTierColorSchemaReceiver>(); receiver && !schemaId.empty()) {
        receiver->ApplySchema(schemaId);
    }
}

// Redraws the tier from its data, without replaying the bounce. It runs on setup and again after a
// claim, when the tier's state may have changed.
void DailyChallengeTierWidget::RefreshState() {
    const RewardsManager& rewards = AppManagers::Rewards();
    const auto paid = _rewardTier->PaidRewards();
    for (size_t i = 0; i < _rewardWidgets.size(); ++i) {
        ModularRewardWidget& widget = *_rewardWidgets[i];
        // The template has a fixed row of reward widgets. With four widgets and two paid rewards,
        // the first two are filled and the last two are hidden.
        const bool used = i < paid.size();
        widget.GetNode()->SetActive(used);
        if (!used) continue;
        const RewardWithFallback& entry = *paid[i];
        const bool available = entry.Reward && rewards.IsRewardAvailable(*entry.Reward);
        // The fallback replaces a reward that is missing or not available. Without a fallback the
        // original reward is shown all the same.
        widget.SetData(available || !entry.FallbackReward ? entry.Reward : entry.FallbackReward);
    }
    _scoreRequiredText->SetText([score = _rewardTier->RequiredScore] { return ToShortenNumber(score); });
    RefreshBackground(false);
    if (_progressFill) _progressFill->SetValueNormalized(GetRelativeYPosition(_displayedScore), true);
}

void DailyChallengeTierWidget::RefreshBackground(bool animate) {
    // Judged by the score on display, not by the tier's state: during an animation a tier already
    // earned still looks locked until the bar arrives. Exactly one of the three backgrounds is
    // active afterwards.
    const bool reached = _displayedScore >= static_cast<float>(_rewardTier->RequiredScore);
    _lockedBackground->SetActive(!reached);
    _claimedBackground->SetActive(reached && _rewardTier->IsClaimed());
    _unclaimedBackground->SetActive(reached && !_rewardTier->IsClaimed());
    if (_unlockedScoreBackground) _unlockedScoreBackground->SetActive(reached);
    if (reached && animate && _scoreBounce) {
        // Two yoyo loops go up to 1.25 and back, so the scale ends where it began.
        Tweens::Scale(_scoreBounce, 1.25f, 0.15f).SetLoops(2, LoopType::Yoyo).SetUnscaled();
    }
    const int last = _challengeInstance ? static_cast<int>(_challengeInstance->RewardTiers.size()) - 1 : 0;
    if (_firstTierElementsRoot) _firstTierElementsRoot->SetActive(_tierIndex == 0);
    if (_lastTierElementsRoot) _lastTierElementsRoot->SetActive(_tierIndex == last);
}

// Maps a score to a height in the tier, where the required score always sits at the middle. With a
// range of 0 to 200 and 100 required, a score of 50 gives 0.25, 100 gives 0.5 and 150 gives 0.75.
// Scores above the range stop at 1, but scores below it come out negative, so callers that need a
// place inside the tier clamp the result.
float DailyChallengeTierWidget::GetRelativeYPosition(float score) const {
    const auto required = static_cast<float>(_rewardTier->RequiredScore);
    if (score < required) return (score - _scoreMin) / (required - _scoreMin) * 0.5f;
    // With no room above the required score, as when the next tier asks for the same score, the
    // division below would be by zero.
    if (std::abs(_scoreMax - required) < 1e-3f) return 1.0f;
    return 0.5f + std::min(1.0f, (score - required) / (_scoreMax - required)) * 0.5f;
}

// Tells how much of this tier's height the bar travels between two scores, which AnimateProgress
// uses as a weight for time. Going from 50 to 400, a tier of 0 to 200 with 100 required is filled
// from 0.25 to 1 and weighs 0.75. The next, 200 to 600 with 300 required, is filled from 0 to
// about 0.67.
float DailyChallengeTierWidget::GetRelativeAnimationTime(float before, float target) const {
    if (before < _scoreMin && target >= _scoreMax) return 1.0f;
    before = std::max(before, _scoreMin);
    target = std::min(target, _scoreMax);
    return std::max(0.0f, GetRelativeYPosition(target) - GetRelativeYPosition(before));
}

void DailyChallengeTierWidget::SetDisplayedScore(float score) {
    // Read before the new score is stored. Comparing old and new makes the background change and
    // the bounce happen once, on the step that crosses the required score, and not on each step
    // after it.
    const bool wasReached = _displayedScore >= static_cast<float>(_rewardTier->RequiredScore);
    _displayedScore = score;
    if (_progressFill) _progressFill->SetValueNormalized(std::clamp(GetRelativeYPosition(score), 0.0f, 1.0f), true);
    if (!wasReached && score >= static_cast<float>(_rewardTier->RequiredScore)) RefreshBackground(true);
}

Tween DailyChallengeTierWidget::AnimateTowardsScore(float score, float duration, std::function<void()> onDone) {
    // Each tier animates just its own slice. For a climb from 50 to 400, the tier of 0 to 200 runs
    // from 50 to 200, and the tier of 200 to 600 starts at 200 although its displayed score is
    // still 50.
    const float from = std::max(_displayedScore, _scoreMin);
    const float to = std::min(score, _scoreMax);
    return Tweens::Progress(this, duration, [this, from, to](float t) { SetDisplayedScore(from + (to - from) * t); })
        .OnComplete([this, score, onDone = std::move(onDone)] {
            // Lands on the exact end score before the next tier is started through onDone, so no
            // gap is left between the two bars.
            SetDisplayedScore(std::min(score, _scoreMax));
            if (onDone) onDone();
        })
        .SetUnscaled();
}

void DailyChallengeTierWidget::PlaceMarker(Node& marker, float score) const {
    RectTransform& rect = *RectTransform::Of(&marker);
    // Both anchors go to the same relative height, so the marker keeps its place when the tier's
    // size changes. Its sideways offset stays as the template has it.
    rect.SetAnchorMin({0.5f, std::clamp(GetRelativeYPosition(score), 0.0f, 1.0f)});
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, 0.0f});
}

// Makes a marker but does not record it. CreatePlayerIndicators adds its markers to
// _playerIndicators, so ClearPlayers removes them; the one from CreatePlayerIndicator is left to
// its caller, which must destroy it.
ChallengePlayerWidget* DailyChallengeTierWidget::MakeMarker(const Ref<ChallengePlayerWidget>& markerTemplate,
                                                            const std::shared_ptr<ChallengeMetaPlayer>& player,
                                                            const PlayerTooltipToggle& toggle,
                                                            const std::string& decoration, float score) {
    ChallengePlayerWidget* marker = Instantiate(markerTemplate, _playerIndicatorRoot);
    marker->GetNode()->SetActive(true);
    marker->BuildWidget(player, toggle, decoration);
    PlaceMarker(*marker->GetNode(), score);
    return marker;
}

void DailyChallengeTierWidget::CreatePlayerIndicators(const std::vector<std::shared_ptr<ChallengeMetaPlayer>>& players,
                                                      const PlayerTooltipToggle& toggle) {
    ClearPlayers();
    for (const auto& player : players) {
        ChallengePlayerWidget* marker =
            MakeMarker(_playerWidgetTemplate, player, toggle, {}, static_cast<float>(player->Score));
        _playerIndicators.emplace_back(marker->GetNode());
    }
}

ChallengePlayerWidget* DailyChallengeTierWidget::CreatePlayerIndicator(
    const std::shared_ptr<ChallengeMetaPlayer>& player, const PlayerTooltipToggle& toggle,
    const std::string& decoration) {
    return MakeMarker(player->IsMe ? _meWidgetTemplate : _playerWidgetTemplate, player, toggle, decoration,
                      player->IsMe ? _displayedScore : static_cast<float>(player->Score));
}

void DailyChallengeTierWidget::ClearPlayers() {
    for (const Ref<Node>& marker : _playerIndicators) {
        // A marker may already have been destroyed with another node, which leaves its Ref empty.
        if (marker) Destroy(marker.Get());
    }
    _playerIndicators.clear();
}

// Takes over a marker from another tier and lets it climb to its place here. The order matters:
// the old world position is read before the change of parent, the end position after PlaceMarker
// has set the new anchors, and only then is the marker put back at its old position for the tween
// to start from.
Tween DailyChallengeTierWidget::AddPlayerIndicator(ChallengePlayerWidget& marker, float score, float duration) {
    Node* node = marker.GetNode();
    const Vector3 start = node->Position();
    node->SetParent(_playerIndicatorRoot, false);
    PlaceMarker(*node, score);
    RectTransform& rect = *RectTransform::Of(node);
    const Vector2 end = rect.AnchoredPosition();
    Canvas::UpdateAll();
    node->SetPosition(start);
    // Moved within the tier, not across the screen: the list scrolls while the marker climbs.
    return Tweens::AnchoredMove(&rect, end, duration).SetUnscaled().SetLateUpdate();
}

Vector3 DailyChallengeTierWidget::MarkerPlace(float score) const {
    const Rect area = RectTransform::Of(_playerIndicatorRoot.Get())->GetRect();
    const float height = std::clamp(GetRelativeYPosition(score), 0.0f, 1.0f);
    return _playerIndicatorRoot->TransformPoint(Vector3(area.Center().x, area.y + area.height * height, 0.0f));
}

Node* DailyChallengeTierWidget::GetRewardRootForFlyingSprite(const RewardItemData& reward) const {
    if (reward.HasFlyingFeedback()) {
        for (const auto& widget : _rewardWidgets) {
            // Hidden widgets are passed over, since they can still hold data from an earlier
            // setup. If no visible widget shows this reward, for example because its fallback is
            // on display, the sprite starts from the tier itself.
            if (widget->GetNode()->ActiveSelf() && widget->RewardItemData() &&
                widget->RewardItemData()->MatchesContent(reward)) {
                return widget->GetNode();
            }
        }
    }
    return GetNode();
}

std::string DailyChallengeTierWidget::GetTooltipTextKey() const {
    return _rewardTier && _rewardTier->MustWatchAdToClaim() ? "rewardDescriptionAd" : "rewardDescription";
}

void DailyChallengeTierWidget::OnAdDonePlaying() { BaseChallengeRewardWidget::OnAdDonePlaying(); }

QUARN_DESCRIBE(ChallengeWidget) {
    QUARN_FIELD(_contentRoot, Required);
    QUARN_FIELD(_tierWidgetTemplate, Required);
    QUARN_FIELD(_scrollSnapping);
    QUARN_FIELD(_playerIndicatorTooltip);
    QUARN_FIELD(_animationDelay);
    QUARN_FIELD(_minDuration);
    QUARN_FIELD(_maxDuration);
    QUARN_FIELD(_durationSelectionCurve);
    QUARN_FIELD(_playerMoveDelay);
}

// Shows a challenge from scratch. The instance must not be null. When the score has grown since
// the player last looked, the column is built at the old score and then animated; otherwise it is
// drawn at its final state and scrolled to a reward that waits.
void ChallengeWidget::DisplayChallenge(ChallengePtr challengeInstance, Camera* flyingSpriteCamera) {
    _challengeId = challengeInstance->ChallengeID;
    _challengeInstance = std::move(challengeInstance);
    _flyingSpritesCameraSpace = flyingSpriteCamera;
    ChallengeInstanceData& instance = *_challengeInstance;
    if (Challenges().Access.DoesPlayerQualify(instance)) CurrentProfile().Challenge().MarkAdTiersAsSeen(instance);
    instance.SetLastSeenScoreFromRewards();
    const bool animating = instance.LastSeenScore < instance.CurrentScore;
    RefreshUI(animating);
    ShowMeIndicator(animating);
    if (animating) AnimateProgress();
    // Must come after the three calls above, which read LastSeenScore as their starting point.
    // Updated earlier, the column would be built at the new score and the climb would be lost.
    UpdateLastSeenScore(instance.CurrentScore);
    Challenges().RemoveNewChallengeNotifications();
}

// Destroys the old tiers and builds one widget per reward tier, lowest first, so an index in
// _tierWidgets is also the index in RewardTiers. The claim callback relies on that match.
void ChallengeWidget::RefreshUI(bool animating) {
    for (const auto& tier : _tierWidgets) {
        if (tier) Destroy(tier->GetNode());
    }
    _tierWidgets.clear();
    if (_playerIndicatorTooltip) _playerIndicatorTooltip->Hide();
    const ChallengeInstanceData& instance = *_challengeInstance;
    const auto ui = Challenges().GetChallengeUIData(instance.ChallengeID);
    const std::string schemaId = ui ? ui->HeaderColorSchema : std::string();
    const auto& tiers = instance.RewardTiers;
    float scoreMin = 0.0f;
    DailyChallengeTierWidget* scrollTarget = nullptr;
    for (size_t i = 0; i < tiers.size(); ++i) {
        DailyChallengeTierWidget* widget = Instantiate(_tierWidgetTemplate, _contentRoot);
        widget->GetNode()->SetActive(true);
        _tierWidgets.emplace_back(widget);
        // The first hit is kept, so the list scrolls to the lowest tier with a waiting reward.
        if (!scrollTarget && tiers[i]->IsUnclaimed()) scrollTarget = widget;
        const auto required = static_cast<float>(tiers[i]->RequiredScore);
        // A tier ends halfway to the next one's goal: goals of 100 and 300 meet at 200. The last
        // tier has no neighbour and ends at twice its goal, here 600. The cap keeps the border
        // from passing the next goal when goals do not rise.
        const float scoreMax = i + 1 < tiers.size()
                                   ? std::min((required + static_cast<float>(tiers[i + 1]->RequiredScore)) / 2.0f,
                                              static_cast<float>(tiers[i + 1]->RequiredScore))
                                   : 2.0f * required;
        widget->Setup(
            _challengeInstance, schemaId, tiers[i],
            [self = Ref(this)](int index) {
                if (self) self->HandleClaimRewardClicked(index);
            },
            static_cast<int>(i), static_cast<float>(instance.LastSeenScore), scoreMin, scoreMax, _tooltipContainer);
        // The next tier begins exactly where this one ends, so the ranges have neither gaps nor
        // overlaps and a score belongs to one tier.
        scoreMin = scoreMax;
    }
    // The highest tier is the first child, at the top of the column.
    for (int i = 0; i < std::ssize(_tierWidgets); ++i) _tierWidgets[i]->GetNode()->SetSiblingIndex(0);
    // During an animation AnimateProgress does the scrolling, and a second scroll from here would
    // compete with it. The canvas is updated first because the new tiers have no final positions
    // yet.
    if (!animating && scrollTarget && _scrollSnapping) {
        Canvas::UpdateAll();
        _scrollSnapping->ScrollToElement(*RectTransform::Of(scrollTarget->GetNode()));
    }
}

void ChallengeWidget::ShowMeIndicator(bool animating) {
    // It stands in front of the tiers, which are rebuilt without it.
    if (_meIndicator) Destroy(_meIndicator->GetNode());
    _meIndicator = nullptr;
    // With no tier to follow, OnLateUpdate leaves the new marker alone until BringMeToFront names
    // one.
    _meTier = nullptr;
    if (_tierWidgets.empty()) return;
    Canvas::UpdateAll();
    const auto me = Challenges().GetDummyMePlayer(*_challengeInstance);
    const auto score = static_cast<float>(animating ? _challengeInstance->LastSeenScore : me->Score);
    // The top tier is the fallback for a score beyond all ranges, such as 700 when the last one
    // ends at 600.
    DailyChallengeTierWidget* target = _tierWidgets.back();
    for (const auto& tier : _tierWidgets) {
        if (tier->ScoreMin() <= score && score < tier->ScoreMax()) {
            target = tier;
            break;
        }
    }
    const auto ui = Challenges().GetChallengeUIData(_challengeInstance->ChallengeID);
    _meIndicator = target->CreatePlayerIndicator(
        me, [self = Ref(this)](const auto& player, Node* root) { self->ToggleTooltip(player, root); },
        ui ? ui->AvatarDecorationSprite : std::string());
    // While an animation runs, the marker stays a child of its tier; AnimateProgress moves it and
    // calls BringMeToFront when the climb is over.
    if (!animating) BringMeToFront(*target, score);
}

// Moves the marker out of its tier to the end of the content root, so that it is drawn over all
// tiers. It then no longer moves with its tier, so the tier and score are stored for OnLateUpdate
// to hold it in place. Calling that at once spares the marker a frame at the wrong spot.
void ChallengeWidget::BringMeToFront(DailyChallengeTierWidget& tier, float score) {
    if (!_meIndicator) return;
    _meTier = &tier;
    _meScore = score;
    Node& marker = *_meIndicator->GetNode();
    marker.SetParent(_contentRoot, false);
    RectTransform& rect = *RectTransform::Of(&marker);
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    marker.SetAsLastSibling();
    OnLateUpdate();
}

void ChallengeWidget::OnLateUpdate() {
    if (!_meIndicator || !_meTier) return;
    Node& marker = *_meIndicator->GetNode();
    const Vector3 place = _meTier->MarkerPlace(_meScore);
    // Layout can shift the tier at any time, so the place is computed anew each frame, but written
    // only when it differs.
    if (marker.Position() != place) marker.SetPosition(place);
}

void ChallengeWidget::AnimateProgress() {
    const auto lastSeen = static_cast<float>(_challengeInstance->LastSeenScore);
    const auto score = static_cast<float>(_challengeInstance->CurrentScore);
    _animatingTiers.clear();
    float sum = 0.0f;
    for (const auto& tier : _tierWidgets) {
        // Keeps the tiers whose range overlaps the climb. The upper end is exclusive and the lower
        // one inclusive, matching the ranges that RefreshUI hands out.
        if (lastSeen < tier->ScoreMax() && score >= tier->ScoreMin()) {
            const float weight = tier->GetRelativeAnimationTime(lastSeen, score);
            _animatingTiers.emplace_back(tier, weight);
            sum += weight;
        }
    }
    if (_animatingTiers.empty()) {
        UILog().Error("No affected widgets found. Investigate!");
        return;
    }
    // The more of the column is affected, the further along the curve the total time is picked
    // between the two durations; two tiers out of four give a share of 0.5.
    const float share = static_cast<float>(_animatingTiers.size()) / static_cast<float>(_tierWidgets.size());
    const float totalTime = std::lerp(_minDuration, _maxDuration, _durationSelectionCurve.Evaluate(share));
    // If no bar has any way to go, the sum is zero and the tweens get no time instead of a
    // division by zero.
    const float ratio = sum > 0.0f ? totalTime / sum : 0.0f;
    const auto& [first, weight] = _animatingTiers.front();
    first
        ->AnimateTowardsScore(score, weight * ratio,
                              [self = Ref(this), ratio] {
                                  if (self) self->AnimateNextTier(ratio);
                              })
        .SetDelay(_animationDelay);
    if (_scrollSnapping) {
        Canvas::UpdateAll();
        // Jumps to the first tier with no duration, then glides to the last over the same delay
        // and time as the bars, so the rising bar stays in view.
        _scrollSnapping->ScrollToElement(*RectTransform::Of(first->GetNode()), 0.0f);
        if (_animatingTiers.size() > 1) {
            _scrollSnapping->ScrollToElement(*RectTransform::Of(_animatingTiers.back().first->GetNode()), totalTime)
                .SetDelay(_animationDelay);
        }
    }
    if (_meIndicator) {
        Ref<DailyChallengeTierWidget> last = _animatingTiers.back().first;
        // The marker makes its whole climb in one tween inside the last tier, while the bars fill
        // one after another. It is handed to the front layer at the end, if that tier still
        // exists.
        last->AddPlayerIndicator(*_meIndicator, score, totalTime)
            .SetDelay(_animationDelay + _playerMoveDelay)
            .OnComplete([self = Ref(this), last, score] {
                if (self && last) self->BringMeToFront(*last, score);
            });
    }
}

void ChallengeWidget::AnimateNextTier(float weightToTimeRatio) {
    // The tier that has just finished is at the front. The chain ends when the list is empty or
    // when the next tier has been destroyed, as happens when RefreshUI rebuilds the column midway.
    if (!_animatingTiers.empty()) _animatingTiers.erase(_animatingTiers.begin());
    if (_animatingTiers.empty() || !_animatingTiers.front().first) return;
    const auto& [tier, weight] = _animatingTiers.front();
    tier->AnimateTowardsScore(static_cast<float>(_challengeInstance->CurrentScore), weight * weightToTimeRatio,
                              [self = Ref(this), weightToTimeRatio] {
                                  if (self) self->AnimateNextTier(weightToTimeRatio);
                              });
}

void ChallengeWidget::HandleChallengeGroupUpdated(std::shared_ptr<ChallengeGroup> group) {
    // The task is started and not awaited, so the markers appear a moment after this returns. A
    // null group leaves the present markers as they are.
    if (group) PlaceGroup(std::move(group));
}

// The group is taken by value, so the coroutine keeps its players alive across the wait.
Task<> ChallengeWidget::PlaceGroup(std::shared_ptr<ChallengeGroup> group) {
    Canvas::UpdateAll();
    // After the tiers of this frame's refresh exist.
    co_await Delay(TimeSpan::FromMilliseconds(1));
    ShowPlayerIndicators(group->Players);
}

// Shares out the rivals among the tiers by score and leaves out the player, who has a marker of
// their own. With ranges of 0 to 200 and 200 to 600, a rival at 150 goes to the first tier, while
// those at 200 and 700 go to the second, as the last tier takes everyone left.
void ChallengeWidget::ShowPlayerIndicators(const std::vector<std::shared_ptr<ChallengeMetaPlayer>>& players) {
    std::vector<std::shared_ptr<ChallengeMetaPlayer>> remaining;
    for (const auto& player : players) {
        if (player && !player->IsMe) remaining.push_back(player);
    }
    const PlayerTooltipToggle toggle = [self = Ref(this)](const auto& player, Node* root) {
        if (self) self->ToggleTooltip(player, root);
    };
    for (size_t i = 0; i < _tierWidgets.size(); ++i) {
        DailyChallengeTierWidget& tier = *_tierWidgets[i];
        const bool last = i + 1 == _tierWidgets.size();
        std::vector<std::shared_ptr<ChallengeMetaPlayer>> taken;
        // Whoever is taken leaves the list, so nobody is placed twice. The predicate also collects
        // the players, which works because erase_if calls it exactly once for each element.
        std::erase_if(remaining, [&](const auto& player) {
            const auto score = static_cast<float>(player->Score);
            if (!last && (score < tier.ScoreMin() || score >= tier.ScoreMax())) return false;
            taken.push_back(player);
            return true;
        });
        // Called for a tier without rivals too, because the call first clears the markers of the
        // previous group.
        tier.CreatePlayerIndicators(taken, toggle);
    }
    // The player's own marker stays in front of the rivals who came in after it.
    if (_meIndicator) _meIndicator->GetNode()->SetAsLastSibling();
}

void ChallengeWidget::ToggleTooltip(const std::shared_ptr<ChallengeMetaPlayer>& player, Node* root) {
    if (_playerIndicatorTooltip) _playerIndicatorTooltip->ToggleToolTip(player, root);
}

void ChallengeWidget::HandleClaimRewardClicked(int index) {
    // The index comes from a callback made when the tiers were built, so it is checked against the
    // instance held now.
    if (!_challengeInstance || index < 0 || index >= std::ssize(_challengeInstance->RewardTiers)) return;
    RewardTierData& tier = *_challengeInstance->RewardTiers[index];
    Challenges().TestForOptionalMultiplier(tier);
    DailyChallengeTierWidget* widget = index < std::ssize(_tierWidgets) ? _tierWidgets[index].Get() : nullptr;
    if (widget && _flyingSpritesCameraSpace) {
        // The sprites are set off before ClaimReward, while the tier's rewards are still there to
        // be claimed, and start from the widgets that show them.
        for (const RewardPtr& reward : Challenges().GetClaimableRewardsForTier(*_challengeInstance, index)) {
            if (reward->HasFlyingFeedback()) {
                UIManager::Instance()->FlyingSprite()->TriggerFlyingSprite(
                    *reward, *widget->GetRewardRootForFlyingSprite(*reward), *_flyingSpritesCameraSpace);
            }
        }
    }
    Challenges().ClaimReward(_challengeInstance, index);
    // Redrawn after the claim, so that the tier shows its new state.
    if (widget) widget->RefreshState();
}

QUARN_DESCRIBE(ChallengeHeaderWidget) {
    QUARN_FIELD(_iconLoader);
    QUARN_FIELD(_headlineParent, Required);
    QUARN_FIELD(_headline, Required);
    QUARN_FIELD(_timeIndicator);
    QUARN_FIELD(_scoreTypeText);
    QUARN_FIELD(_playerScore);
    QUARN_FIELD(_playerScoreRoot);
    QUARN_FIELD(_subTitleText);
    QUARN_FIELD(_colorSchemaReceiver);
}

// Stores the instance and its UI data and applies the colours; the texts, icon and score are drawn
// by UpdateVisuals. A null instance is allowed and turns UpdateVisuals and OnUpdate into no-ops.
void ChallengeHeaderWidget::Initialize(ChallengePtr instance) {
    _challengeInstance = std::move(instance);
    _uiData = _challengeInstance ? Challenges().GetChallengeUIData(_challengeInstance->ChallengeID) : nullptr;
    if (_uiData && !_uiData->HeaderColorSchema.empty() && _colorSchemaReceiver) {
        _colorSchemaReceiver->ApplySchema(_uiData->HeaderColorSchema);
    }
}

// With showElements false only the icon is brought up to date, and the headline, score and time
// are hidden. The time also stays hidden when the round is not running.
void ChallengeHeaderWidget::UpdateVisuals(bool showElements) {
    if (!_challengeInstance) return;
    const ChallengePtr instance = _challengeInstance;
    if (_iconLoader) _iconLoader->Request(ChallengeUIHelper::GetHeaderIconId(*instance));
    _headlineParent->SetActive(showElements);
    if (_playerScoreRoot) {
        _playerScoreRoot->SetActive(showElements);
        if (showElements && _playerScore) _playerScore->SetValue(instance->CurrentScore);
    }
    if (_timeIndicator) {
        const bool running = showElements && IsRunningNow(*instance);
        _timeIndicator->GetNode()->SetActive(running);
        if (running) _timeIndicator->SetTargetTime(instance->EndDate);
    }
    if (!showElements) return;
    // The text is a function that may run later, so it holds the instance itself and keeps its
    // challenge alive. The subtitle reads this widget's fields instead, and therefore goes through
    // a Ref that may have become empty.
    _headline->SetText([instance] { return ChallengeUIHelper::GetChallengeTitle(*instance); });
    if (_subTitleText) _subTitleText->SetText([self = Ref(this)] { return self ? self->SubTitle() : std::string(); });
    if (_scoreTypeText) _scoreTypeText->SetKey(ScoreTypeKey(*instance));
}

// A challenge that counts the coins of its runs, as the coin meter does, names its count as coins. One that counts
// only the points scored on a board, or only those on foot, says so: its count is less than the run's score.
const char* ChallengeHeaderWidget::ScoreTypeKey(const ChallengeInstanceData& instance) {
    using enum ChallengeSuccessParameter;
    const bool sums = instance.SuccessBehaviour == ChallengeSuccessBehaviour::Sum;
    switch (instance.SuccessParameter) {
        case ScoreOnBoard:
            return sums ? "ui.challenge.totalOnBoard" : "ui.challenge.bestRunOnBoard";
        case ScoreRunning:
            return sums ? "ui.challenge.totalOnFoot" : "ui.challenge.bestRunOnFoot";
        case Coins:
        case CoinsOnBoard:
        case CoinsRunning:
            // Coins count as such only when they are summed over runs. A best run of coins leaves
            // the switch and gets the general best-run label.
            if (sums) return "ui.challenge.totalCoins";
            break;
        case Score:
            break;
    }
    return sums ? "ui.challenge.totalScore" : "ui.challenge.bestRun";
}

// The round's time counts down while it shows.
void ChallengeHeaderWidget::OnUpdate() {
    // An indicator that UpdateVisuals has hidden is left alone. When the round ends the target
    // time is no longer set, but hiding the indicator is left to the next UpdateVisuals.
    if (_challengeInstance && _timeIndicator && _timeIndicator->GetNode()->ActiveSelf() &&
        IsRunningNow(*_challengeInstance)) {
        _timeIndicator->SetTargetTime(_challengeInstance->EndDate);
    }
}

std::string ChallengeHeaderWidget::SubTitle() const {
    if (_uiData && !_uiData->HeaderSubTitleKey.empty()) {
        // The key is built from the current set entry, not from the challenge's own id, so the
        // line can differ between entries of a set.
        const std::string key =
            LocalizationHelper::GetChallengeKey(_challengeInstance->CurrentSetEntryID, _uiData->HeaderSubTitleKey);
        // A challenge that only counts runs with certain runners names them here, where the player sees the tab.
        std::string runners;
        if (_challengeInstance->Requirements) {
            for (const std::string& id : _challengeInstance->Requirements->GetRequiredCharacters()) {
                if (!runners.empty()) runners += ", ";
                runners += LocalizationHelper::GetCharacterName(id);
            }
        }
        // Two required runners are passed as one text, "A, B". Without requirements the text is
        // empty.
        return AppManagers::Localization().FormatString(key, runners);
    }
    const std::string& city = _challengeInstance->TargetCity;
    return LocalizationHelper::GetCityName(ChallengeUIHelper::ResolveCity(city));
}

QUARN_DESCRIBE(ChallengePlayerWidget) {
    QUARN_FIELD(_imageLoaderWidget, Required);
    QUARN_FIELD(_tooltipRoot, Required);
    QUARN_FIELD(_decorationRoot);
    QUARN_FIELD(_decorationImageLoader);
    QUARN_METHOD(ToggleTooltip);
}

// Binds the marker to a player and can be called again for another one. The previous image load is
// released before the new data is set, so that it does not carry over to the new player.
void ChallengePlayerWidget::BuildWidget(std::shared_ptr<ChallengeMetaPlayer> metaPlayer,
                                        PlayerTooltipToggle showToolTip, const std::string& decorationImage) {
    _player = std::move(metaPlayer);
    _imageLoaderWidget->ReleaseImageLoad();
    _imageLoaderWidget->SetData(_player, ProfileImageSize::Small, true);
    _tooltipRoot->SetActive(false);
    _onToolTip = std::move(showToolTip);
    // Templates without a decoration stop here, so a step that all markers need belongs above this
    // line.
    if (!_decorationRoot) return;
    const bool decorated = !decorationImage.empty() && _decorationImageLoader;
    _decorationRoot->SetActive(decorated);
    if (decorated) _decorationImageLoader->Request(decorationImage);
}

void ChallengePlayerWidget::OnEnable() {
    // MakeMarker activates a marker before it calls BuildWidget, so at the first enabling there
    // may be no player yet. Later ones load the picture again.
    if (_player) _imageLoaderWidget->LoadImage();
}

void ChallengePlayerWidget::ToggleTooltip() {
    // The hidden tooltip root is handed over as the anchor that the shared tooltip is placed on.
    if (_onToolTip && _player) _onToolTip(_player, _tooltipRoot);
}

QUARN_DESCRIBE(PlayerIndicatorTooltip) {
    QUARN_FIELD(_nameText, Required);
    QUARN_FIELD(_scoreText, Required);
}

// One tooltip serves all markers. A tap on the player already shown closes it, and a tap on
// another moves it there. Players are compared by uid, because a refreshed group can bring new
// objects for the same people.
void PlayerIndicatorTooltip::ToggleToolTip(const std::shared_ptr<ChallengeMetaPlayer>& player, Node* root) {
    if (_player && player && _player->uid == player->uid) {
        Hide();
        return;
    }
    GetNode()->SetActive(true);
    _player = player;
    // A name is what the player typed: it must not be read as markup.
    _nameText->SetRichText(false);
    _nameText->SetText(player->IsMe ? LocalizationHelper::GetGenericChallengeText("myScore")
                                    : player->GetChallengeName());
    _scoreText->SetText(AppManagers::Localization().FormatNumber(player->Score));
    _root = root;
    // Kept apart from _root, whose Ref becomes empty when the marker is destroyed. The flag tells
    // a tooltip that was given no root, which stays open, from one whose root is gone, which must
    // close.
    _followsRoot = root != nullptr;
    if (root) {
        _rootPlace = root->Position();
        GetNode()->SetPosition(_rootPlace);
    }
}

void PlayerIndicatorTooltip::Hide() {
    GetNode()->SetActive(false);
    // Forgetting the player makes the next tap on the same marker open the tooltip again, and
    // stops OnLateUpdate from checking a hidden one.
    _player = nullptr;
    _root = nullptr;
}

void PlayerIndicatorTooltip::OnLateUpdate() {
    if (!_player || !_followsRoot) return;
    // Half a unit of the canvas it stands on.
    const Node* canvas = GetNode()->Parent();
    const auto onCanvas = [canvas](Vector3 world) { return canvas ? canvas->InverseTransformPoint(world) : world; };
    // Closes the tooltip when its marker is destroyed or has moved since the tap, for instance
    // because the list was scrolled. The small tolerance ignores rounding in the layout, and
    // measuring in the canvas's own units makes it independent of the canvas's scale in the world.
    if (!_root || glm::distance(onCanvas(_root->Position()), onCanvas(_rootPlace)) > 0.5f) Hide();
}

}  // namespace Quarn::Corvane
