#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "localization/localization_manager.h"

namespace Quarn::Corvane {

struct BoardVariationData;
struct RewardItemData;
enum class ChallengeKind : int32_t;
enum class CurrencyType : int32_t;
enum class HoverboardPowerType : int32_t;
enum class MissionCondition : int32_t;
enum class MissionTarget : int32_t;
enum class ScoreMultiplierType : int32_t;

/// The game's scheme of text keys. A function whose name ends in `Key` gives a key; the others give the text in the
/// current language, which is empty when the key is missing. An empty outfit or user name stands for none.
namespace LocalizationHelper {

// Characters, boards and places.

std::string GetCharacterName(std::string_view characterId);
std::string GetOutfitName(std::string_view characterId, std::string_view outfitId);
std::string GetBoardName(std::string_view boardId);
std::string GetBoardDescription(std::string_view boardId);
/// The variation's own name, or else that of its power. It may be null.
std::string GetBoardPowerName(const BoardVariationData* variationData);
std::string GetBoardPowerName(HoverboardPowerType powerType);
std::string GetHoverboardPowerEntry(HoverboardPowerType powerType);
std::string GetCountryName(std::string_view countryID);
/// Only this one of the three puts the id in lower case.
std::string GetCityName(std::string_view cityID);
std::string GetCityFlavourText(std::string_view cityID);
std::string GetCityFlavourSubText(std::string_view cityID);
std::string GetTrophyName(std::string_view id);
std::string GetAchievementTitle(std::string_view titleId);
std::string GetAchievementDescription(std::string_view descriptionId);
std::string GetLootBoxDescription(std::string_view id);
std::string GetMissionDescription(MissionTarget target, MissionCondition condition, int goal, Color goalColor);

// The interface.

std::string GetCommonText(std::string_view id);
std::string GetShortText(std::string_view textId);
std::string GetLanguage(std::string_view languageId);
std::string GetStoreText(std::string_view id);
std::string GetNotEnoughOtherCurrencyText(std::string_view id);
std::string GetUIDropdownText(std::string_view id);
std::string GetUIFlowText(std::string_view statusId);
std::string GetUILeavingTitle();
std::string GetUIGenericLeavingText();
std::string GetUILeavingSocialNetwork(std::string_view socialNetworkName);
std::string GetNumberOfCoinsButtonText();
std::string GetRewardDetailsText(std::string_view id);
std::string GetCharacterOutfitFormat();
std::string GetCharacterOutfitUnlockedText(std::string_view characterId, std::string_view outfitId);
std::string GetAchievementTierName(std::string_view tier);
std::string GetMonthText(int month);
std::string GetFtueText(std::string_view entry, std::string_view id);

// Currencies and rewards.

std::string GetCurrencyRewardName(CurrencyType type);
std::string GetCurrencyRewardSubtitle(CurrencyType type);
std::string GetCurrencyRewardText(CurrencyType type, int value);
std::string GetCurrencyRewardText(CurrencyType type, std::string_view value);
/// "+2 keys", with the amount's plural in the player's language; a currency without a gained form reads as its reward.
std::string GetCurrencyGainedText(CurrencyType type, int value);
/// "5 keys", as a sentence counts them; a currency without that form reads as its reward.
std::string GetCurrencyAmountText(CurrencyType type, int value);
std::string GetCurrencyValue(const RewardItemData& reward);
std::string GetShortenCurrencyValue(const RewardItemData& reward);
std::string GetKeysValue(int value);
std::string GetCoinsValue(int value);
std::string ShortenValue(int value);
/// Warns and is empty for a currency that is no product.
std::string GetCurrencyNameKey(CurrencyType type);
std::string GetCurrencyName(CurrencyType type);
std::string GetTokenCollectToUnlockText(CurrencyType type, int missingTokens, std::string_view characterId,
                                        std::string_view outfitId);
std::string GetReviveBonusName(const RewardItemData& item);
/// These two give keys.
std::string GetReviveBonusTooltipHeader(const RewardItemData& reward);
std::string GetReviveBonusTooltipBody(const RewardItemData& reward);

// The device's notifications.

std::string GetNotificationTitle();
std::string GetNotificationBodyInactivity();
std::string GetNotificationBodyAppUpdate();
std::string GetNotificationBodySeasonHuntStart();
std::string GetNotificationBodySeasonHuntEnd(int tokensLeft);
std::string GetNotificationBodyTopRun(std::string_view user);
std::string GetNotificationBodyDailyGift(std::string_view user);
std::string GetNotificationBodyDailyVideo(std::string_view user);
std::string GetNotificationBodyWordHunt(std::string_view user, const RewardItemData& reward);
std::string GetNotificationRewardDescription(const RewardItemData& reward);
std::string GetNotificationFallBackString();

// Events, challenges, celebrations and loading tips. A challenge's own text comes before the general one.

std::string GetEventHeadlineKey(std::string_view eventId);
std::string GetEventDescriptionKey(std::string_view eventId);
std::string GetEventFullNameKey(std::string_view eventId);
std::string GetWeekDayEntry(DayOfWeek day);
std::string GetGenericChallengeText(std::string_view id);
std::string GetChallengeKey(std::string_view challengeID, std::string_view id);
std::string GetChallengeKindText(ChallengeKind kind, std::string_view id);
std::string GetChallengeLockedText(ChallengeKind kind, std::string_view challengeID, std::string_view id);
std::string GetChallengeDropdownKey(ChallengeKind kind, std::string_view challengeID);
std::string GetMilestoneChallengeKey();
std::string GetMilestoneTopRunKey();
std::string GetMilestoneLeaderboardKey();
std::string GetReviveCommunicationKey(std::string_view id);
/// Gives a key.
std::string GetReviveCommunicationDescription(std::string_view challengeID);
std::string GetCelebrationKey(std::string_view id);
std::string GetScoreMultiplierHeaderText(ScoreMultiplierType type);
std::string GetScoreMultiplierSubtitleText(ScoreMultiplierType type);
std::string GetScoreMultiplierDescriptionText(ScoreMultiplierType type, int value);
bool IsLoadingTip(std::string_view key);
/// The tip, and who gave it.
std::pair<std::string, std::string> GetLoadingTip(int tipNumber);
std::string GetStringWithFallback(std::string_view key, std::string_view fallback);

}  // namespace LocalizationHelper
}  // namespace Quarn::Corvane
