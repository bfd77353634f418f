/*
 * Turns ids, enum values and rewards of the game into display text. Most functions build a key of
 * the form "space.entry.field" and have the localization manager look it up, with numbers
 * formatted before they are inserted. Some return the key itself, for the caller to resolve, so
 * check which of the two a function gives before using its result. Nothing is cached here: each
 * call asks the manager again.
 */
#include "localization/localization_helper.h"

#include "app/app_managers.h"
#include "content/data/challenge_data.h"
#include "content/data/game_data.h"
#include "content/data/item_data.h"
#include "content/data/loot_data.h"
#include "content/data/reward_data.h"
#include "engine/text/locale.h"
#include "foundation/text/strings.h"
#include "meta/events/mission_types.h"
#include "runner/session/score/score_multiplier_type.h"

namespace Quarn::Corvane::LocalizationHelper {
namespace {

using View = std::string_view;

// Fetched at each call and not held in a static, so the manager is not touched before a text is
// wanted.
const LocalizationManager& Texts() { return AppManagers::Localization(); }

// `Key("boards", "x", "name")` gives "boards.x.name". The parts go in unchanged, so a dot inside
// an id would add a level to the key.
std::string Key(View space, View entry, View field) { return fmt::format("{0}.{1}.{2}", space, entry, field); }

std::string Text(View space, View entry, View field) { return Texts().GetString(space, entry, field); }

// Only the first key is checked; the fallback is returned whether or not it exists. Nested calls
// give a longer chain, as in `GetChallengeDropdownKey`.
std::string KeyOr(std::string key, std::string fallbackKey) { return Texts().HasKey(key) ? key : fallbackKey; }

// The entry comes from `EnumName`, unlike in `GetCurrencyNameKey`, which has its own list of words
// under "products".
std::string CurrencyKey(CurrencyType type, View field) { return Key("currencies", EnumName(type), field); }

/// The currency's text `field` with the amount's plural, or else its reward text.
std::string CurrencyCountText(CurrencyType type, View field, int value) {
    // The bare number selects the plural form, and the formatted one is what the reader sees. The
    // reward text used as a fallback has a single form for all amounts.
    const std::string key = CurrencyKey(type, field);
    if (!Texts().HasKey(key)) return GetCurrencyRewardText(type, value);
    return Texts().FormatText(Texts().GetPluralForm(key, value), ToFormattedNumber(value));
}

// The kind is joined to "challenge" without a dot, so it is part of the entry:
// "ui.challenge<kind>.<id>".
std::string ChallengeKindKey(ChallengeKind kind, View id) { return Key("ui", "challenge" + EnumName(kind), id); }

// An empty outfit id means the character alone, so the format with two names is skipped.
std::string CharacterWithOutfit(View characterId, View outfitId) {
    if (outfitId.empty()) return GetCharacterName(characterId);
    return Texts().FormatString("ui.rewardDetails.characterOutfitFormat", GetCharacterName(characterId),
                                GetOutfitName(characterId, outfitId));
}

// Without a user the "anonymous" text is read as it stands; otherwise the name is inserted into
// the "name" text.
std::string NotificationFor(View entry, View user) {
    if (user.empty()) return Text("notifications", entry, "anonymous");
    return Texts().FormatString(Key("notifications", entry, "name"), user);
}

// The ids are spelled differently from the fields of their texts, hence the explicit mapping. An
// id that is not listed gives an empty name, not a lookup that would fail.
std::string LootBoxBonusName(View id) {
    if (id == "super_mystery_box") return Text("ui", "rewards", "superMysteryBox");
    if (id == "mystery_box") return Text("ui", "rewards", "mysteryBox");
    if (id == "mini_mystery_box") return Text("ui", "rewards", "miniMysteryBox");
    return id == "tokenBox" ? Text("products", "tokenBox", "name") : "";
}

/// The word for a numbered member, where the first word belongs to `first`; empty outside the list.
std::string WordFor(auto member, int first, std::initializer_list<View> words) {
    // With `first` at 1, the member numbered 1 takes word 0, and the member numbered 0 gets index
    // -1 and so an empty string. The words must stand in the numeric order of the enum without
    // gaps: a member inserted in the middle shifts the words of those after it.
    const int index = static_cast<int>(member) - first;
    return std::string(index >= 0 && index < std::ssize(words) ? words.begin()[index] : "");
}

}  // namespace

std::string GetCharacterName(View characterId) { return Text("characters", characterId, "name"); }
// The outfit id is itself the field below its character, so the same outfit id can have another
// name for another character.
std::string GetOutfitName(View characterId, View outfitId) { return Text("characters", characterId, outfitId); }
std::string GetBoardName(View boardId) { return Text("boards", boardId, "name"); }
std::string GetBoardDescription(View boardId) { return Text("boards", boardId, "description"); }

std::string GetBoardPowerName(const BoardVariationData* variationData) {
    if (!variationData) return {};
    // A variation's `Name` is a complete key, not a text. When it is empty, the default name of
    // the power type is used.
    return variationData->Name.empty() ? GetBoardPowerName(variationData->PowerType)
                                       : Texts().GetString(variationData->Name);
}

std::string GetBoardPowerName(HoverboardPowerType powerType) {
    return Text("boards", "defaultPowers", GetHoverboardPowerEntry(powerType));
}

std::string GetHoverboardPowerEntry(HoverboardPowerType powerType) {
    // The number 1 gives "Jumper" and 8 gives "Vanity"; anything outside gives an empty entry.
    return WordFor(powerType, 1,
                   {"Jumper", "Lowrider", "HighSpeed", "Speed", "DoubleJump", "Glider", "Teleport", "Vanity"});
}

std::string GetCountryName(View countryID) { return Text("countries", countryID, "name"); }
// The id is lowered for the key, so "Paris" reads "cities.paris.name".
std::string GetCityName(View cityID) { return Text("cities", Locale::ToLower(cityID), "name"); }
std::string GetCityFlavourText(View cityID) { return Text("cities", cityID, "flavorText"); }
std::string GetCityFlavourSubText(View cityID) { return Text("cities", cityID, "flavorSubText"); }

std::string GetTrophyName(View id) {
    // Dots separate the parts of a key, so those in a trophy id are replaced first: "a.b" reads
    // "trophies.a_b.name".
    return Text("trophies", StringUtility::ReplaceAll(std::string(id), ".", "_"), "name");
}

std::string GetAchievementTitle(View titleId) { return Text("achievements", titleId, "title"); }
std::string GetAchievementDescription(View descriptionId) { return Text("achievements", descriptionId, "description"); }

std::string GetLootBoxDescription(View id) {
    // Both the collection and the box may be missing, and either case gives an empty text. The
    // box's `Name` is a key, which is why it is looked up again.
    const auto boxes = GameDataManager::Instance().LootBoxes();
    const auto box = boxes ? boxes->GetLootBoxData(id) : nullptr;
    return box ? Texts().GetString(box->Name) : "";
}

std::string GetMissionDescription(MissionTarget target, MissionCondition condition, int goal, Color goalColor) {
    // Target and condition share one entry, joined by an underscore:
    // "missions.<target>_<condition>.description".
    const std::string key = Key("missions", fmt::format("{0}_{1}", target, condition), "description");
    // The goal is formatted first and then wrapped in a color tag, so the inserted argument is
    // rich text and its label has to interpret tags.
    return Texts().FormatString(key,
                                fmt::format("<color=#{}>{}</color>", goalColor.ToHtmlRgba(), ToFormattedNumber(goal)));
}

std::string GetCommonText(View id) { return Text("ui", "common", id); }
std::string GetShortText(View textId) { return Text("ui", "shortTexts", textId); }
std::string GetLanguage(View languageId) { return Text("ui", "languages", languageId); }
std::string GetStoreText(View id) { return Text("ui", "store", id); }
std::string GetNotEnoughOtherCurrencyText(View id) { return Text("ui", "noCurrency", id); }
std::string GetUIDropdownText(View id) { return Text("ui", "dropdown", id); }
std::string GetUIFlowText(View statusId) { return Text("ui", "flow", statusId); }
std::string GetUILeavingTitle() { return GetUIFlowText("leaving"); }
std::string GetUIGenericLeavingText() { return GetShortText("leaveAppExternalLink"); }

std::string GetUILeavingSocialNetwork(View socialNetworkName) {
    // A plain replacement fills each "{0}" and leaves everything else in the text alone, other
    // braces included.
    return StringUtility::ReplaceAll(GetShortText("leaveAppSocialNetwork"), "{0}", socialNetworkName);
}

std::string GetNumberOfCoinsButtonText() { return Text("ui", "endRun", "getNumCoins"); }
std::string GetRewardDetailsText(View id) { return Text("ui", "rewardDetails", id); }
// Gives the format with its placeholders still open, for a caller that fills them.
// `CharacterWithOutfit` fills the same text with the two names.
std::string GetCharacterOutfitFormat() { return GetRewardDetailsText("characterOutfitFormat"); }

std::string GetCharacterOutfitUnlockedText(View characterId, View outfitId) {
    // Built in two steps: the character with its outfit becomes one name, which is then the single
    // argument of the unlock text.
    return Texts().FormatString("ui.rewardDetails.unlockCharacter", CharacterWithOutfit(characterId, outfitId));
}

std::string GetAchievementTierName(View tier) { return Text("ui", "achievements", tier); }
std::string GetMonthText(int month) { return Texts().GetMonthText(month); }
std::string GetFtueText(View entry, View id) { return Text("ftuePopups", entry, id); }

std::string GetCurrencyRewardName(CurrencyType type) { return Texts().GetString(CurrencyKey(type, "name")); }

std::string GetCurrencyRewardSubtitle(CurrencyType type) {
    return Texts().GetString(CurrencyKey(type, "rewardSubtitle"));
}

std::string GetCurrencyRewardText(CurrencyType type, int value) {
    return GetCurrencyRewardText(type, ToFormattedNumber(value));
}

// Takes an amount that is already written out, so that the caller chooses its form: the overload
// for int passes the full number, `GetShortenCurrencyValue` the short one.
std::string GetCurrencyRewardText(CurrencyType type, View value) {
    return Texts().FormatString(CurrencyKey(type, "rewardText"), value);
}

std::string GetCurrencyGainedText(CurrencyType type, int value) {
    // A character's tokens have no gained form of their own: they read as their reward, "Guitars x25".
    return CurrencyCountText(type, "gained", value);
}

std::string GetCurrencyAmountText(CurrencyType type, int value) { return CurrencyCountText(type, "amount", value); }

// Does not check that the reward is a currency; `GetNotificationRewardDescription` asks
// `IsCurrency` before it calls this.
std::string GetCurrencyValue(const RewardItemData& reward) {
    return GetCurrencyRewardText(reward.GetCurrencyType(), reward.Value);
}

std::string GetShortenCurrencyValue(const RewardItemData& reward) {
    return GetCurrencyRewardText(reward.GetCurrencyType(), ShortenValue(reward.Value));
}

std::string GetKeysValue(int value) { return GetCurrencyRewardText(CurrencyType::Keys, value); }
std::string GetCoinsValue(int value) { return GetCurrencyRewardText(CurrencyType::Coins, value); }
std::string ShortenValue(int value) { return ToShortenNumber(value); }

std::string GetCurrencyNameKey(CurrencyType type) {
    // Type 1 gives "products.coins.name" and type 6 "products.eventCoins.name". A type outside the
    // list has no word, which is logged and gives an empty key.
    const std::string word =
        WordFor(type, 1, {"coins", "keys", "hoverboards", "headStarts", "scoreBoosters", "eventCoins"});
    if (!word.empty()) return Key("products", word, "name");
    EngineLog::Warning("Localization", "Could not find a localization entry for currency type {0}", type);
    return {};
}

std::string GetCurrencyName(CurrencyType type) { return Texts().GetString(GetCurrencyNameKey(type)); }

std::string GetTokenCollectToUnlockText(CurrencyType type, int missingTokens, View characterId, View outfitId) {
    // Fills the subtitle with two arguments, the missing amount and then the character.
    // `GetCurrencyRewardSubtitle` reads the same text without filling it.
    return Texts().FormatString(CurrencyKey(type, "rewardSubtitle"), ToFormattedNumber(missingTokens),
                                CharacterWithOutfit(characterId, outfitId));
}

std::string GetReviveBonusName(const RewardItemData& item) {
    switch (item.Type) {
        case RewardType::Powerup:
            // These two products go by their "name"; other powerups use "nameInGame".
            return Text("products", item.ID, item.ID == "hoverboard" || item.ID == "headstart" ? "name" : "nameInGame");
        case RewardType::Currency: {
            // The entry is the reward's own id here, not the name of a currency type. Without a
            // positive amount the text is read as authored and nothing is inserted, so no "0" is
            // shown.
            const std::string key = Key("currencies", item.ID, "rewardText");
            return item.Value > 0 ? Texts().FormatString(key, ToFormattedNumber(item.Value)) : Texts().GetString(key);
        }
        case RewardType::LootBox:
            return LootBoxBonusName(item.ID);
        default:
            return {};
    }
}

// This and the tooltip body give keys, not texts, although their names do not say so; the caller
// has to resolve them.
std::string GetReviveBonusTooltipHeader(const RewardItemData& reward) {
    return Key("products", reward.ID, "tooltip_header");
}

std::string GetReviveBonusTooltipBody(const RewardItemData& reward) {
    return Key("products", reward.ID, "tooltip_body");
}

std::string GetNotificationTitle() { return Text("notifications", "common", "title"); }
std::string GetNotificationBodyInactivity() { return Text("notifications", "common", "inactivity"); }
std::string GetNotificationBodyAppUpdate() { return Text("notifications", "common", "appUpdate"); }
std::string GetNotificationBodySeasonHuntStart() { return Text("notifications", "seasonHunt", "start"); }

std::string GetNotificationBodySeasonHuntEnd(int tokensLeft) {
    return Texts().FormatString("notifications.seasonHunt.end", ToFormattedNumber(tokensLeft));
}

std::string GetNotificationBodyTopRun(View user) { return NotificationFor("toprun", user); }
std::string GetNotificationBodyDailyGift(View user) { return NotificationFor("dailyGift", user); }
std::string GetNotificationBodyDailyVideo(View user) { return NotificationFor("dailyVideo", user); }

std::string GetNotificationBodyWordHunt(View user, const RewardItemData& reward) {
    // `NotificationFor` does not fit here, since even the anonymous text takes an argument. The
    // description is the only argument there but the second one after a user's name, so the two
    // texts number their placeholders differently.
    const std::string description = GetNotificationRewardDescription(reward);
    if (user.empty()) return Texts().FormatString("notifications.wordHunt.anonymous", description);
    return Texts().FormatString("notifications.wordHunt.name", user, description);
}

std::string GetNotificationRewardDescription(const RewardItemData& reward) {
    // A loot box is described by its name and a currency by its amount; other rewards give an
    // empty description.
    if (reward.Type == RewardType::LootBox) return GetLootBoxDescription(reward.ID);
    return reward.IsCurrency() ? GetCurrencyValue(reward) : "";
}

std::string GetNotificationFallBackString() { return Text("notifications", "characterFallback", "name"); }

std::string GetEventHeadlineKey(View eventId) { return Key("dailyEvents", eventId, "headline"); }
std::string GetEventDescriptionKey(View eventId) { return Key("dailyEvents", eventId, "description"); }
std::string GetEventFullNameKey(View eventId) { return Key("dailyEvents", eventId, "fullName"); }

std::string GetWeekDayEntry(DayOfWeek day) {
    // Days count from 0, and both ends of the list are the weekend: 0 and 6 give "glyphyWeekend",
    // 1 gives "mysteryMonday". The result is an entry, not a text.
    return WordFor(day, 0,
                   {"glyphyWeekend", "mysteryMonday", "terrificTuesday", "wildWednesday", "characterThursday",
                    "fabulousFriday", "glyphyWeekend"});
}

std::string GetGenericChallengeText(View id) { return Text("ui", "challenge", id); }

std::string GetChallengeKey(View challengeID, View id) {
    // A challenge's own wording wins over the general one: "ui.<challengeID>.<id>" if it exists,
    // else "ui.challenge.<id>".
    return KeyOr(Key("ui", challengeID, id), Key("ui", "challenge", id));
}

std::string GetChallengeKindText(ChallengeKind kind, View id) { return Texts().GetString(ChallengeKindKey(kind, id)); }

std::string GetChallengeLockedText(ChallengeKind kind, View challengeID, View id) {
    // Three steps: the challenge's own text, then that of its kind, then an empty string if
    // neither key exists.
    return GetStringWithFallback(KeyOr(Key("ui", challengeID, id), ChallengeKindKey(kind, id)), "");
}

std::string GetChallengeDropdownKey(ChallengeKind kind, View challengeID) {
    // Worked out from the general to the particular: the kind's key replaces the milestone key if
    // it exists, and the challenge's own key then replaces either.
    const std::string general = KeyOr(fmt::format("ui.run.{}Dropdown", kind), GetMilestoneChallengeKey());
    return KeyOr(fmt::format("ui.run.{}Dropdown", challengeID), general);
}

std::string GetMilestoneChallengeKey() { return "ui.run.dropdownDailyChallengeReward"; }
std::string GetMilestoneTopRunKey() { return "ui.toprun.title"; }
std::string GetMilestoneLeaderboardKey() { return "ui.run.highScore"; }
std::string GetReviveCommunicationKey(View id) { return Key("ui", "reviveCommunication", id); }

std::string GetReviveCommunicationDescription(View challengeID) {
    // The suffix goes on the finished key, so title and description are neighbours in the same
    // entry.
    return GetReviveCommunicationKey(challengeID) + "Description";
}

std::string GetCelebrationKey(View id) { return Key("ui", "celebration", id); }

// The type is not used: every multiplier shares one header.
std::string GetScoreMultiplierHeaderText(ScoreMultiplierType /*type*/) {
    return Text("ui", "celebration", "permanent_mission_set_multiplier_header");
}

std::string GetScoreMultiplierSubtitleText(ScoreMultiplierType type) {
    // Only the crew's multiplier gets the second subtitle; all other types share the first.
    const bool isCrew = type == ScoreMultiplierType::BonusCrewMultiplier;
    return Text("ui", "celebration", isCrew ? "score_multiplier_subtitle_2" : "score_multiplier_subtitle_1");
}

std::string GetScoreMultiplierDescriptionText(ScoreMultiplierType type, int value) {
    const bool isCrew = type == ScoreMultiplierType::BonusCrewMultiplier;
    const View field = isCrew ? "crew_bonus_multiplier_description" : "permanent_mission_set_multiplier_description";
    return Texts().FormatString(GetCelebrationKey(field), ToFormattedNumber(value));
}

// Looks at the two ends of the key alone: "loadingTips.tip_07.tip" counts, while the matching
// "user" key does not.
bool IsLoadingTip(View key) { return key.starts_with("loadingTips") && key.ends_with("tip"); }

std::pair<std::string, std::string> GetLoadingTip(int tipNumber) {
    // Numbers are padded to two digits: 7 gives "tip_07" and 12 gives "tip_12".
    const std::string entry = fmt::format("tip_{:02}", tipNumber);
    const std::string tipKey = Key("loadingTips", entry, "tip");
    // A number without a tip gives two empty strings. A tip without a user is still returned, with
    // an empty second string, so test the first to see whether there is a tip.
    if (!Texts().HasKey(tipKey)) return {};
    return {Texts().GetString(tipKey), GetStringWithFallback(Key("loadingTips", entry, "user"), "")};
}

std::string GetStringWithFallback(View key, View fallback) { return Texts().GetOrDefault(key, fallback); }

}  // namespace Quarn::Corvane::LocalizationHelper
