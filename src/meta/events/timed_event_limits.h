#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quarn::Corvane {

struct RewardItemData;
struct RewardWithFallback;
enum class RewardType : int32_t;

/// What the game data lets a copy of the timed events and competitions hold. A copy's value past these is refused.
struct TimedEventLimits {
    std::vector<int> SeasonTierRewards;  ///< The number of rewards of each tier of the current season, in order.
    std::vector<int> SeasonTierTokens;   ///< The tokens that each tier of the current season needs, in order.
    int SeasonTokens = 0;                ///< The most tokens that the current season counts.
    int StoryMissionSets = 0;
    std::vector<int> MissionSetSizes;  ///< The missions of each story set, then of each repeatable one.
    int WordHuntDays = 0;              ///< The word hunt's words so far: a streak counts one of each at most.
    int WordLetters = 0;               ///< Of the word hunt's longest word.
    int HuntCharacters = 0;            ///< Of the character hunt's largest set.
    int CharacterLetters = 0;          ///< Of the longest id that a character hunt spells.
    std::unordered_map<std::string, int> ChallengeTiers;  ///< By challenge id: the most reward tiers of a round.
    /// By challenge id: the lowest goal that a round of it sets for each tier, for any player.
    std::unordered_map<std::string, std::vector<int>> ChallengeTierGoals;
    /// By challenge id: the lowest goal for each tier that the game sets a player, at any multiplier: a claim of the
    /// tier at a lower score came from no play.
    std::unordered_map<std::string, std::vector<int>> ChallengeClaimGoals;
    /// By challenge id: the lengths in hours of its rounds. A round lasts exactly one of them.
    std::unordered_map<std::string, std::vector<int>> ChallengeRoundHours;
    std::unordered_map<std::string, int> CalendarDays;  ///< By calendar id: its number of days.
    std::vector<std::string> TopRunCountries;           ///< Those that a player may choose for the next week.

    /// What a challenge tier, a calendar day or a season tier of the game data pays at most of one reward.
    struct Payable {
        int Value = 0;
        int Multiplier = 0;
    };
    /// By `PayableKey`. A stored reward keeps the amount it was given with while the game data changes, so it is held
    /// to the most that any of them pays rather than to its own source.
    std::unordered_map<std::string, Payable> Payables;
    int OptionalMultiplier = 0;  ///< The largest by which a challenge tier's video multiplies its rewards.

    /// For a type whose id a draw chooses, such as a trophy from a set, an empty id stands for them all.
    static std::string PayableKey(RewardType type, std::string_view id);
    /// Raises the most paid of that reward to its amount.
    void AddPayable(RewardType type, std::string_view id, int value, int multiplier = 0);
    void AddPayable(const RewardItemData& reward);
    void AddPayable(const std::vector<std::shared_ptr<RewardWithFallback>>& rewards);
    /// Whether some reward of the game data pays this, at least 1 and no more than the most it gives.
    bool CanPay(const RewardItemData& reward) const;
    /// Each reward and fallback there is can be paid.
    bool CanPay(const std::vector<std::shared_ptr<RewardWithFallback>>& rewards) const;

    /// The missions of the set at that place among all sets ever played; 0 where no play can reach.
    int MissionsInSet(int64_t index) const;
};

}  // namespace Quarn::Corvane
