#pragma once

#include "meta/competitions/meta_player.h"
#include "meta/economy/economy_types.h"

namespace Quarn::Corvane {

struct TopRunBracketData;

using TournamentPlayers = std::vector<std::shared_ptr<TournamentMetaPlayer>>;

QUARN_ENUM(TopRunGroupStatus, Default, Active, Expired, Unclaimed, Claimed);

struct TopRunMatchmakingRules {
    QUARN_VALUE(TopRunMatchmakingRules)

    OrderedMap<std::string, int> bracketMaxUsers;
};

/// The server's brackets for one week.
struct TopRunTournamentDefinition {
    QUARN_VALUE(TopRunTournamentDefinition)

    /// A bracket that has only a limit on its players gets the bound 0.
    void Initialize();
    int Count() const { return static_cast<int>(bounds.size()); }
    bool IsBracketInTournament(std::string_view bracketId) const { return bounds.contains(bracketId); }
    /// 0 for no limit.
    int GetBracketMaxUsers(std::string_view bracketId) const;
    /// The least score that enters it: the bound of the bracket below, or 0 when it has no bound itself.
    int64_t GetBracketEntryCondition(std::string_view bracketId,
                                     const std::vector<std::string>& sortedBracketIds) const;

    TopRunMatchmakingRules matchmaking;
    OrderedMap<std::string, int64_t> bounds;
};

struct TopRunBracketDefinitions {
    QUARN_VALUE(TopRunBracketDefinitions)

    TopRunTournamentDefinition past;
    TopRunTournamentDefinition current;
};

/// One week's competitors in one country, as the server sends them and the `TopRunManager` completes them.
struct TopRunGroup : Record {
    QUARN_RECORD(TopRunGroup, Record)

    /// These two go by the server's clock.
    bool HasExpired() const { return TimeLeft() < TimeSpan::Zero(); }
    TimeSpan TimeLeft() const;
    bool IsDateWithinTournament(DateTime date) const { return start <= date && date < end; }

    /// Puts the server's brackets in the order of the game data.
    void Initialize(std::vector<std::shared_ptr<TopRunBracketData>> bracketsData);
    /// The lowest first.
    const std::vector<std::string>& SortedBracketIds() const { return _sortedBracketIds; }
    const std::vector<std::string>& SortedPastBracketIds() const { return _sortedPastBracketIds; }
    int64_t GetCurrentBracketEntryCondition(std::string_view bracketId) const {
        return brackets.current.GetBracketEntryCondition(bracketId, _sortedBracketIds);
    }
    int GetCurrentBracketMaxUsers(std::string_view bracketId) const {
        return brackets.current.GetBracketMaxUsers(bracketId);
    }
    /// Null for an unknown bracket.
    const RewardList* TryGetBracketRewards(std::string_view bracketId) const { return rewards.TryGet(bracketId); }

    /// Sorts `players`, the best first, and fills the brackets from the top.
    void ReevaluateBrackets();
    /// The same for the past week, without reordering `players`.
    void EvaluatePastBrackets();
    void SortPlayersByScore();
    static void SortPlayersByPastScore(TournamentPlayers& list);
    void SortPlayersByUid();
    /// The competitor with the lowest score above that, or null.
    std::shared_ptr<TournamentMetaPlayer> GetNextMilestone(int64_t runScore) const;

    int week = 0;
    int pastWeek = 0;
    DateTime start;
    DateTime end;
    std::string tournamentId;  ///< The country.
    std::string currentTournamentId;
    TopRunBracketDefinitions brackets;
    OrderedMap<std::string, RewardList> rewards;  ///< By bracket.
    TournamentPlayers players;

    std::shared_ptr<TournamentMetaPlayer> Me;
    bool ShouldUpdateRemoteScore = false;

private:
    std::vector<std::string> _sortedBracketIds;
    std::vector<std::string> _sortedPastBracketIds;
};

using TopRunGroupPtr = std::shared_ptr<TopRunGroup>;

/// How a week ended for the player.
struct TopRunResult {
    int Week = 0;
    std::string CountryID;
    int64_t Score = 0;
    int Rank = 0;  ///< From 1.
    std::string BracketId;
    RewardList Rewards;
};

}  // namespace Quarn::Corvane
