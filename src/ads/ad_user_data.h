#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"
#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

class Log;

/// Who the player is for the ad networks.
struct AdUserData {
    using Parameters = OrderedMap<std::string, std::string>;
    static constexpr int MinimumConsentingAge = 13;
    static constexpr const char* CustomParamKeyConsent = "consentGiven";

    bool ConsentGiven() const { return Age >= MinimumConsentingAge && ExplicitConsent; }
    bool IsPaying() const { return NumberOfIAPs > 0; }
    int64_t UserCreationDateUnixTimestamp() const { return UserCreationDate.ToUniversalTime().ToUnixSeconds(); }
    /// The client's, and the consent.
    Parameters AllCustomParameters() const;
    /// Logs every fault.
    bool Validate(const Log& logger) const;
    std::string ToString() const;

    std::string UserId;
    int Level = 0;
    int Age = 0;
    int NumberOfIAPs = 0;
    bool ExplicitConsent = false;
    DateTime UserCreationDate;
    Parameters ClientCustomParameters;
    /// Picks the children's network account whatever the age.
    bool ForceCOPPAOnlyConfiguration = false;
};

/// A named, made-up player for trying out a network's rules.
struct UserDataSet {
    QUARN_VALUE(UserDataSet)

    /// Made on first use, with a random id.
    const AdUserData& Data();

    std::string Name;
    int Level = 0;
    int Age = 1;
    bool Consent = false;
    int NumberOfIAPs = 0;
    AdUserData::Parameters CustomProperties;

private:
    AdUserData _data;
};

/// The reward that the network grants for a watched ad.
struct Placement {
    std::string ToString() const { return PlacementName + " : " + RewardName + " : " + std::to_string(RewardAmount); }

    std::string PlacementName;
    std::string RewardName;
    int RewardAmount = 0;
};

}  // namespace Quarn::Corvane
