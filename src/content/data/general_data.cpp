/*
 * Ties the records for general settings, age limits, popups and tooltips to their serialized
 * names, and implements the lookups that read them. Each QUARN_DESCRIBE block pairs a member with
 * the key it has in the data and adds constraints such as required or minimum value. The member
 * name and the key are separate, so a member can be renamed freely, while a changed key no longer
 * matches existing data. The lookups are const and work on the filled records, so they give useful
 * answers once the data has been loaded.
 */
#include "content/data/general_data.h"

#include "content/data/describing.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(MusicEntry) {
    QUARN_FIELD(Key, SerializedAs("key"), IgnoreIfDefault());
    QUARN_FIELD(Name, SerializedAs("name"));
    QUARN_FIELD(Active, SerializedAs("active"));
}

QUARN_DESCRIBE(GeneralData) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(NewProfileRewards, SerializedAs("newProfileRewards"), RequiredAttribute());
    QUARN_FIELD(GizmoidPopupGroup, SerializedAs("gizmoidPopupGroup"));
    QUARN_FIELD(TrackScreenShownEvent, SerializedAs("trackScreenShownEvent"));
    QUARN_FIELD(EnableInterstitialSegmentsInClient, SerializedAs("enableInterstitialSegmentsInClient"));
    QUARN_FIELD(DailyVideoPopupGroup, SerializedAs("dailyVideoPopupGroup"));
    QUARN_FIELD(DailyVideoPopupTimerThreshold, SerializedAs("dailyVideoPopupTimerThreshold"));
    QUARN_FIELD(InterstitialGracePeriod, SerializedAs("interstitialGracePeriod"));
    QUARN_FIELD(ForceTutorialHoverboardInteraction, SerializedAs("forceTutorialHoverboardInteraction"));
    QUARN_FIELD(EnableNotEnoughKeysAds, SerializedAs("enableNotEnoughKeysAds"));
    QUARN_FIELD(PromoCodesEnabledIOS, SerializedAs("promoCodesEnabledIOS"));
    QUARN_FIELD(AvailableMusic, SerializedAs("availableMusic"));
    QUARN_FIELD(AvailableMusicRelease, SerializedAs("availableMusicRelease"));
    QUARN_FIELD(TrackAssetLoadingEvents, SerializedAs("trackAssetLoadingEvents"));
}

QUARN_DESCRIBE(MinimumAgeData) {
    // The struct initializes DefaultAge to 0, which is below the minimum of 1 declared here, so a
    // valid age has to come from the data.
    QUARN_FIELD(DefaultAge, SerializedAs("default"), RequiredAttribute(), MinimumValueAttribute(1));
    QUARN_FIELD(CustomAgeEntries, SerializedAs("custom"), MinimumValueAttribute(1));
}

QUARN_DESCRIBE(AgeGroupsData) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(DataConsentAge, SerializedAs("dataConsent"), RequiredAttribute());
    QUARN_FIELD(SocialProviderUsageAge, SerializedAs("socialProviderUsage"), RequiredAttribute());
}

QUARN_DESCRIBE(PopupEntry) {
    // EnumAsString puts the enumerator as text in the data, so renaming a PopupType enumerator
    // also changes the data format.
    QUARN_FIELD(Type, SerializedAs("type"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(ViewConfig, SerializedAs("viewConfig"));
    QUARN_FIELD(RuntimeGroup, SerializedAs("runtimeGroup"));
    QUARN_FIELD(PopupIntervalMinutes, SerializedAs("popupIntervalMinutes"));
    QUARN_FIELD(SessionCap, SerializedAs("sessionCap"));
    QUARN_FIELD(DailyCap, SerializedAs("dailyCap"));
    QUARN_FIELD(TotalCap, SerializedAs("totalCap"));
    QUARN_FIELD(Requirements, SerializedAs("requirements"));
}

QUARN_DESCRIBE(PopupData) {
    type.Attribute(ValidatableDataAttribute());
    QUARN_FIELD(PopupIntervalSeconds, SerializedAs("popupIntervalSeconds"), RequiredAttribute());
    QUARN_FIELD(MaxPopupsPerTime, SerializedAs("maxPopupsPerTime"), RequiredAttribute());
    QUARN_FIELD(PreInterstitialPopups, SerializedAs("preInterstitialPopups"));
    QUARN_FIELD(PostInterstitialPopups, SerializedAs("postInterstitialPopups"));
    QUARN_FIELD(EndRunPopups, SerializedAs("endRunPopups"));
}

QUARN_DESCRIBE(TooltipEntry) {
    // Id, Identifier, Location and Anchor must be given; Cooldown, Locale and Requirements carry
    // no required mark and may keep their initial values.
    QUARN_FIELD(Id, SerializedAs("id"), RequiredAttribute());
    QUARN_FIELD(Cooldown, SerializedAs("cooldown"));
    QUARN_FIELD(Identifier, SerializedAs("identifier"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(Location, SerializedAs("location"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(Anchor, SerializedAs("anchor"), RequiredAttribute(), EnumAsString());
    QUARN_FIELD(Locale, SerializedAs("locale"));
    QUARN_FIELD(Requirements, SerializedAs("requirements"));
}

QUARN_DESCRIBE(TooltipContext) {
    QUARN_FIELD(Id, SerializedAs("id"));
    QUARN_FIELD(MaxTooltipsPerSession, SerializedAs("maxTooltipsPerSession"));
    QUARN_FIELD(Entries, SerializedAs("entries"));
}

QUARN_DESCRIBE(UserIngameCommunicationData) { QUARN_FIELD(Tooltips, SerializedAs("tooltips"), RequiredAttribute()); }

std::string GeneralData::GetMusicName(std::string_view key) const {
    // Active is not looked at, so an inactive track still yields its name.
    const auto music = FindRecord(AvailableMusic, &MusicEntry::Key, key);
    return music ? music->Name : "";
}

int MinimumAgeData::GetAge(std::string_view key) const {
    // The pointer tells a missing entry from a stored value. With DefaultAge 13 and a custom entry
    // "AA" of 16, GetAge("AA") gives 16 and GetAge("BB") gives 13.
    const int* custom = CustomAgeEntries.TryGet(key);
    return custom ? *custom : DefaultAge;
}

std::shared_ptr<PopupEntry> PopupData::GetForType(PopupType type) const {
    // The braces hold pointers, so the vectors are not copied. A type present in both
    // PreInterstitialPopups and EndRunPopups yields the PreInterstitialPopups entry, and the
    // result does not tell which list it came from.
    for (const auto* entries : {&PreInterstitialPopups, &PostInterstitialPopups, &EndRunPopups}) {
        if (auto entry = FindRecord(*entries, &PopupEntry::Type, type)) return entry;
    }
    return nullptr;
}

}  // namespace Quarn::Corvane
