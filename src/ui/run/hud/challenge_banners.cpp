/*
 * Drives the banner that names a challenge's target score at the start of a run, and the tip
 * banners with their offer of hoverboards. For the objective banner, Initialize fills in text,
 * icon and colours and records in _loaded whether there is anything to show. AssignMilestoneWidget
 * must follow before UpdateVisuals plays the animation, because that hides the milestone ticker
 * and later brings it back. The tip banners are filled through SetData, which the hoverboard
 * variant extends with a delayed tooltip.
 */
#include "ui/run/hud/challenge_banners.h"

#include "app/app_managers.h"
#include "assets/image_loaders.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "engine/tween/tweens.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "meta/competitions/challenges/challenge_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/not_enough_currency_system.h"
#include "profile/profile_model.h"
#include "ui/framework/colours/color_schemas.h"
#include "ui/framework/colours/data_receivers.h"
#include "ui/framework/colours/schema_collection.h"
#include "ui/framework/controls/button.h"
#include "ui/framework/tooltips/tooltip_manager.h"
#include "ui/framework/tooltips/tooltip_templates.h"
#include "ui/framework/ui_log.h"
#include "ui/framework/ui_manager.h"
#include "ui/run/hud/milestone_ticker.h"

namespace Quarn::Corvane {
namespace {

/// What this run has to score for the next reward.
int64_t TargetOf(const ChallengeInstanceData& challenge) {
    // The tier is used unchecked, so the caller must have made sure that one is still locked, as
    // Initialize does.
    const int64_t required = challenge.GetNextLockedRewardTier()->RequiredScore;
    if (challenge.SuccessBehaviour == ChallengeSuccessBehaviour::SingleRun) return required;
    if (challenge.SuccessBehaviour != ChallengeSuccessBehaviour::Sum) return 0;
    // A summed challenge counts earlier runs: with 500 required and 320 already scored, 180 is
    // left for this run. A score equal to the requirement already falls through to the error and
    // gives 0.
    if (required > challenge.CurrentScore) return required - challenge.CurrentScore;
    UILog().Error("We're past the last tier's score! The Objective banner shouldn't appear");
    return 0;
}

}  // namespace

QUARN_DESCRIBE(ChallengeObjectiveBanner) {
    QUARN_FIELD(_tipText, Required);
    QUARN_FIELD(_canvasGroup, Required);
    QUARN_FIELD(_textCanvasGroup, Required);
    QUARN_FIELD(_iconLoader, Required);
    QUARN_FIELD(_colorReceiver);
    QUARN_FIELD(_scoreKey);
    QUARN_FIELD(_scoreKeySingleRun);
    QUARN_FIELD(_fadeInDuration);
    QUARN_FIELD(_fadeOutDuration);
    QUARN_FIELD(_fromScale);
    QUARN_FIELD(_waitSeconds);
    QUARN_FIELD(_iconScaleCurve);
    QUARN_FIELD(_waitToShowTickerSeconds);
    QUARN_FIELD(_iconScaleDuration);
}

void ChallengeObjectiveBanner::Initialize(const ChallengeInstanceData* challenge) {
    // Cleared first, so that each early return below leaves the banner hidden even if an earlier
    // challenge had loaded.
    _loaded = false;
    if (!challenge || !challenge->GetNextLockedRewardTier()) return;
    const auto uiData = AppManagers::Challenges().GetChallengeUIData(challenge->ChallengeID);
    const std::string text = LabelText(*challenge, uiData.get());
    // An empty text ends the set-up before the icon is requested, so no image is loaded for a
    // banner that will not appear.
    if (text.empty()) return;

    if (uiData && !uiData->Icon.empty()) _iconLoader->Request(uiData->Icon);
    _tipText->SetText(text);
    LoadColorSchema(uiData ? std::string_view(uiData->HeaderColorSchema) : "");
    _loaded = true;
}

void ChallengeObjectiveBanner::AssignMilestoneWidget(MilestoneWidgetController* widget) {
    _challengeMilestoneWidget = widget;
}

void ChallengeObjectiveBanner::UpdateVisuals(bool showElements) {
    Node* banner = GetNode();
    banner->SetActive(_loaded && showElements);
    // Leaving here keeps the ticker as it is. It may only be hidden when the sequence below will
    // run, since that sequence is what shows it again.
    if (!banner->ActiveSelf()) return;

    _challengeMilestoneWidget->Hide();
    banner->SetLocalScale(Vector3(_fromScale));
    Tweens::NewSequence(this)
        .Append(Tweens::Scale(banner, 1.0f, _fadeInDuration))
        .Join(Tweens::Fade(_canvasGroup, 1.0f, _fadeInDuration))
        .AppendInterval(_waitSeconds)
        .AppendCallback([this] { HideIconSequence(); })
        .Append(Tweens::Fade(_textCanvasGroup, 0.0f, _fadeOutDuration))
        .SetUnscaled()
        .OnComplete([this] { GetNode()->SetActive(false); });
}

// The challenge's own key wins over both defaults. Without one, summed challenges use _scoreKey
// and all other behaviours use _scoreKeySingleRun.
std::string ChallengeObjectiveBanner::LabelText(const ChallengeInstanceData& challenge,
                                                const ChallengeUIData* uiData) const {
    std::string_view key =
        challenge.SuccessBehaviour == ChallengeSuccessBehaviour::Sum ? _scoreKey : _scoreKeySingleRun;
    if (uiData && !uiData->ObjectiveBannerKey.empty()) key = uiData->ObjectiveBannerKey;
    return AppManagers::Localization().FormatString(key, ToFormattedNumber(TargetOf(challenge)));
}

// The receiver is optional. No id gives the default colours, while an id that finds no schema
// leaves the present colours untouched.
void ChallengeObjectiveBanner::LoadColorSchema(std::string_view schemaId) {
    if (!_colorReceiver) return;
    if (schemaId.empty()) {
        _colorReceiver->ApplyDefaultColors();
    } else if (const auto* schema = UIManager::Instance()->Schemas()->Get<ChallengeWidgetColorSchema>(schemaId)) {
        _colorReceiver->ApplySchema(schema);
    }
}

void ChallengeObjectiveBanner::HideIconSequence() {
    Tweens::NewSequence(this)
        .Append(Tweens::Scale(_iconLoader->GetNode(), 0.0f, _iconScaleDuration).SetEase(_iconScaleCurve))
        .Insert(_waitToShowTickerSeconds, _challengeMilestoneWidget->Show())
        .SetUnscaled();
}

QUARN_DESCRIBE(ChallengeSuccessBanner) { QUARN_FIELD(_tipText, Required); }

void ChallengeSuccessBanner::SetData(const ChallengeUIData& challengeUIData) {
    // The text is given as a function that looks the key up when called. It captures the key alone
    // and not a reference to challengeUIData, which may be gone by then.
    _tipText->SetText([key = challengeUIData.TapToPlayTipKey] { return AppManagers::Localization().GetString(key); });
}

QUARN_DESCRIBE(HoverboardChallengeSuccessBanner) {
    QUARN_FIELD(_buyHoverboardButton, Required);
    QUARN_FIELD(_noBoardsTooltipAnchor, Required);
    QUARN_FIELD(_tooltipLocalizationKey);
    QUARN_FIELD(_tooltipDisplayDelay);
}

void HoverboardChallengeSuccessBanner::OnCreate() {
    _buyHoverboardButton->OnClick.AddListener(this, &HoverboardChallengeSuccessBanner::OnHoverboardButtonClicked);
}

// The base class sets the tip, so it has to be called here too. The tooltip is started only when
// the wallet holds no boards.
void HoverboardChallengeSuccessBanner::SetData(const ChallengeUIData& challengeUIData) {
    ChallengeSuccessBanner::SetData(challengeUIData);
    if (CurrentProfile().Wallet().GetCurrency(CurrencyType::Hoverboards) <= 0) StartRoutine(WaitAndShowTooltip());
}

void HoverboardChallengeSuccessBanner::OnHoverboardButtonClicked() {
    SystemProvider::GetSystem<NotEnoughCurrencySystem>()->Show(CurrencyType::Hoverboards);
}

// Runs as a routine so that SetData returns at once and the tooltip follows after the delay, half
// a second by default.
Routine HoverboardChallengeSuccessBanner::WaitAndShowTooltip() {
    co_await Seconds(_tooltipDisplayDelay);
    const auto text = std::make_shared<TooltipLocalesRaw>(_tooltipLocalizationKey);
    AppManagers::Tooltips().ForceShowTooltip(TooltipIdentifier::GenericDismissable, _noBoardsTooltipAnchor, GetNode(),
                                             GenericTooltip::CreateData(text, TooltipArrowAnchor::TopRight));
}

}  // namespace Quarn::Corvane
