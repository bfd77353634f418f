#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "platform/standins/game_server_routes.h"

// A user has one entry for the tournament and one for each challenge. An entry names its group: everyone who joined
// the same competition in the same week or day, in universal time.

namespace Quarn::ServerRoutes {
namespace {

constexpr int64_t SecondsPerDay = 24 * 60 * 60;
constexpr int64_t SecondsPerWeek = 7 * SecondsPerDay;
/// The first Monday after the unix epoch.
constexpr int64_t FirstMonday = 4 * SecondsPerDay;

/// A bracket is entered with the bound of the one below it. With no rivals to outrank, scores alone must decide.
const Json& Brackets() {
    static const Json brackets = {
        {"bounds",
         {{"none", 10'000},
          {"bronze", 40'000},
          {"silver", 120'000},
          {"gold", 350'000},
          {"diamond", 1'000'000},
          {"champion", INT32_MAX}}},
        {"matchmaking", {{"bracketMaxUsers", {{"champion", 1}, {"diamond", 5}}}}},
    };
    return brackets;
}

int64_t StartOfCurrent(int64_t period) {
    const int64_t now = DateTime::UtcNow().ToUnixSeconds();
    return now - (now - FirstMonday) % period;
}

bool IsCurrent(const Json& entry, int64_t period) {
    return entry.is_object() && entry.at("start") >= StartOfCurrent(period);
}

std::string TimeOf(int64_t unixSeconds) { return TimeText(DateTime::FromUnixSeconds(unixSeconds)); }

/// The group of the caller's entry at that place, with `describe` adding to each player what only this kind has.
template <class Describe>
Json GroupAt(const Call& call, const Json::json_pointer& place, int64_t period, Describe describe) {
    const Json& own = call.User().at(place);
    Json players = Json::array();
    for (const auto& [userId, user] : call.state["users"].items()) {
        if (!user.contains(place)) continue;
        const Json& entry = user.at(place);
        if (entry.at("start") != own.at("start") || entry.value("pool", Json()) != own.at("pool")) continue;
        Json player = {{"uid", userId},
                       {"socialIds", entry.value("socialIds", Json::array())},
                       {"metadata", entry.value("metadata", Json::array())}};
        describe(player, entry);
        players.push_back(std::move(player));
    }
    const int64_t start = own.at("start");
    return {{"start", TimeOf(start)}, {"end", TimeOf(start + period)}, {"players", players}};
}

Json::json_pointer TournamentOf(int64_t weekStart) {
    return Json::json_pointer("/tournaments") / std::to_string(weekStart);
}

Json GetTournament(Call& call) {
    if (!call.User().contains("tournamentWeek")) throw Refusal{404, "The user is in no tournament."};
    const int64_t start = call.User()["tournamentWeek"];
    Json group = GroupAt(call, TournamentOf(start), SecondsPerWeek, [](Json& player, const Json& entry) {
        player["scores"] = {{"current", entry.at("score")}, {"past", entry.at("past")}};
    });
    // A week belongs to the year that holds its Thursday.
    group["week"] = (DateTime::FromUnixSeconds(start).AddDays(3).DayOfYear() - 1) / 7 + 1;
    group["tournamentId"] = group["currentTournamentId"] = call.User().at(TournamentOf(start)).at("pool");
    group["brackets"] = {{"past", Brackets()}, {"current", Brackets()}};
    return {{"group", group}};
}

Json JoinTournament(Call& call) {
    const std::string country = call.body.at("tournamentId");
    if (country.empty()) throw Refusal{400, "No tournament."};
    const int64_t start = StartOfCurrent(SecondsPerWeek);
    Json& user = call.User();
    if (user.contains(TournamentOf(start))) throw Refusal{409, "The user's tournament has not ended."};

    // Earlier entries stay, for rivals who have yet to see how their week ended.
    const int64_t past = user.value(TournamentOf(start - SecondsPerWeek) / "score", int64_t{0});
    user["tournaments"][std::to_string(start)] = {{"start", start}, {"pool", country}, {"score", 0}, {"past", past}};
    user["tournamentWeek"] = start;
    return GetTournament(call);
}

/// Made afresh each day. Scores may arrive before the user has joined a group.
Json& TodaysEntry(const Call& call, const std::string& challengeId) {
    if (challengeId.empty()) throw Refusal{400, "No challenge."};
    Json& entry = call.User()["challenges"][challengeId];
    if (!IsCurrent(entry, SecondsPerDay)) entry = {{"start", StartOfCurrent(SecondsPerDay)}};
    return entry;
}

Json ChallengeGroup(const Call& call, const std::string& challengeId) {
    const Json::json_pointer place = Json::json_pointer("/challenges") / challengeId;
    if (!call.User().contains(place / "pool")) throw Refusal{404, "The user is in no group of that challenge."};
    return {{"group", GroupAt(call, place, SecondsPerDay, [](Json& player, const Json& entry) {
                 player["matchmakingValue"] = entry.at("matchmakingValue");
             })}};
}

Json GetChallenge(Call& call) { return ChallengeGroup(call, call.argument); }

Json JoinChallenge(Call& call) {
    const std::string challengeId = call.body.at("challengeID");
    Json& entry = TodaysEntry(call, challengeId);
    entry["pool"] = call.body.at("matchmakingId").get<std::string>();
    entry["matchmakingValue"] = call.body.at("matchmakingStartValue").get<int>();
    return ChallengeGroup(call, challengeId);
}

void TakePlayer(Json& entry, const Json& score) {
    entry["socialIds"] = score.value("socialIds", Json::array());
    entry["metadata"] = score.value("metadata", Json::array());
}

Json SubmitScores(Call& call) {
    Json& user = call.User();
    const Json::json_pointer tournament = TournamentOf(user.value("tournamentWeek", int64_t{0}));
    for (const Json& score : call.body.at("scores")) {
        const std::string id = score.at("tournamentId");
        if (!user.contains(tournament) || user[tournament].at("pool") != id) {
            TakePlayer(TodaysEntry(call, id), score);
            continue;
        }
        Json& entry = user[tournament];
        const int64_t value = score.at("matchmakingValue");
        if (!IsCurrent(entry, SecondsPerWeek) || value < entry.at("score")) continue;
        entry["score"] = value;
        TakePlayer(entry, score);
    }
    return Json::object();
}

constexpr Route Routes[] = {
    {"GET", "/v2.0/tournament/group", GetTournament}, {"POST", "/v2.0/tournament/group", JoinTournament},
    {"GET", "/v1.0/challenge/*/group", GetChallenge}, {"POST", "/v1.0/challenge/group", JoinChallenge},
    {"POST", "/v1.0/challenge/score", SubmitScores},
};

}  // namespace

std::span<const Route> CompetitionRoutes() { return Routes; }

}  // namespace Quarn::ServerRoutes
