/*
 * Answers the age and consent questions of the current profile and records what the player chose.
 * Queries and setters fetch the profile's consent model anew on each call, so nothing is cached
 * here. The age limits for consent and for social providers come from the game data, with the
 * constants below as fallback. The setters change the model first and then log an analytics event.
 */
#include "app/data_protection.h"

#include "analytics/analytics_manager.h"
#include "analytics/events/app_events.h"
#include "app/app_manager_access.h"
#include "app/app_managers.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "profile/models/data_consent_model.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {
namespace {

constexpr int DefaultDataConsentAge = 16;
constexpr int DefaultSocialProviderUsageAge = 13;

DataConsentModel& Model() { return CurrentProfile().DataConsent(); }

// The member pointer picks the group. Null means no game data, no age groups or no such group, and
// callers then use their default age. The pointer doesn't own the group, so don't keep it.
const MinimumAgeData* AgeGroup(std::shared_ptr<MinimumAgeData> AgeGroupsData::* group) {
    const GameDataManager& gameData = GameDataManager::Instance();
    const auto groups = gameData.HasDataObject() ? gameData.AgeGroups() : nullptr;
    return groups ? (*groups.*group).get() : nullptr;
}

}  // namespace

DataProtectionManager& AppManagers::DataProtection() { return AppManager<DataProtectionManager>(); }

bool DataProtectionManager::ShouldAskForDataConsent() const {
    const ConsentStatus consent = Model().Consent;
    // `Default` asks at any age, `NotAsked` only once a sufficient age is known.
    return consent == ConsentStatus::Default || (consent == ConsentStatus::NotAsked && IsOfLegalAgeForConsent());
}

bool DataProtectionManager::HasAgeData() const { return Model().HasAgeData(); }

bool DataProtectionManager::IsOfLegalAgeForConsent() const {
    const MinimumAgeData* group = AgeGroup(&AgeGroupsData::DataConsentAge);
    // Unknown age counts as too young. With the fallback of 16, age 15 fails and 16 passes.
    return Model().HasAgeData() && Model().GetAge() >= (group ? group->GetAge(Model().Region) : DefaultDataConsentAge);
}

bool DataProtectionManager::AreSocialProvidersAllowed() const {
    const MinimumAgeData* group = AgeGroup(&AgeGroupsData::SocialProviderUsageAge);
    // Takes the group's `DefaultAge` whatever the region, unlike the consent check.
    return Model().GetAge() >= (group ? group->DefaultAge : DefaultSocialProviderUsageAge);
}

bool DataProtectionManager::IsOfSafeAge() const { return Model().GetAge() >= SafeAgeOfConsentThreshold; }

void DataProtectionManager::SetUserAge(int age) {
    Model().SetAge(age);
    AppManagers::Analytics().LogEvent(AgeDefinedDataEvent().Configure(age));
}

void DataProtectionManager::SetConsent(ConsentStatus consentStatus) {
    using Tracking = ATTrackingManagerAuthorizationStatus;
    DataConsentModel& model = Model();
    // The tracking status goes first, because the listeners of the consent read both.
    const Tracking tracking = model.ATTAuthorizationStatus;
    if (consentStatus == ConsentStatus::Refused && tracking == Tracking::Authorized) {
        model.SetATTAuthorizationStatus(Tracking::Denied);
    } else if (consentStatus == ConsentStatus::Given &&
               (tracking == Tracking::Restricted || tracking == Tracking::Denied)) {
        model.SetATTAuthorizationStatus(Tracking::Authorized);
    }
    model.SetConsent(consentStatus);
    AppManagers::Analytics().LogEvent(DataConsentEvent().Configure(consentStatus));
}

}  // namespace Quarn::Corvane
