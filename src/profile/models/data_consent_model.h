#pragma once

#include <string>

#include "profile/model_base.h"

namespace Quarn::Corvane {

QUARN_ENUM(ConsentStatus, Default = 0, NotAsked = 1, Given = 2, Refused = 3);
QUARN_ENUM(ATTrackingManagerAuthorizationStatus, NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3,
           NotSupported = 99999);

/// The player's declared age and consent. The rules on them are `DataProtectionManager`'s.
class DataConsentModel : public ModelBase {
    QUARN_RECORD(DataConsentModel, ModelBase)

    /// The age gate's last step, which stands for that age and over.
    static constexpr int HighestAge = 65;

    std::string_view Identifier() const override { return "dataConsent"; }
    std::string_view FileName() const override { return "data_consent.json"; }

    void SetAge(int value);
    /// The declared age plus the whole years since it was declared.
    int GetAge() const;
    bool HasAgeData() const { return Age != 0; }

    void SetConsent(ConsentStatus status);
    /// False also while the platform forbids tracking.
    bool IsConsentGiven() const;
    void SetATTAuthorizationStatus(ATTrackingManagerAuthorizationStatus status);

    Event<> OnConsentStatusChanged;

    int Age = 0;
    DateTime RegistrationDate;  ///< The local day on which the age was declared.
    ConsentStatus Consent = ConsentStatus::Default;
    ATTrackingManagerAuthorizationStatus ATTAuthorizationStatus = ATTrackingManagerAuthorizationStatus::NotDetermined;
    std::string Region;  ///< The device's, such as "de".
};

}  // namespace Quarn::Corvane
