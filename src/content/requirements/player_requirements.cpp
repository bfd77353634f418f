/*
 * Builds the rules about the player, the device, the app and the current city, and defines When
 * and HoursSince, which the other areas use too. AboutPlayer turns a requirement into a rule that
 * reads the live state each time it is validated. Where the text in the game data cannot be
 * compared directly, as with versions and tracking permission, a helper first rewrites a copy of
 * the data as a number and then hands it to Comparing.
 */
#include <algorithm>
#include <ranges>

#include "app/app_core.h"
#include "app/app_managers.h"
#include "app/data_protection.h"
#include "content/bastion_helper.h"
#include "content/data/game_data.h"
#include "content/data/general_data.h"
#include "content/requirements/rules.h"
#include "engine/core/services.h"
#include "engine/text/parsing.h"
#include "foundation/math/random.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "online/social/social_integration.h"
#include "platform/platform.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane::RequirementRules {
namespace {

// A type of its own, because services are looked up by type: the chance rules ask for this
// generator and not for a plain QuarnRandom.
struct ChanceRandom : QuarnRandom {};

double HoursSinceAccountCreation() { return HoursSince(CurrentProfile().Identity().CreationDate); }

// The period is compared as hours and its last moment counts as past: with a period of 24, an
// account 23.9 hours old gives false and one of 24.0 hours gives true.
bool IsPastGracePeriod() {
    return HoursSinceAccountCreation() >= GameDataManager::Instance().General()->InterstitialGracePeriod;
}

/// "1.2.3" is 1002003, and a text without three parts 0. Nothing when a part is no number.
std::optional<int> VersionToInt(std::string_view version) {
    if (std::ranges::count(version, '.') != 2) return 0;
    int number = 0;
    for (const auto part : std::views::split(version, '.')) {
        const std::optional<int> value = TryParseNumber<int>({part.begin(), part.end()});
        if (!value) return std::nullopt;
        // Each part shifts the earlier ones by three digits, so versions keep their order only
        // while the later parts stay below 1000: "1.0.1000" and "1.1.0" both give 1001000. The sum
        // is made in 64 bits and clamped, as "3000.0.0" would reach 3000000000 and becomes
        // 2147483647.
        number = static_cast<int>(std::clamp<int64_t>(int64_t{number} * 1000 + *value, INT32_MIN, INT32_MAX));
    }
    return number;
}

// Takes the data by value because it replaces the version text with its number, while the caller's
// data must stay as it was.
Rule PreviousGameVersion(RequirementData data) {
    const std::optional<int> target = VersionToInt(data.Value);
    data.Value = target ? std::to_string(*target) : "";
    return Comparing<RequirementWithOperatorIntInstance>(data, [] {
        const IdentityModel& identity = CurrentProfile().Identity();
        // A profile without a previous version is compared by its current one. If the chosen
        // version cannot be parsed, there is no value and the rule fails.
        return VersionToInt(identity.PreviousGameVersion.empty() ? identity.GameVersion : identity.PreviousGameVersion);
    });
}

/// The game data spells a status as the phone does.
Rule TrackingPermission(RequirementData data) {
    using Status = ATTrackingManagerAuthorizationStatus;
    // Stays the target when the text matches no status.
    Status target = Status::NotDetermined;
    for (const Status status : EnumValues<Status>()) {
        // NotSupported is the one name spelled without "Status" in the middle.
        const char* infix = status == Status::NotSupported ? "" : "Status";
        if (data.Value == fmt::format("ATTrackingManagerAuthorization{}{}", infix, status)) target = status;
    }
    // The device's stored status is read as an integer, so the target has to become the number of
    // its enum value.
    data.Value = std::to_string(static_cast<int>(target));
    return Comparing<RequirementWithOperatorIntInstance>(
        data, [] { return Platform::Current().KeyValues().GetInt("ATTShownPrompt"); });
}

Rule RandomChance(RequirementData data) {
    // The operation in the game data is overruled, so it has no effect on a chance. The number is
    // drawn inside the read, so each validation draws again and the same rule can pass once and
    // fail the next time.
    data.Operation = RequirementOperation::Lower;
    return Comparing<RequirementWithOperatorDoubleInstance>(data, [] { return Service<ChanceRandom>().Value(); });
}

// While there is no manifest, the app counts as not deprecated.
bool IsAppDeprecated() {
    const auto& manifest = BastionHelperAsync::Instance().Manifest();
    return manifest && manifest->Lifecycle == ManifestLifecycle::deprecated;
}

}  // namespace

// Wraps a condition as a rule that calls it at each validation and keeps no result. The rule owns
// the condition, so a lambda passed here should capture by value whatever must last as long as the
// rule.
Rule When(std::function<bool()> condition) {
    struct Instance final : AbstractRequirementInstance {
        bool Validate() const override { return condition(); }

        std::function<bool()> condition;
    };
    const auto instance = std::make_shared<Instance>();
    instance->condition = std::move(condition);
    return instance;
}

double HoursSince(DateTime time) {
    // Subtraction ignores a time's kind, and the client's clock is local.
    if (time.Kind() == DateTimeKind::Utc) time = time.ToLocalTime();
    return (AppCore::Time().ClientTime() - time).TotalHours();
}

// Null means that the type belongs to another area, so a new type needs a case in one of the
// areas, or the factory falls back to a rule that always passes.
Rule AboutPlayer(const RequirementData& data) {
    using Type = RequirementType;
    switch (data.Type) {
        case Type::IsPayee:
            return When([] { return CurrentProfile().IsPayee(); });
        case Type::IsNonPayee:
            return When([] { return CurrentProfile().Stats().TotalIAPs == 0; });
        case Type::InPeriodOfGrace:
            return When(IsPastGracePeriod);
        case Type::DefaultInterstitialRules:
            return When([] { return IsPastGracePeriod() && !CurrentProfile().IsPayee(); });
        case Type::AccountCreationTime:
            return ComparingHours(data, HoursSinceAccountCreation);
        case Type::RunCounts:
            return Comparing<RequirementIntArrayInstance>(data, [] { return CurrentProfile().Stats().TotalRuns; });
        case Type::NumSessions:
            return Comparing<RequirementIntArrayInstance>(data, [] { return CurrentProfile().Stats().NumSessions; });
        case Type::PreviousGameVersion:
            return PreviousGameVersion(data);
        case Type::UsesDefaultMusic:
            return When([] { return !CurrentProfile().Settings().SelectedMusic; });
        case Type::RandomChance:
            return RandomChance(data);

        // The platform is fixed in the code: iOS rules always fail and Android rules always pass.
        case Type::PlatformIOS:
            return When([] { return false; });
        case Type::PlatformAndroid:
            return When([] { return true; });
        case Type::AppDeprecated:
            return When(IsAppDeprecated);
        case Type::ATTPermission:
            return TrackingPermission(data);
        case Type::Region:
            return Comparing<RequirementStringArrayInstance>(data,
                                                             [] { return CurrentProfile().DataConsent().Region; });
        case Type::Coppa:
            return When([] { return !AppManagers::DataProtection().IsOfSafeAge(); });
        case Type::NonCoppa:
            return When([] { return AppManagers::DataProtection().IsOfSafeAge(); });

        case Type::City: {
            // "default" stands for whichever city is featured, or else the built-in one, at the time of asking: the
            // featured city can change after the requirement was made.
            const auto cities = SplitAndTrim(data.Value, ',');
            // Worked out once, as the list in the data does not change with the featured city.
            const bool namesDefault = std::ranges::find(cities, std::string_view("default")) != cities.end();
            return Comparing<RequirementStringArrayInstance>(data, [namesDefault] {
                const ThemeSystem& themes = ThemeSystem::Instance();
                // With the list "default,tokyo" and the player in the featured city, the value
                // compared is "default", which is in the list whatever that city is called.
                // Elsewhere the city's own name is compared, so "tokyo" still matches when it is
                // not featured.
                const bool inDefault = namesDefault && themes.IsInCity(ThemeSystem::GetFeaturedOrBuiltInCityID());
                return inDefault ? std::string("default") : themes.CurrentCity();
            });
        }
        case Type::HasNotTravelled:
            return When([] { return !ThemeSystem::Instance().HasTravelled(); });

        case Type::HasInternet:
            return When([] { return AppCore::Network().IsAvailable(); });
        case Type::HasSocialProviders:
            return When([] { return !AppManagers::Auth().SocialIntegration().GetAllowedProviders().empty(); });
        case Type::FacebookAllowed:
            return When(
                [] { return AppManagers::Auth().SocialIntegration().IsProviderAllowed(AuthProvider::Facebook); });
        case Type::NoFacebookConnection:
            return When([] { return !AppManagers::Auth().IsConnectedToProvider(AuthProvider::Facebook); });
        case Type::NoSocialConnection:
            return When([] { return !AppManagers::Auth().IsConnectedToAnyProvider(); });
        case Type::SocialRewardsAllowed:
            return When([] { return CurrentProfile().AllowsSocialRewards(); });
        default:
            return nullptr;
    }
}

}  // namespace Quarn::Corvane::RequirementRules
