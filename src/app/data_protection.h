#pragma once

#include <cstdint>

namespace Quarn::Corvane {

enum class ConsentStatus : int32_t;

/// The rules on the player's age and consent. They read the current profile.
class DataProtectionManager {
public:
    static constexpr int SafeAgeOfConsentThreshold = 16;

    virtual ~DataProtectionManager() = default;

    virtual bool ShouldAskForDataConsent() const;
    virtual bool HasAgeData() const;
    /// By the minimum age of the player's region.
    virtual bool IsOfLegalAgeForConsent() const;
    virtual bool AreSocialProvidersAllowed() const;
    /// Below this age the game behaves in its child-safe way.
    bool IsOfSafeAge() const;

    void SetUserAge(int age);
    void SetConsent(ConsentStatus consentStatus);
};

}  // namespace Quarn::Corvane
