/*
 * Declares the plain data records for general settings, age limits, popups and in-game tooltips.
 * They are filled from serialized data and then queried through a few const lookups. Nested
 * records are held by shared_ptr, so a lookup can hand out an entry that stays alive independently
 * of its list. The in-class initializers are the values a newly constructed record has before data
 * is applied.
 */
#pragma once

#include "content/data/requirements.h"
#include "content/data/reward_data.h"
#include "engine/core/ordered_map.h"
#include "ui/framework/tooltips/tooltip_types.h"

namespace Quarn::Corvane {

struct MusicEntry : Record {
    QUARN_RECORD(MusicEntry, Record)

    std::string Key;
    std::string Name;
    bool Active = false;
};

struct GeneralData : Record {
    QUARN_RECORD(GeneralData, Record)

    static constexpr int DailyVideoGroupDisabled = 0;
    // The group constants are plain ints, not an enum, so the type system does not stop a group
    // field from holding a number outside these lists.
    static constexpr int DailyVideoGroupEnabledNormalButton = 1;
    static constexpr int DailyVideoGroupEnabledGoldButton = 2;
    static constexpr int GizmoidGroupDefault = 0;
    static constexpr int GizmoidGroupOffers = 1;
    static constexpr int GizmoidGroupStore = 2;
    // None is 3 and Default is 0 here, so a zero test on GizmoidPopupGroup does not mean that no
    // group is chosen.
    static constexpr int GizmoidGroupNone = 3;
    static constexpr int GizmoidGroupMiniStoreKeysFirst = 4;

    std::vector<std::shared_ptr<RewardItemData>> NewProfileRewards;
    int GizmoidPopupGroup = GizmoidGroupDefault;
    bool TrackScreenShownEvent = false;
    bool EnableInterstitialSegmentsInClient = true;
    int DailyVideoPopupGroup = DailyVideoGroupDisabled;
    float DailyVideoPopupTimerThreshold = 2.0f;
    int InterstitialGracePeriod = 24;  ///< Hours.
    bool ForceTutorialHoverboardInteraction = false;
    bool EnableNotEnoughKeysAds = true;
    bool PromoCodesEnabledIOS = true;
    std::vector<std::shared_ptr<MusicEntry>> AvailableMusic;
    std::string AvailableMusicRelease;
    bool TrackAssetLoadingEvents = false;

    /// Empty for an unknown key.
    std::string GetMusicName(std::string_view key) const;
};

struct MinimumAgeData : Record {
    QUARN_RECORD(MinimumAgeData, Record)

    int DefaultAge = 0;
    OrderedMap<std::string, int> CustomAgeEntries;  ///< By country or region code.

    // Gives the custom entry for the key, or DefaultAge when there is none, so an unknown or empty
    // country still gets an age.
    int GetAge(std::string_view key) const;
};

struct AgeGroupsData : Record {
    QUARN_RECORD(AgeGroupsData, Record)

    std::shared_ptr<MinimumAgeData> DataConsentAge;
    std::shared_ptr<MinimumAgeData> SocialProviderUsageAge;

    // DataConsentAge must be set before this call, because it is dereferenced directly; its
    // description marks it as required.
    int GetDataConsentAge(std::string_view country) const { return DataConsentAge->GetAge(country); }
};

// The data refers to these by name, while the explicit numbers keep a value stable when
// enumerators are reordered or inserted.
QUARN_ENUM(PopupType, None = 0, DeferredPayment = 1, RateUs = 2, BuyTrialItems = 3, MailBox = 4, FTUE_CloudSave = 5,
           FTUE_Connect = 6, AppUpdate = 7, SeasonOver = 8, SeasonStarted = 9, Promotions = 10,
           Rewarded_OfflineEarnings = 11, Rewarded_TimedRiches = 12, Rewarded_SurpriseGift = 13, Rewarded_TryItem = 14,
           External_Request_GenericChallenge = 15, External_Request_SeasonHunt = 16, External_Request_Calendar = 17,
           ChallengeStarted = 18, XPromo_Vex = 19, Calendar = 20);

struct PopupEntry : Record {
    QUARN_RECORD(PopupEntry, Record)

    PopupType Type = {};
    std::string ViewConfig;
    bool RuntimeGroup = false;
    int PopupIntervalMinutes = 0;
    int SessionCap = 0;
    int DailyCap = 0;
    int TotalCap = 0;
    // Stays null when no requirements are set, so check it before use.
    std::shared_ptr<RequirementsCollection> Requirements;
};

struct PopupData : Record {
    QUARN_RECORD(PopupData, Record)

    int PopupIntervalSeconds = 0;
    int MaxPopupsPerTime = 0;
    // The order of these lists matters to GetForType: an entry here hides one of the same type in
    // the two lists below.
    std::vector<std::shared_ptr<PopupEntry>> PreInterstitialPopups;
    std::vector<std::shared_ptr<PopupEntry>> PostInterstitialPopups;
    std::vector<std::shared_ptr<PopupEntry>> EndRunPopups;

    /// Searches the three lists in order.
    std::shared_ptr<PopupEntry> GetForType(PopupType type) const;
};

struct TooltipEntry : Record {
    QUARN_RECORD(TooltipEntry, Record)

    std::string Id;
    int Cooldown = 0;  ///< Hours.
    TooltipIdentifier Identifier = {};
    TooltipLocation Location = {};
    TooltipArrowAnchor Anchor = {};
    std::string Locale;
    std::shared_ptr<RequirementsCollection> Requirements;
};

// Groups the tooltips of one context with a session limit for the group.
// UserIngameCommunicationData finds it by map key, and nothing here ties that key to Id.
struct TooltipContext : Record {
    QUARN_RECORD(TooltipContext, Record)

    std::string Id;
    int MaxTooltipsPerSession = 0;
    std::vector<std::shared_ptr<TooltipEntry>> Entries;
};

struct UserIngameCommunicationData : Record {
    QUARN_RECORD(UserIngameCommunicationData, Record)

    OrderedMap<std::string, std::shared_ptr<TooltipContext>> Tooltips;  ///< By screen name.
};

}  // namespace Quarn::Corvane
