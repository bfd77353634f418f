/*
 * Gathers what the ad system needs before it starts and decides whether the game's own rules
 * withhold an ad. User data is built from a described set of values, checked as a whole and
 * printed for the logs. Capping rules are kept by placement and by kind of ad, and a single rule
 * that caps is enough. The active configuration comes from a fixed resource path and may be
 * absent.
 */
#include "ads/ad_configuration.h"

#include <fmt/ranges.h>

#include "ads/ad_user_data.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"
#include "foundation/diagnostics/logging.h"

namespace Quarn::Corvane {
namespace {

constexpr int MaximumAge = 200;

std::string RandomUserId() {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id(8, ' ');
    for (char& letter : id) letter = alphabet[Random::Range(0, static_cast<int>(alphabet.size()))];
    return id;
}

}  // namespace

// Works on a copy, so the client's own parameters stay as they were. Consent is written last and
// so replaces a value that the client put under the same key.
AdUserData::Parameters AdUserData::AllCustomParameters() const {
    Parameters parameters = ClientCustomParameters;
    parameters[CustomParamKeyConsent] = ConsentGiven() ? "true" : "false";
    return parameters;
}

bool AdUserData::Validate(const Log& logger) const {
    bool isValid = true;
    // Notes a fault and goes on, so that one pass logs all of them: Level -1 with Age 250 gives
    // two errors and a false result.
    const auto check = [&](bool holds, std::string_view fault) {
        if (!holds) logger.Error(fault);
        isValid &= holds;
    };
    check(!UserId.empty(), "UserId cannot be empty or null");
    check(Level >= 0, "Level cannot be less than 0");
    check(Age >= 0 && Age <= MaximumAge, "Age must be between 0 and 200");
    check(NumberOfIAPs >= 0, "NumberOfIAPs cannot be less than 0");
    return isValid;
}

std::string AdUserData::ToString() const {
    std::vector<std::string> parameters;
    for (const auto& [key, value] : AllCustomParameters()) parameters.push_back(fmt::format("{0} : {1}", key, value));
    return fmt::format(
        "[ Ad User Id (Profile Id): {0}, Level: {1}, ConsentGiven: {2}, Age: {3}, NumberofIAPS: {4}, "
        "UserCreationDate: {5}, CustomParameters: [{6}] ]",
        UserId, Level, ConsentGiven() ? "True" : "False", Age, NumberOfIAPs, UserCreationDate.ToString(),
        fmt::join(parameters, ","));
}

QUARN_DESCRIBE_VALUE(UserDataSet) {
    QUARN_FIELD(Name, Required);
    QUARN_FIELD(Level);
    QUARN_FIELD(Age);
    QUARN_FIELD(Consent);
    QUARN_FIELD(NumberOfIAPs);
    QUARN_FIELD(CustomProperties);
}

// Builds the data on the first call and keeps it while its UserId is set. The random id and the
// creation time therefore stay the same between calls, and later changes to Level or the other
// fields don't reach the kept copy.
const AdUserData& UserDataSet::Data() {
    if (_data.UserId.empty())
        _data = {RandomUserId(), Level, Age, NumberOfIAPs, Consent, DateTime::Now(), CustomProperties};
    return _data;
}

QUARN_DESCRIBE(ClientCappingConditional) {}

QUARN_DESCRIBE_VALUE(PlacementConditionalEntry) {
    QUARN_FIELD(PlacementName, Required);
    QUARN_FIELD(Conditional, Required);
}

QUARN_DESCRIBE(ClientCappingConditionalList) {
    QUARN_FIELD(_placementConditionals);
    QUARN_FIELD(_rewardedAdConditionals);
    QUARN_FIELD(_interstitialConditionals);
}

// Null both for a placement without an entry and for an entry whose reference is empty.
ClientCappingConditional* ClientCappingConditionalList::ConditionalForPlacement(std::string_view placement) const {
    const auto found = std::ranges::find(_placementConditionals, placement, &PlacementConditionalEntry::PlacementName);
    return found == _placementConditionals.end() ? nullptr : found->Conditional.Get();
}

const ClientCappingConditionalList::Conditionals& ClientCappingConditionalList::ConditionalsOf(AdUnit unit) const {
    return unit == AdUnit::RewardedAd ? _rewardedAdConditionals : _interstitialConditionals;
}

bool ClientCappingConditionalList::ContainsEntryForAdUnit(AdUnit unit, std::string_view conditionalTypeName) const {
    return std::ranges::any_of(ConditionalsOf(unit),
                               [&](const auto& rule) { return rule->GetType().FullName() == conditionalTypeName; });
}

// The placement's rule counts whatever the kind of ad is. The rules of the kind are asked only if
// that one doesn't cap, and a null rule caps nothing.
bool ClientCappingConditionalList::IsPlacementCapped(AdUnit adUnit, std::string_view placementName) const {
    const auto caps = [](ClientCappingConditional* rule) { return rule && rule->IsPlacementCapped(); };
    return caps(ConditionalForPlacement(placementName)) || std::ranges::any_of(ConditionalsOf(adUnit), caps);
}

QUARN_DESCRIBE(AdConfiguration) {
    QUARN_FIELD(_clientCappingConditionalList);
    QUARN_FIELD(_maxAdRequestRetries);
}

AdConfiguration* AdConfiguration::ActiveConfiguration() {
    return Resources::TryLoad<AdConfiguration>(AdConfigurationResourcesPath);
}

}  // namespace Quarn::Corvane
