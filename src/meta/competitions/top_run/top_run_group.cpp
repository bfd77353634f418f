/*
 * Ranks a week's competitors and sorts them into brackets. `Initialize` must run first: it
 * completes the server's bracket definitions and builds the ordered id lists that the evaluation
 * walks through. The current and the past week share one algorithm, with member pointers choosing
 * the score to read and the bracket to write. It relies on players sorted by that same score, so
 * both callers sort just before it.
 */
#include "meta/competitions/top_run/top_run_group.h"

#include <algorithm>

#include "app/app_core.h"
#include "content/data/challenge_data.h"
#include "engine/reflection/describe.h"

namespace Quarn::Corvane {
namespace {

using WeekScore = int64_t TournamentScoreSet::*;

void SortByScore(TournamentPlayers& players, WeekScore week) {
    std::ranges::stable_sort(players, std::greater(), [week](const auto& player) { return player->scores.*week; });
}

/// Each player, the best first, takes the highest bracket that admits them and is not above the last player's.
void EvaluateBrackets(const TournamentPlayers& sortedPlayers, const TopRunTournamentDefinition& definition,
                      const std::vector<std::string>& sortedIds, WeekScore week,
                      std::string TournamentMetaPlayer::* bracket) {
    int level = static_cast<int>(sortedIds.size()) - 1;
    int count = 0;
    for (const auto& player : sortedPlayers) {
        const int64_t score = player->scores.*week;
        // `count` is the number of places taken in the bracket at `level`. Each step down resets
        // it, while `break` skips the reset and keeps it for the next player. Say silver needs
        // 100, gold needs 500 and gold has one place: 900 takes gold, 800 finds it full and opens
        // silver, and 50 falls to the lowest bracket.
        for (int candidate = level; candidate >= 0; --candidate, count = 0) {
            const std::string& id = sortedIds[candidate];
            const int places = definition.GetBracketMaxUsers(id);
            // A bracket without a bound has the entry condition 0, so the score check alone would
            // let in players who have not scored.
            if (score <= 0 && candidate > 0) continue;
            if (score < definition.GetBracketEntryCondition(id, sortedIds)) continue;
            if (places != 0 && count >= places) continue;
            (*player).*bracket = id;
            level = candidate;
            ++count;
            break;
        }
    }
}

}  // namespace

QUARN_DESCRIBE_VALUE(TopRunMatchmakingRules) { QUARN_FIELD(bracketMaxUsers); }

QUARN_DESCRIBE_VALUE(TopRunTournamentDefinition) {
    QUARN_FIELD(matchmaking);
    QUARN_FIELD(bounds);
}

QUARN_DESCRIBE_VALUE(TopRunBracketDefinitions) {
    QUARN_FIELD(past);
    QUARN_FIELD(current);
}

// The sorted id lists and `Me` are not described, so a group that has just been read still needs
// them filled in.
QUARN_DESCRIBE(TopRunGroup) {
    QUARN_FIELD(week);
    QUARN_FIELD(pastWeek);
    QUARN_FIELD(start);
    QUARN_FIELD(end);
    QUARN_FIELD(tournamentId);
    QUARN_FIELD(currentTournamentId);
    QUARN_FIELD(brackets);
    QUARN_FIELD(rewards);
    QUARN_FIELD(players);
}

void TopRunTournamentDefinition::Initialize() {
    // `try_emplace` leaves a bound from the server as it is. `IsBracketInTournament` and `Count`
    // look only at `bounds`, so a bracket missing there would be passed over.
    for (const auto& [id, places] : matchmaking.bracketMaxUsers) bounds.try_emplace(id, 0);
}

int TopRunTournamentDefinition::GetBracketMaxUsers(std::string_view bracketId) const {
    const int* places = matchmaking.bracketMaxUsers.TryGet(bracketId);
    return places ? *places : 0;
}

int64_t TopRunTournamentDefinition::GetBracketEntryCondition(std::string_view bracketId,
                                                             const std::vector<std::string>& sortedBracketIds) const {
    const auto found = std::ranges::find(sortedBracketIds, bracketId);
    // The first bracket has none below it, so it must be ruled out before `std::prev`. With bounds
    // of 100, 500 and 0 from the lowest up, the second bracket needs 100, and the third needs 0
    // because its own bound is 0.
    if (found == sortedBracketIds.end() || found == sortedBracketIds.begin() || bounds.at(bracketId) == 0) return 0;
    return bounds.at(*std::prev(found));
}

TimeSpan TopRunGroup::TimeLeft() const { return end - AppCore::Time().ServerTime(); }

void TopRunGroup::Initialize(std::vector<std::shared_ptr<TopRunBracketData>> bracketsData) {
    // Both definitions must be complete before the loop below asks them which brackets they
    // contain. A bracket without a row in `bracketsData` gets into neither list.
    brackets.past.Initialize();
    brackets.current.Initialize();
    std::ranges::stable_sort(bracketsData, {}, &TopRunBracketData::SortingOrder);
    _sortedBracketIds.clear();
    _sortedPastBracketIds.clear();
    for (const auto& data : bracketsData) {
        if (brackets.current.IsBracketInTournament(data->Bracket)) _sortedBracketIds.push_back(data->Bracket);
        if (brackets.past.IsBracketInTournament(data->Bracket)) _sortedPastBracketIds.push_back(data->Bracket);
    }
}

void TopRunGroup::ReevaluateBrackets() {
    SortPlayersByScore();
    EvaluateBrackets(players, brackets.current, _sortedBracketIds, &TournamentScoreSet::current,
                     &TournamentMetaPlayer::CurrentBracket);
}

void TopRunGroup::EvaluatePastBrackets() {
    // Copies only the pointers: `players` keeps its order, yet the brackets are written to the
    // same player records.
    TournamentPlayers sorted = players;
    SortPlayersByPastScore(sorted);
    EvaluateBrackets(sorted, brackets.past, _sortedPastBracketIds, &TournamentScoreSet::past,
                     &TournamentMetaPlayer::PastBracket);
}

void TopRunGroup::SortPlayersByScore() { SortByScore(players, &TournamentScoreSet::current); }
void TopRunGroup::SortPlayersByPastScore(TournamentPlayers& list) { SortByScore(list, &TournamentScoreSet::past); }
void TopRunGroup::SortPlayersByUid() { std::ranges::sort(players, {}, &MetaPlayer::uid); }

std::shared_ptr<TournamentMetaPlayer> TopRunGroup::GetNextMilestone(int64_t runScore) const {
    std::shared_ptr<TournamentMetaPlayer> next;
    for (const auto& player : players) {
        if (player->IsMe || player->scores.current <= runScore) continue;
        // Works in whatever order `players` is in. For scores 900, 650 and 700 and a run of 600 it
        // ends on 650; among equal scores the first one stays.
        if (!next || player->scores.current < next->scores.current) next = player;
    }
    return next;
}

}  // namespace Quarn::Corvane
