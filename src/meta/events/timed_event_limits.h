#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn::Corvane {

/// What the game data lets a copy of the timed events and competitions hold. A copy's value past these is refused.
struct TimedEventLimits {
    std::vector<int> SeasonTierRewards;  ///< The number of rewards of each tier of the current season, in order.
    int SeasonTokens = 0;                ///< The most tokens that the current season counts.
    int StoryMissionSets = 0;
    std::vector<int> MissionSetSizes;  ///< The missions of each story set, then of each repeatable one.
    int WordHuntDays = 0;              ///< The word hunt's words so far: a streak counts one of each at most.
    int WordLetters = 0;               ///< Of the word hunt's longest word.
    int HuntCharacters = 0;            ///< Of the character hunt's largest set.
    int CharacterLetters = 0;          ///< Of the longest id that a character hunt spells.
    std::unordered_map<std::string, int> ChallengeTiers;  ///< By challenge id: the most reward tiers of a round.
    std::unordered_map<std::string, int> CalendarDays;    ///< By calendar id: its number of days.
    std::vector<std::string> TopRunCountries;             ///< Those that a player may choose for the next week.

    /// The missions of the set at that place among all sets ever played; 0 where no play can reach.
    int MissionsInSet(int64_t index) const;
};

}  // namespace Quarn::Corvane
