#pragma once

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

// The inside of the stand-in game server.

namespace Quarn::ServerRoutes {

using Json = nlohmann::json;

/// One request. What a route changes in `state` is kept unless it throws.
struct Call {
    Json& state;
    const Json& body;
    std::string argument;  ///< The path segment in the place of the route's "*".
    std::string userId;    ///< Empty on a route that takes no bearer.
    bool rivals = false;   ///< Groups get made-up players besides the real ones.

    Json& User() const;
};

/// Thrown by a route, to answer with an error.
struct Refusal {
    int status;
    std::string reason;
};

struct Route {
    std::string_view method;
    std::string_view path;
    Json (*answer)(Call& call);
    bool needsBearer = true;
};

/// A universal time as the game reads it from JSON.
std::string TimeText(DateTime time);
inline std::string Now() { return TimeText(DateTime::UtcNow()); }

/// Sign-in, profile, mail, promo codes, friends and metrics.
std::span<const Route> AccountRoutes();
/// The weekly tournament and the challenge groups.
std::span<const Route> CompetitionRoutes();
/// The user whose identity token that is. Refuses one that is unknown or has expired.
std::string Authenticate(Json& state, const std::string& identityToken);

}  // namespace Quarn::ServerRoutes
