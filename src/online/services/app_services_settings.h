#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/reflection/reflected.h"

namespace Quarn::Corvane {

/// How the stand-ins of one service of the game server answer.
struct AppServiceSettings : Record {
    QUARN_RECORD(AppServiceSettings, Record)

    /// Says that the service is to be answered by a stand-in; the game decides that by its launch options.
    bool Mock = false;
    /// Every answer then has `DefaultStatusCode`, whatever it would have been.
    bool EnforceStatusCode = false;
    int DelayInMS = 0;  ///< Before every answer; 0 or less for none.
    int DefaultStatusCode = 200;
};

/// The stand-ins' settings of each service, by the service's id. Read anew for every answer.
struct AppServicesSettings : Record {
    QUARN_RECORD(AppServicesSettings, Record)

    /// Null for an id that no service has.
    std::shared_ptr<AppServiceSettings> Get(std::string_view key) const;

    std::shared_ptr<AppServiceSettings> MailBox = std::make_shared<AppServiceSettings>();
    std::shared_ptr<AppServiceSettings> Profile = std::make_shared<AppServiceSettings>();
    std::shared_ptr<AppServiceSettings> PromoCodes = std::make_shared<AppServiceSettings>();
    std::shared_ptr<AppServiceSettings> TopRun = std::make_shared<AppServiceSettings>();
    std::shared_ptr<AppServiceSettings> Friends = std::make_shared<AppServiceSettings>();
    std::shared_ptr<AppServiceSettings> Challenges = std::make_shared<AppServiceSettings>();
};

}  // namespace Quarn::Corvane
