/*
 * Copies the older version's JSON, section by section, into a newly made ProfileModel. FromFile
 * takes the outer document and hands its "Profile" object to FromState, which passes each nested
 * object to the reader for that section. Where the stored shape is that of a V1 model, the reader
 * fills one and lets MigrateModel convert it; elsewhere it sets the current model's fields
 * directly. Some readers also ask the game data, the scheduler, the clock and the device's
 * key-value store, so these must be ready before the import.
 */
#include "profile/imports/legacy_profile.h"

#include "ads/ad_placements_model.h"
#include "app/app_core.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/live_event_data.h"
#include "content/data/product_data.h"
#include "meta/competitions/top_run/top_run_model.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/rewarded_popup_model.h"
#include "meta/economy/models/shop_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/badges/in_game_notifications_model.h"
#include "meta/events/hunts/letter_hunt_models.h"
#include "meta/events/hunts/word_hunt_manager.h"
#include "meta/events/missions/missions_model.h"
#include "meta/events/scheduling/scheduler_manager.h"
#include "platform/platform.h"
#include "profile/migration/older_models.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/rate_app_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "serialization/json/json_api.h"
#include "ui/framework/popups/ui_seen_model.h"

namespace Quarn::Corvane {
namespace {

// A key of the device's key-value store, not a member of the JSON; ReadSeasonHunt looks it up.
constexpr const char* LastUnlockedTierSeen = "SeasonHunt.LastUnlockedTierSeen";

/// By the number that the older version stored.
constexpr std::string_view AchievementIds[] = {"TrophySet1",
                                               "TrophySet2",
                                               "CoinsFromFriends",
                                               "OwnCharacters",
                                               "CompleteMissions",
                                               "CompleteDailyInRow",
                                               "OwnBoards",
                                               "TopRunMedal",
                                               "PickupPowerups",
                                               "OwnOutfits",
                                               "ScoreNoCoinsSingleRun",
                                               "MissionsSingleRun",
                                               "TopRunRank1",
                                               "SneakersActive",
                                               "PickupCoinsSingleRun",
                                               "PickupKeys",
                                               "OpenMysteryBoxes",
                                               "TopRunBeatFriends",
                                               "ScoreNoDodgeSingleRun",
                                               "GlyphysComplete",
                                               "GlyphysCompleteSingleEvent",
                                               "Jackpots",
                                               "OpenSuperMysteryBoxes",
                                               "TopRunRank0",
                                               "ScoreSingleLane",
                                               "WatchAdForKeys"};

/// Leaves the field alone when the member is missing or null.
template <class T>
void Read(const JsonDict& json, std::string_view key, T& field) {
    // The type of the field decides how the member is read. Without "totalRuns", for example,
    // TotalRuns keeps the value that the new model was made with.
    if (!json[key].IsNull()) field = JsonApi::ReflectionDeserializeDom<T>(json[key]);
}

/// The objects of a list.
std::vector<JsonDictPtr> Entries(const JsonDict& json, std::string_view key) {
    std::vector<JsonDictPtr> entries;
    const JsonListPtr list = json.GetList(key);
    for (const JsonValue& value : *list) {
        // Anything that is not an object is dropped, so callers can dereference each entry
        // unchecked: a list of one object, a null and a 5 yields one entry.
        if (value.AsDict()) entries.push_back(value.AsDict());
    }
    return entries;
}

// These members lie directly in the state but belong to four different models. A profile ID that
// is empty after this gets a new value in ProfileImportProvider::Migrate.
void ReadPlayer(const JsonDict& state, ProfileModel& profile) {
    Read(state, "totalRuns", profile.Stats().TotalRuns);
    Read(state, "totalIAPs", profile.Stats().TotalIAPs);
    Read(state, "totalTimeInRuns", profile.Stats().TotalTimeInRuns);
    Read(state, "highscore", profile.Stats().Highscore);
    Read(state, "device", profile.Identity().Device);
    Read(state, "profileID", profile.Identity().ProfileID);
    Read(state, "creationDate", profile.Identity().CreationDate);
    Read(state, "updateViewLastSeen", profile.UISeen().UpdateAppViewLastSeen);
    Read(state, "ftuePopupsSeen", profile.UISeen().FTUEPopupsSeen);
    Read(state, "IsFirstWelcome", profile.UISeen().HasSeenFirstTimeWelcome);
    Read(state, "friendRuns", profile.TopRun().FriendRuns);
}

// Collects the wallet in its V1 form, so that old saves take the same conversion as V1 models do.
// Only the currencies and the lootbox queue come from the nested "wallet" object; the other three
// members are in the state itself.
void ReadWallet(const JsonDict& state, WalletModel& wallet) {
    WalletModelV1 old;
    Read(*state.GetDict("wallet"), "currencies", old.Currencies);
    Read(*state.GetDict("wallet"), "lootboxQueue", old.LootboxQueue);
    Read(state, "currencyAllowedInRun", old.CurrencyAllowedInRun);
    Read(state, "lootBoxesOpened", old.LootBoxesOpened);
    Read(state, "ownedOnlyBuyOnceProducts", old.OwnedOnlyBuyOnceProducts);
    MigrateModel(old, wallet);
}

// Like the wallet, this goes through the V1 model, so the selection and the owned boards reach the
// current model only by way of MigrateModel.
void ReadBoards(const JsonDict& json, BoardsInventoryModel& boards) {
    BoardsInventoryModelV1 old;
    Read(json, "selectedBoard", old.SelectedBoard);
    Read(json, "ownedBoards", old.OwnedBoards);
    MigrateModel(old, boards);
}

// The same route as for the boards: defaults of the V1 model stand in for missing members, and
// MigrateModel then sets the current model from it.
void ReadCharacters(const JsonDict& json, CharactersInventoryModel& characters) {
    CharactersInventoryModelV1 old;
    Read(json, "selectedCharacter", old.SelectedCharacter);
    Read(json, "ownedCharacters", old.OwnedCharacters);
    MigrateModel(old, characters);
}

void ReadMissions(const JsonDict& json, MissionsModel& missions) {
    Read(json, "currentMissionSet", missions.CurrentMissionSet);
    Read(json, "activeMissions", missions.ActiveMissions);
    // The stored list can contain nulls, while the game takes its entries for granted and
    // ModelLocalStreamer refuses stored data with a null in a list.
    std::erase(missions.ActiveMissions, nullptr);
    Read(json, "currentCompleteWithAdsMissionSetAt", missions.MissionSetLastAdsCheckUpdateTime);
    Read(json, "currentSkipWithAdsMission", missions.CurrentSkipWithAdsMission);
}

// The older version stored an achievement as a number, which is the index into AchievementIds. The
// order of that table is therefore part of the file format: an entry moved or inserted there would
// give old progress to another achievement.
void ReadAchievements(const JsonDict& json, ProfileModel& profile) {
    for (const JsonDictPtr& old : Entries(json, "achievements")) {
        const int type = old->GetInt("type");
        // The table has 26 names, so type 3 becomes "OwnCharacters" and type 26 is skipped, as is
        // a negative one. The other entries are still imported.
        if (type < 0 || type >= std::ssize(AchievementIds)) continue;
        // This copies the pointer, not the state, so the assignments below reach the object that
        // is already in the profile's list. Entries with the same type are not merged; each adds a
        // state.
        const auto state = profile.Achievements().Achievements.emplace_back(std::make_shared<AchievementState>());
        state->Type = AchievementIds[type];
        Read(*old, "progress", state->Progress);
        Read(*old, "tier", state->Tier);
    }
    // The trophies have an object of their own beside the list, but end up in a separate model of
    // the profile.
    Read(*json.GetDict("trophyCase"), "trophiesEarned", profile.Trophies().TrophiesEarned);
}

// Fills only part of the model: FriendRuns comes from the state itself and is set by ReadPlayer.
void ReadTopRun(const JsonDict& json, TopRunModel& topRun) {
    Read(json, "currentCountry", topRun.CurrentCountry);
    Read(json, "nextCountry", topRun.NextCountry);
    Read(json, "currentScore", topRun.CurrentScore);
    Read(json, "hasUnclaimedTopRunReward", topRun.HasUnclaimedReward);
}

void ReadSeasonHunt(const JsonDict& json, SeasonHuntModel& hunt) {
    SeasonHuntModelV1 old;
    Read(json, "tokensThisSeason", old.CollectedTokens);
    Read(json, "thisSeasonTimeSlotId", old.CurrentTimeSlotId);
    Read(json, "rewardsThisSeason", old.Rewards);
    Read(json, "shownNewSeasonPopup", old.ShownNewSeasonPopup);
    // This value is taken from the device even when the rest of the state came from the server,
    // and it is assigned whether or not the season members are present in the JSON.
    old.LastUnlockedTierSeen = Platform::Current().KeyValues().GetInt(LastUnlockedTierSeen);
    MigrateModel(old, hunt);
}

void ReadWordHunt(const JsonDict& json, WordHuntModel& hunt) {
    constexpr int64_t LongAgo = -10'000;  // Days. A damaged index must not leave the calendar.
    // The word index goes up by one a day, so the difference of two indexes is a number of days:
    // 500 stored with 503 current gives -3. Subtracting in 64 bits keeps an extreme stored index
    // from overflowing.
    const int64_t days = int64_t{json.GetInt("lastCheckedWorkIndex")} - AppManagers::WordHunt().GetCurrentWordIndex();
    // A difference of -3 gives the date three days ago, and 0 gives today. One of -20,000 is held
    // at -10,000. A stored index ahead of the current one, which would put the last check in the
    // future, counts as yesterday.
    hunt.LastCheckedDate = AppCore::Time().ClientToday().AddDays(days < 1 ? std::max(days, LongAgo) : -1);
    Read(json, "currentStreak", hunt.CurrentStreak);
    Read(json, "currentLetterIndex", hunt.CurrentLetterIndex);
}

/// Straight from the game data, since the live events are applied only after the profile is there.
TimeSlotStatus CharacterHuntStatus() {
    for (const auto& [id, event] : GameDataManager::Instance().LiveEvents()->Events) {
        // Recurring data is asked for only while the event is happening, since the occurrence
        // number is meaningful only then. The first running event whose occurrence selects a
        // character set wins, in the order of the event table.
        const TimeSlotStatus status = AppManagers::Scheduler().GetTimeSlotStatus(event->TimeSlot);
        const auto occurrence = status.Happening ? event->GetRecurringData(status.Occurrence) : nullptr;
        if (occurrence && occurrence->CharacterSetSelection) return status;
    }
    // With no such event the status is a default one, and ReadCharacterHunt checks Happening
    // before it uses the rest.
    return {};
}

void ReadCharacterHunt(const JsonDict& json, CharacterHuntModel& hunt) {
    const TimeSlotStatus status = CharacterHuntStatus();
    // The old save knows the event by its occurrence number, the current model by its start date.
    // If 7 is stored and occurrence 7 is running, the hunt gets that start date; if 8 is running,
    // CurrentEventStart keeps its default. The progress below is copied in both cases.
    if (status.Happening && status.Occurrence == json.GetInt("currentOccurrence")) {
        hunt.CurrentEventStart = status.StartTime.Date();
    }
    Read(json, "currentWordIndex", hunt.CurrentWordIndex);
    Read(json, "currentLetterIndex", hunt.CurrentLetterIndex);
    Read(json, "hasCompletedPrevious", hunt.HasCompletedPreviousCharacter);
    Read(json, "pendingCharacterRewards", hunt.PendingCharacterRewards);
}

void ReadTutorial(const JsonDict& json, TutorialModel& tutorial) {
    Read(json, "runTutorialCompleted", tutorial.RunTutorialCompleted);
    Read(json, "tutorialCompletionTime", tutorial.TutorialCompletionTime);
    Read(json, "hoverboardAllowed", tutorial.HoverboardAllowed);
    Read(json, "finalHoverboardNudgeShown", tutorial.FinalHoverboardNudgeShown);
}

// Rebuilds each stored notification as a new instance. All its fields are read before
// AddNotification gets it, so that method sees the stored path, times and flags instead of
// defaults.
void ReadBadges(const JsonDict& json, InGameNotificationsModel& badges) {
    for (const JsonDictPtr& old : Entries(json, "currentNotifications")) {
        const auto badge = std::make_shared<InGameNotificationInstance>();
        Read(*old, "path", badge->Path);
        Read(*old, "type", badge->Type);
        Read(*old, "startTime", badge->CreationTime);
        Read(*old, "expiration", badge->Expiration);
        Read(*old, "seenPath", badge->SeenPath);
        Read(*old, "canBeSeen", badge->CanBeSeen);
        badges.AddNotification(badge);
    }
}

void ReadRateApp(const JsonDict& json, RateAppModel& rating) {
    Read(json, "askAfterRunNumber", rating.AskAfterRunNumber);
    Read(json, "hasRated", rating.HasRated);
    Read(json, "neverAskForRating", rating.NeverAskForRating);
}

// The count goes into the model itself, but the date stored with it goes into the nested daily
// views, as the time of their last reset.
void ReadAdPlacements(const JsonDict& json, AdPlacementsModel& ads) {
    Read(json, "dailyCount", ads.TotalDailyCount);
    Read(json, "dailyCountDate", ads.AdPlacementsDailyViews.LastCapReset);
}

// Here "LastCapReset" is a stored key whose value goes to LastTryItemReset; it has nothing to do
// with the LastCapReset field that ReadAdPlacements sets.
void ReadRewardedPopups(const JsonDict& json, RewardedPopupModel& popups) {
    Read(json, "LastTimeOfflineEarningsGiven", popups.LastTimeOfflineEarningsGiven);
    Read(json, "LastCapReset", popups.LastTryItemReset);
}

// The older version kept these claims in a section of their own, while the current profile has
// them in the shop model.
void ReadFreeContent(const JsonDict& json, ShopModel& shop) {
    Read(json, "socialMediaLinksClicked", shop.SocialMediaRewardsClaimed);
    Read(json, "lastCollectedFreeLootboxTime", shop.LastCollectedFreeLootboxTime);
    Read(json, "lastWeekFacebookGiftWasCollected", shop.LastWeekFacebookGiftWasCollected);
    Read(json, "freeTokenBoxClaimed", shop.FreeTokenBoxClaimed);
}

void ReadUpgrades(const JsonDict& json, ProfileModel& profile) {
    // The old save has only a flag, so the effect is set up anew from the current game data.
    // Without the flag no modifier is touched.
    if (json.GetBool("doubleCoinsActive")) GiveDoubleCoins(profile);
    Read(json, "powerupLevels", profile.Upgrades().PowerupLevels);
}

// Age and registration date belong together: the age is the one held on that date. A stored pair
// is preferred, and the birth date is used only when HasAgeData finds none.
void ReadConsent(const JsonDict& json, DataConsentModel& consent) {
    Read(json, "consent", consent.Consent);
    Read(json, "registrationDate", consent.RegistrationDate);
    Read(json, "age", consent.Age);
    if (consent.HasAgeData()) return;

    // A birth date becomes the first birthday. With no day known it is the month's last, so nobody ages too soon.
    const int year = json.GetInt("birthYear");
    const int storedMonth = json.GetInt("birthMonth");
    // A month outside 1 to 12, such as 0 or 13, becomes December, the latest choice, for the same
    // reason as the last day of the month.
    const int month = storedMonth >= 1 && storedMonth <= 12 ? storedMonth : 12;
    // The first birthday must fall in a year before the current one, so that even the end of
    // December is in the past. If today is in 2024, a birth year of 2022 is accepted and 2023 is
    // not; the consent then stays without age data.
    if (year < 1 || year + 1 >= AppCore::Time().ClientToday().Year()) return;
    consent.Age = 1;
    // The month's length is that of the birthday's year, not of the birth year: a birth in
    // February 2011 gives age 1 on 29 February 2012.
    consent.RegistrationDate = DateTime(year + 1, month, DateTime::DaysInMonth(year + 1, month));
}

}  // namespace

// Also usable outside the import, as it needs only a profile and the loaded game data.
void GiveDoubleCoins(ProfileModel& profile) {
    const auto* doubler = GameDataManager::Instance().Products()->Modifiers.TryGet("doubleCoins");
    // Game data without this product leaves the profile as it was, with no error.
    if (!doubler) return;
    // The product can hold several modifiers, and each one is made permanent.
    for (const auto& modifier : (*doubler)->Modifiers) profile.Upgrades().SetPermanentModifier(*modifier);
}

// The readers set different fields even where they share a model, as ReadPlayer and ReadTopRun do.
// Consent, settings and the sync stamp are not in the state, so they keep their defaults here;
// FromFile adds them. GetDict's result is dereferenced directly, so this relies on getting an
// object for an absent section too.
ProfilePtr ProfileLegacyModelMigrator::FromState(const JsonDict& state) {
    const auto profile = std::make_shared<ProfileModel>();
    ReadPlayer(state, *profile);
    ReadWallet(state, profile->Wallet());
    ReadBoards(*state.GetDict("boardState"), profile->Boards());
    ReadCharacters(*state.GetDict("characterState"), profile->Characters());
    ReadMissions(*state.GetDict("missionState"), profile->Missions());
    ReadAchievements(*state.GetDict("achievementsState"), *profile);
    ReadTopRun(*state.GetDict("topRunState"), profile->TopRun());
    ReadSeasonHunt(*state.GetDict("seasonHuntState"), profile->SeasonHunt());
    ReadWordHunt(*state.GetDict("wordHuntState"), profile->WordHunt());
    ReadCharacterHunt(*state.GetDict("characterHuntState"), profile->CharacterHunt());
    ReadTutorial(*state.GetDict("tutorialState"), profile->Tutorial());
    ReadBadges(*state.GetDict("notificationsState"), profile->InGameNotifications());
    ReadRateApp(*state.GetDict("rateCorvaneVeldersState"), profile->RateApp());
    ReadAdPlacements(*state.GetDict("adPlacementState"), profile->AdPlacement());
    ReadRewardedPopups(*state.GetDict("rewardedPopupsState"), profile->RewardedPopups());
    ReadFreeContent(*state.GetDict("freeStuff"), profile->Shop());
    ReadUpgrades(*state.GetDict("upgradeState"), *profile);
    return profile;
}

ProfilePtr ProfileLegacyModelMigrator::FromFile(const JsonDict& file) {
    const JsonDictPtr state = file["Profile"].AsDict();
    // Without a "Profile" object the import goes on with a default profile, so the consent and the
    // settings around it are still taken over and the result is never null.
    const ProfilePtr profile = state ? FromState(*state) : std::make_shared<ProfileModel>();
    // Consent is outside the "Profile" object, which is why it is read from the file and not in
    // FromState.
    ReadConsent(*file.GetDict("DataConsent"), profile->DataConsent());
    Read(file, "Region;", profile->DataConsent().Region);  // The semicolon is part of the stored key.
    Read(file, "MusicEnabled", profile->Settings().MusicEnabled);
    Read(file, "SoundEffectsEnabled", profile->Settings().SoundEnabled);
    Read(file, "RemindersEnabled", profile->Settings().RemindersEnabled);
    Read(file, "TopRunFriendsVisible", profile->Settings().TopRunFriendsVisible);
    // Stored among the settings, but it is a record of what the player has seen, so it goes to
    // that model.
    Read(file, "NewFeaturedCityPopupShownForID", profile->UISeen().LastSeasonShownId);
    // Unlike Read, this assigns in every case, so a file without the member does not keep the
    // model's default but gets what GetString returns.
    profile->CloudSync().LastSync = file.GetString("SavedRemoteHash");
    return profile;
}

}  // namespace Quarn::Corvane
