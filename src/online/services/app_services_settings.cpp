#include "online/services/app_services_settings.h"

#include <array>
#include <utility>

#include "engine/reflection/describe.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AppServiceSettings) {
    QUARN_FIELD(Mock);
    QUARN_FIELD(EnforceStatusCode);
    QUARN_FIELD(DelayInMS);
    QUARN_FIELD(DefaultStatusCode);
}

QUARN_DESCRIBE(AppServicesSettings) {
    type.Attribute(SettingsAttribute("app_services_settings"));
    type.Attribute(SettingsPresentationAttribute("Corvane/App Services", "How the stand-ins of the services answer"));
    QUARN_FIELD(MailBox);
    QUARN_FIELD(Profile);
    QUARN_FIELD(PromoCodes);
    QUARN_FIELD(TopRun);
    QUARN_FIELD(Friends);
    QUARN_FIELD(Challenges);
}

std::shared_ptr<AppServiceSettings> AppServicesSettings::Get(std::string_view key) const {
    using Member = std::shared_ptr<AppServiceSettings> AppServicesSettings::*;
    // A key has to match the service's id exactly: `ChallengesService` passes "challenge", not
    // "challenges". "game_data" has no row, so a lookup for it ends in null.
    static constexpr std::array<std::pair<std::string_view, Member>, 6> ById{{
        {"mailbox", &AppServicesSettings::MailBox},
        {"profile", &AppServicesSettings::Profile},
        {"promo_codes", &AppServicesSettings::PromoCodes},
        {"top_run", &AppServicesSettings::TopRun},
        {"friends", &AppServicesSettings::Friends},
        {"challenge", &AppServicesSettings::Challenges},
    }};
    for (const auto& [id, member] : ById) {
        // The caller shares the record's own object, so a later change to it shows through a
        // pointer already handed out.
        if (id == key) return this->*member;
    }
    return nullptr;
}

}  // namespace Quarn::Corvane
