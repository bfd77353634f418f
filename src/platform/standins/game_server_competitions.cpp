#include <algorithm>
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

/// Made up afresh from the group's pool and start, so everyone in a group meets the same rivals.
struct Rival {
    std::string uid;
    std::string name;
    int multiplier;
    int64_t score;  ///< By now.
    int64_t past;   ///< At the end of the period before.
};

uint64_t Mix(uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

uint64_t Seed(std::string_view pool, int64_t start) {
    uint64_t seed = 1469598103934665603ull;
    for (const char c : pool) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return Mix(seed ^ static_cast<uint64_t>(start));
}

/// A share in [0, 1) drawn from a seed.
double Share(uint64_t seed) { return static_cast<double>(Mix(seed) >> 11) / static_cast<double>(1ull << 53); }

/// Each rival ends its period at its own share of `best`; until then its score grows with the time gone by, a little
/// faster for some than for others. A rival ran about as well in the period before, so the medal it won then is
/// mostly that of the bracket it is heading for.
std::vector<Rival> Rivals(std::string_view pool, int64_t start, int64_t period, int64_t best, int count) {
    static constexpr const char* Names[] = {"SkyDash",  "Juno_K",  "RooftopRafe", "MiraQ",  "Pax77",    "Lumi",
                                            "TobinAsh", "NeonVix", "Oriel",       "Bex <3", "Kai.Dune", "Sunny"};
    constexpr int NameCount = static_cast<int>(std::size(Names));
    const int64_t now = DateTime::UtcNow().ToUnixSeconds();
    const double gone = std::clamp(static_cast<double>(now - start) / static_cast<double>(period), 0.0, 1.0);
    const uint64_t seed = Seed(pool, start);
    const uint64_t earlier = Seed(pool, start - period);
    std::vector<Rival> rivals;
    for (int i = 0; i < count; ++i) {
        const double strength = 0.15 + 0.85 * Share(seed + 3 * i);
        const double pace = 0.7 + 0.6 * Share(seed + 3 * i + 1);
        const double reached = std::min(1.0, gone * pace);
        const int name = static_cast<int>((seed >> 8) % NameCount + i) % NameCount;
        rivals.push_back({"rival-" + std::to_string(i + 1) + "-" + std::to_string(seed % 100000), Names[name],
                          1 + static_cast<int>(Share(seed + 3 * i + 2) * 12),
                          static_cast<int64_t>(static_cast<double>(best) * strength * reached),
                          static_cast<int64_t>(static_cast<double>(best) *
                                               std::min(1.0, strength * (0.8 + 0.4 * Share(earlier + 3 * i))))});
    }
    return rivals;
}

Json Metadata(const Rival& rival, bool withScore) {
    Json metadata = {{{"key", "name"}, {"value", rival.name}},
                     {{"key", "multiplier"}, {"value", std::to_string(rival.multiplier)}}};
    if (withScore) metadata.push_back({{"key", "score"}, {"value", std::to_string(rival.score)}});
    return metadata;
}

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
    if (call.rivals) {
        for (const Rival& rival : Rivals(group["tournamentId"].get<std::string>(), start, SecondsPerWeek, 160'000, 9)) {
            group["players"].push_back({{"uid", rival.uid},
                                        {"socialIds", Json::array()},
                                        {"metadata", Metadata(rival, false)},
                                        {"scores", {{"current", rival.score}, {"past", rival.past}}}});
        }
    }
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
    Json group = GroupAt(call, place, SecondsPerDay, [](Json& player, const Json& entry) {
        player["matchmakingValue"] = entry.at("matchmakingValue");
    });
    if (call.rivals) {
        const Json& own = call.User().at(place);
        // Rivals who play at about the player's level: a day's best of some ten goals of the first tier.
        const int64_t best = std::max<int64_t>(20'000, own.at("matchmakingValue").get<int64_t>() * 12'000);
        for (const Rival& rival : Rivals(own.at("pool").get<std::string>() + challengeId,
                                         own.at("start").get<int64_t>(), SecondsPerDay, best, 5)) {
            group["players"].push_back({{"uid", rival.uid},
                                        {"socialIds", Json::array()},
                                        {"metadata", Metadata(rival, true)},
                                        {"matchmakingValue", own.at("matchmakingValue")}});
        }
    }
    return {{"group", group}};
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
