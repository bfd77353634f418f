/*
 * Fills the events for the start of a game, the end of a run and the revive offer. Each Configure
 * begins with Clear, so an event object can be filled again without values left from its last use,
 * and then chains its parameters and returns the event. The first two also read the current
 * profile at the moment of the call, so a profile must be loaded by then. The revive event takes
 * everything from its arguments. Order matters between calls: the game number is derived from the
 * profile's total of runs, which must not be raised before the run has been reported.
 */
#include "analytics/events/run_events.h"

#include <fmt/ranges.h>

#include "app/app_managers.h"
#include "foundation/math/math_utils.h"
#include "foundation/text/strings.h"
#include "meta/economy/models/boards_inventory_model.h"
#include "meta/economy/models/characters_inventory_model.h"
#include "meta/economy/models/upgrades_model.h"
#include "profile/profile_model.h"
#include "runner/session/boards/hoverboard_system.h"
#include "runner/session/run_session_data.h"
#include "runner/session/score/score_multiplier_manager.h"

namespace Quarn::Corvane {
namespace {

/// A board's data names the power None where it has none.
std::optional<std::string> PowerNames(const Hoverboard* board) {
    // Powers of None, X and Y give "X,Y". A null board, an empty list or a list holding only None
    // gives no value at all, which keeps "no power" distinct from an empty text.
    std::vector<std::string> names;
    // The conditional yields a temporary copy of the powers, or an empty vector for a null board.
    // The range-for keeps that temporary alive for the whole loop.
    for (const HoverboardPower& power : board ? board->Powers : std::vector<HoverboardPower>()) {
        if (power.PowerType != HoverboardPowerType::None) names.push_back(power.ToString());
    }
    if (names.empty()) return std::nullopt;
    return fmt::to_string(fmt::join(names, ","));
}

}  // namespace

// The total counts the games before this one, so a profile with 0 runs reports game 1 and one with
// 41 reports game 42. The saturated sum stays at the maximum instead of overflowing.
AnalyticsDataEvent& GameStartedEvent::Configure(const HoverboardSystem& hoverboardSystem,
                                                const PlayerRunStats& runStats) {
    // A reference into the profile, used only within this call. Don't keep it, as it lasts no
    // longer than the profile's own data.
    const CharacterOutfitIdentifier& character = CurrentProfile().Characters().SelectedCharacter;
    const ScoreMultiplierManager& multipliers = AppManagers::ScoreMultiplier();
    // ReplaceAll drops every "Outfit" from the outfit's name, so a name like "Outfit2" is sent as
    // "2". The raw board pointer lives only until the end of this statement, which is enough
    // because PowerNames returns strings of its own.
    return Clear()
        .AddParameter("game_no", MathUtils::SaturatedAdd(TotalRuns(), 1))
        .AddParameter("selected_city", SelectedCity())
        .AddParameter("character", character.Character)
        .AddParameter("character_outfit", StringUtility::ReplaceAll(character.Outfit, "Outfit", ""))
        .AddParameter("board", CurrentProfile().Boards().SelectedBoard)
        .AddParameter("board_ability", PowerNames(hoverboardSystem.SelectedHoverboard().get()))
        .AddParameter("score_multiplier", multipliers.BaseMultiplier())
        .AddParameter("additional_score_multipliers", multipliers.TemporaryBaseMultipliers())
        .AddParameter("challenge_sets_active", runStats.ChallengeSetsActive)
        .AddParameter("season_id", CurrentSeasonId());
}

// Uses the same game number formula as GameStartedEvent, so the two reports of one game match only
// while the total of runs stays unchanged between them.
AnalyticsDataEvent& RunFinishedEvent::Configure(RunEndedReason endedReason, const RunSessionData& runSessionData,
                                                const PlayerRunStats& runStats) {
    // Coins and score are running totals of the game, so the run's share is the total minus the
    // value stored for the last run: 150 coins now and 100 before gives 50. The other counters are
    // sent as they stand and must already cover this run alone. Run time is floored, so 59.9
    // seconds is sent as 59, while frame rate and frame time are rounded to the nearest whole
    // number, so 59.6 becomes 60.
    return Clear()
        .AddParameter("game_no", MathUtils::SaturatedAdd(TotalRuns(), 1))
        .AddParameter("run_no", runStats.RunNumber)
        .AddParameter("run_time", std::lrint(std::floor(runStats.RunTime)))
        .AddParameter("end_reason", endedReason)
        .AddParameter("hoverboards_used", runStats.HoverboardsUsed)
        .AddParameter("hoverboard_hits", runStats.HoverboardHits)
        .AddParameter("headstarts_used", runStats.HeadstartsUsed)
        .AddParameter("score_boosters_used", runStats.ScoreBoostersUsed)
        .AddParameter("coins_collected", runSessionData.Coins.Current.Value() - runStats.CoinsCollectedLastRun)
        .AddParameter("keys_collected", runStats.KeysCollected)
        .AddParameter("boxes_collected", runStats.BoxesCollected)
        .AddParameter("tokens_collected", runStats.TokensCollected)
        .AddParameter("score", runSessionData.Points.Current.Value() - runStats.ScoreLastRun)
        .AddParameter("letters_collected", runStats.LettersCollected)
        .AddParameter("chunk_before", runStats.ChunkBefore)
        .AddParameter("chunk_current", runStats.ChunkCurrent)
        .AddParameter("chunk_after", runStats.ChunkAfter)
        .AddParameter("stumbles", runStats.StumbleCount)
        .AddParameter("double_coin", CurrentProfile().Upgrades().HasModifierFor("doubleCoins"))
        .AddParameter("run_speed", runStats.RunSpeed)
        .AddParameter("avg_fps", std::lrint(runStats.AvgFps))
        .AddParameter("max_frame_time_2s", std::lrint(runStats.MaxFrameTimeLastSeconds))
        .AddParameter("selected_city", SelectedCity())
        .AddParameter("challenge_sets_active", runStats.ChallengeSetsActive)
        .AddParameter("season_id", CurrentSeasonId());
}

AnalyticsDataEvent& ReviveOfferedEvent::Configure(const ReviveChoiceInfo& choiceInfo, int currentGameNumber,
                                                  int runNumber, bool hasReviveHint, std::string_view reviveHintType,
                                                  int64_t reviveHintValue) {
    // Four of the flags go through TextFlag, but hasReviveHint is sent as a plain bool; changing
    // either form changes the type of the reported value. The id and number describe one bonus,
    // while the count and the bundle describe the whole offer: items "a" and "b" give a count of 2
    // and the bundle "a_b". With no items the count is 0 and the bundle is an empty text, not a
    // missing one.
    return Clear()
        .AddParameter("game_no", currentGameNumber)
        .AddParameter("run_no", runNumber)
        .AddParameter("revived", TextFlag(choiceInfo.Revived))
        .AddParameter("revive_choice", choiceInfo.Choice)
        .AddParameter("key_revive_offered", TextFlag(choiceInfo.KeyReviveOffered))
        .AddParameter("ad_revive_offered", TextFlag(choiceInfo.AdReviveOffered))
        .AddParameter("bonus_revive_offered", TextFlag(choiceInfo.BonusReviveOffered))
        .AddParameter("communication_offered", hasReviveHint)
        .AddParameter("communication_type", reviveHintType)
        .AddParameter("communication_value", reviveHintValue)
        .AddParameter("revival_bonus", choiceInfo.BonusReviveId)
        .AddParameter("bonus_number", choiceInfo.ChoiceNumber)
        .AddParameter("bonus_item_count", choiceInfo.AllBonusItems.size())
        .AddParameter("bundle_id", fmt::to_string(fmt::join(choiceInfo.AllBonusItems, "_")));
}

}  // namespace Quarn::Corvane
