/*
 * Fills the details view in two stages. On show, the type of the state's reward picks the texts,
 * and a video is offered if the multiplier allows it and an ad placement exists. When the video
 * succeeds, the extra share goes to the wallet and a second group of texts, with the multiplied
 * total, replaces the first. _currentMultiplier links the stages: PrepareShow sets it, and the
 * offer, the payout and the total read it.
 */
#include "ui/items/rewards/reward_details_slice.h"

#include "ads/ad_placements_manager.h"
#include "app/app_managers.h"
#include "assets/season_token_loaders.h"
#include "content/data/loot_data.h"
#include "content/data/reward_data.h"
#include "engine/canvas/text.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/math/math_utils.h"
#include "localization/localization_helper.h"
#include "localization/localization_manager.h"
#include "meta/economy/items/characters_manager.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/cities_manager.h"
#include "profile/profile_model.h"
#include "runner/session/score/score_multiplier_manager.h"
#include "ui/ads/ad_watching_controls.h"
#include "ui/items/rewards/reward_parts.h"
#include "ui/items/rewards/reward_states.h"
#include "ui/shop/price_display.h"

namespace Quarn::Corvane {
namespace {

using namespace LocalizationHelper;

// Activates the node as well, so a method can hide a label first and let this call bring it back.
// The text is taken by value and moved on, which spares a copy for temporaries.
void ShowText(Text& label, std::string text) {
    label.GetNode()->SetActive(true);
    label.SetText(std::move(text));
}

// Used before and after the video, so both stages word event coins alike.
std::string GetEventCoinsText(int amount) {
    return AppManagers::Localization().FormatString("ui.eventCoins.amountEventCoins", ToFormattedNumber(amount));
}

// Compares the reward's id with the manager's known ids. An id that matches none gives None, and
// ShowScoreMultiplier carries on with that value.
ScoreMultiplierType GetMultiplierType(std::string_view rewardId) {
    if (rewardId == ScoreMultiplierManager::MultiplierTypePermanent)
        return ScoreMultiplierType::PermanentMissionSetMultiplier;
    if (rewardId == ScoreMultiplierManager::MultiplierTypeCrew) return ScoreMultiplierType::BonusCrewMultiplier;
    if (rewardId == ScoreMultiplierManager::MultiplierTypeEquipped) return ScoreMultiplierType::EquippedMultiplier;
    if (rewardId == ScoreMultiplierManager::MultiplierTypeRun) return ScoreMultiplierType::InRunMultiplier;
    return ScoreMultiplierType::None;
}

}  // namespace

// The three event channels at the end are not marked Required, which is why each is tested for
// null before it is raised. The other fields are used without a test.
QUARN_DESCRIBE(RewardDetailsSlice) {
    QUARN_FIELD(_detailsInfoRoot, Required);
    QUARN_FIELD(_multiplierInfoRoot, Required);
    QUARN_FIELD(_sharedGroupRoot, Required);
    QUARN_FIELD(_rewardHeaderText, Required);
    QUARN_FIELD(_rewardText, Required);
    QUARN_FIELD(_rewardSubtitleText, Required);
    QUARN_FIELD(_tokenProgressDisplay, Required);
    QUARN_FIELD(_eventCoinsRoot, Required);
    QUARN_FIELD(_ecCityText, Required);
    QUARN_FIELD(_ecAmountText, Required);
    QUARN_FIELD(_seasonHuntTitle, Required);
    QUARN_FIELD(_seasonHuntImage, Required);
    QUARN_FIELD(_multipliedRewardHeaderText, Required);
    QUARN_FIELD(_multipliedRewardDescriptionText, Required);
    QUARN_FIELD(_multipliedRewardSubtitleText, Required);
    QUARN_FIELD(_adWatchingControl, Required);
    QUARN_FIELD(_stopAllGameAudio);
    QUARN_FIELD(_playMultiplierAudioEvent);
    QUARN_FIELD(_onRewardMultiplied);
}

void RewardDetailsSlice::PrepareShow() {
    Slice::PrepareShow();
    if (const auto state = TryGetState<RewardDetailsStateInfo>()) {
        // A multiplier in the state wins over the reward's own. It must be set before OfferVideo,
        // which reads it.
        _currentMultiplier = state->Multiplier.value_or(state->Reward->Multiplier);
        ShowRewardDetails(*state->Reward);
        OfferVideo(*state->Reward);
    }
    // Checked apart from the details state, so the season title is also switched off when the view
    // is shown again for a reward outside the season.
    const bool isOfSeason = TryGetState<SeasonHuntRewardStateInfo>() != nullptr;
    _seasonHuntTitle->SetActive(isOfSeason);
    if (isOfSeason) _seasonHuntImage->LoadToken();
}

void RewardDetailsSlice::PrepareHide() {
    Slice::PrepareHide();
    if (_stopAllGameAudio) _stopAllGameAudio->Raise();
    // Undoes what OfferVideo added, so a later show does not register the same handlers twice. It
    // also runs when no video was offered.
    _adWatchingControl->OnAdWatchedSuccess.RemoveListeners(this);
    _adWatchingControl->OnAdWatchedFailed.RemoveListeners(this);
    _adWatchingControl->OnAdRequestFailed.RemoveListeners(this);
}

void RewardDetailsSlice::OfferVideo(const RewardItemData& reward) {
    const bool canMultiply = _currentMultiplier >= MinimumMultiplier && reward.Type != RewardType::Trophy;
    // Placements are numbered from the smallest multiplier: 2 asks for number 0 and 3 for number
    // 1. The test above keeps the number from going negative.
    const auto placement =
        canMultiply ? AppManagers::AdPlacements().GetAdPlacementForMultiplier(_currentMultiplier - MinimumMultiplier)
                    : nullptr;
    // Covers both a reward that cannot be multiplied and a multiplier without a placement. No
    // listeners are added then.
    if (!placement) return _adWatchingControl->SetVisualsActive(false);
    _adWatchingControl->Initialize(placement);
    _adWatchingControl->OnAdWatchedSuccess.AddListener(this, &RewardDetailsSlice::HandleRewardedAdSuccess);
    _adWatchingControl->OnAdWatchedFailed.AddListener(this, &RewardDetailsSlice::HandleRewardedAdFailure);
    // A request that fails and a video that fails end in the same handler.
    _adWatchingControl->OnAdRequestFailed.AddListener(this, &RewardDetailsSlice::HandleRewardedAdFailure);
}

// Sets a common starting layout first, since the view may still carry the state of an earlier
// reward. The cases then change only what differs. _rewardText is not part of this reset, so a
// case without a text has to hide it itself.
void RewardDetailsSlice::ShowRewardDetails(const RewardItemData& reward) {
    _detailsInfoRoot->SetActive(true);
    _sharedGroupRoot->SetActive(true);
    _multiplierInfoRoot->SetActive(false);
    _eventCoinsRoot->SetActive(false);
    _tokenProgressDisplay->GetNode()->SetActive(false);
    _rewardHeaderText->GetNode()->SetActive(reward.Type == RewardType::Trophy);
    _rewardSubtitleText->GetNode()->SetActive(false);

    const LocalizationManager& texts = AppManagers::Localization();
    switch (reward.Type) {
        case RewardType::Currency:
            return ShowCurrencyDetails(reward);
        case RewardType::Trophy:
            ShowText(*_rewardText, GetTrophyName(reward.ID));
            return ShowText(*_rewardSubtitleText, GetRewardDetailsText("trophyNote"));
        case RewardType::Hoverboard:
            return ShowText(*_rewardText, texts.FormatText("{0}\n{1}", texts.GetString("ui.boards.youUnlocked"),
                                                           GetBoardName(reward.GetBoardUpgradeId().Board)));
        case RewardType::SeasonHuntToken:
            ShowText(*_rewardText,
                     texts.FormatString("products.seasonHuntTokens.rewardText", ToFormattedNumber(reward.Value)));
            return ShowText(*_rewardSubtitleText, texts.FormatString("products.seasonHuntTokens.rewardSubtitle",
                                                                     ToFormattedNumber(reward.Value)));
        case RewardType::ScoreMultiplier:
            return ShowScoreMultiplier(reward);
        case RewardType::LootBox:
            if (const auto box = RewardParts::FindLootBox(reward.ID))
                return ShowText(*_rewardText, texts.GetString(box->Name));
            // FindLootBox has already logged the unknown id, so the label is just hidden.
            return _rewardText->GetNode()->SetActive(false);
        default:
            return _rewardText->GetNode()->SetActive(false);
    }
}

void RewardDetailsSlice::ShowCurrencyDetails(const RewardItemData& reward) {
    const CurrencyType type = reward.GetCurrencyType();
    // Tokens leave early because they also need the progress display and the next outfit to
    // unlock.
    if (Currency::IsTokenType(type)) return ShowTokenInfo(*_rewardText, *_rewardSubtitleText, type, reward.Value);
    if (type == CurrencyType::EventCoins) {
        // Event coins have their own group with a city and an amount, so the shared one makes way
        // for it.
        _sharedGroupRoot->SetActive(false);
        _eventCoinsRoot->SetActive(true);
        _ecCityText->SetText(GetCityName(AppManagers::Cities().GetFeaturedOrBuiltIn()));
        _ecAmountText->SetText(GetEventCoinsText(reward.Value));
        return;
    }
    ShowText(*_rewardText, GetCurrencyRewardText(type, reward.Value));
    // Only these currencies get a subtitle here. For the others it stays hidden, as
    // ShowRewardDetails left it.
    if (type == CurrencyType::Hoverboards || type == CurrencyType::HeadStarts || type == CurrencyType::ScoreBoosters) {
        ShowText(*_rewardSubtitleText, GetCurrencyRewardSubtitle(type));
    }
}

void RewardDetailsSlice::ShowScoreMultiplier(const RewardItemData& reward) {
    const ScoreMultiplierType type = GetMultiplierType(reward.ID);
    // Showing the details has an effect beyond the text: it passes the gained value to the score
    // multiplier manager. Keep this in mind before calling the method again just to refresh the
    // labels.
    AppManagers::ScoreMultiplier().AddOrSetGainedMultiplier(reward.Value, type);
    ShowText(*_rewardText, GetScoreMultiplierSubtitleText(type));
    ShowText(*_rewardSubtitleText, GetScoreMultiplierDescriptionText(type, reward.Value));
}

// Serves both stages, with the labels passed in by the caller, while the progress display is
// shared. The value only goes into the description. The progress comes from the wallet.
void RewardDetailsSlice::ShowTokenInfo(Text& descriptionText, Text& subtitleText, CurrencyType currencyType,
                                       int value) {
    ShowText(descriptionText, GetCurrencyRewardText(currencyType, value));
    int price = 0;
    const CharacterOutfitIdentifier next = AppManagers::Characters().GetNextTokenUnlockableOutfit(currencyType, price);
    // An empty character means that no outfit is left to unlock with this token, so subtitle and
    // progress are hidden and the price is not used.
    const bool hasOutfitLeft = !next.Character.empty();
    subtitleText.GetNode()->SetActive(hasOutfitLeft);
    _tokenProgressDisplay->GetNode()->SetActive(hasOutfitLeft);
    if (!hasOutfitLeft) return;

    // Capped at the price so that the progress never reads above full. With 70 tokens and a price
    // of 50 it shows 50/50 and the unlocked text. With 30 tokens it shows 30/50 and asks for 20
    // more.
    const int tokens = std::min(CurrentProfile().Wallet().GetCurrency(currencyType), price);
    ShowText(subtitleText, tokens < price
                               ? GetTokenCollectToUnlockText(currencyType, price - tokens, next.Character, next.Outfit)
                               : GetCharacterOutfitUnlockedText(next.Character, next.Outfit));
    _tokenProgressDisplay->SetTokenPrice(Currency(currencyType, price), tokens, "{0}/{1}");
}

void RewardDetailsSlice::HandleRewardedAdSuccess(const RewardPtr& reward) {
    // Only the part beyond the original reward is paid here: 100 coins at a multiplier of 3 add
    // 200, while the text later shows the total of 300.
    const auto extra = std::make_shared<RewardItemData>(
        reward->Type, reward->ID, MathUtils::SaturatedMultiply(reward->Value, _currentMultiplier - 1));
    // The share is already multiplied, so it must not carry a multiplier of its own.
    extra->Multiplier = 1;
    AppManagers::Rewards().AddRewardToWallet(extra, RewardOrigin::BoxDuplication);
    // Comes after the payout because the token progress is read from the wallet.
    ShowMultiplierRewardInfo(*reward);
    if (_onRewardMultiplied) _onRewardMultiplied->Raise();
    if (_playMultiplierAudioEvent) _playMultiplierAudioEvent->Raise();
}

// Swaps the first group for the second. The progress display is hidden here too, and only
// ShowTokenInfo can bring it back.
void RewardDetailsSlice::ShowMultiplierRewardInfo(const RewardItemData& reward) {
    _detailsInfoRoot->SetActive(false);
    _multiplierInfoRoot->SetActive(true);
    _multipliedRewardHeaderText->GetNode()->SetActive(reward.Multiplier == MinimumMultiplier);
    _multipliedRewardSubtitleText->GetNode()->SetActive(false);
    _tokenProgressDisplay->GetNode()->SetActive(false);

    Text& description = *_multipliedRewardDescriptionText;
    const CurrencyType type = reward.GetCurrencyType();
    // The total the player ends up with, not just the extra share.
    const int total = MathUtils::SaturatedMultiply(reward.Value, _currentMultiplier);
    if (reward.Type == RewardType::SeasonHuntToken) {
        ShowText(description, AppManagers::Localization().FormatString("products.seasonHuntTokens.rewardText",
                                                                       ToFormattedNumber(total)));
    } else if (Currency::IsTokenType(type)) {
        // Tested before the general currency branch, which would show tokens without their
        // progress.
        ShowTokenInfo(description, *_multipliedRewardSubtitleText, type, total);
    } else if (reward.IsCurrency()) {
        ShowText(description,
                 type == CurrencyType::EventCoins ? GetEventCoinsText(total) : GetCurrencyRewardText(type, total));
        if (!Currency::IsNormalCurrencyOrScoreBooster(type))
            ShowText(*_multipliedRewardSubtitleText, GetCurrencyRewardSubtitle(type));
    }
}

// Returns to the first group of texts. Nothing is paid.
void RewardDetailsSlice::HandleRewardedAdFailure() {
    _detailsInfoRoot->SetActive(true);
    _multiplierInfoRoot->SetActive(false);
    _rewardSubtitleText->GetNode()->SetActive(false);
}

}  // namespace Quarn::Corvane
