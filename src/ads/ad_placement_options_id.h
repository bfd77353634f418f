/*
 * Gives placement ids a type of their own around a string, with constants for the known ones, so
 * that an id isn't confused with other text such as an AdPlacementID.
 */
#pragma once

#include <string>
#include <utility>

namespace Quarn::Corvane {

/// Names an ad placement of the game data by its `ID`.
struct AdPlacementOptionsId {
    AdPlacementOptionsId() = default;
    // Explicit, so a plain string has to be turned into an id on purpose.
    explicit AdPlacementOptionsId(std::string value) : Value(std::move(value)) {}

    // Says only that the id isn't empty; the game data may still have no placement for it.
    bool IsValid() const { return !Value.empty(); }
    const std::string& ToString() const { return Value; }
    bool operator==(const AdPlacementOptionsId&) const = default;

    std::string Value;

    // Only declared here, since the struct is still incomplete at this point and can't hold a
    // defined constant of its own type.
    static const AdPlacementOptionsId DailyVideoID;
    static const AdPlacementOptionsId NeedHoverBoardsID;
    static const AdPlacementOptionsId NeedScoreBoosterID;
    static const AdPlacementOptionsId NeedHeadStartID;
    static const AdPlacementOptionsId FreeCoinsID;
    static const AdPlacementOptionsId SkipCharacterID;
    static const AdPlacementOptionsId SkipMissionID;
    static const AdPlacementOptionsId ReviveWithAdsID;
    static const AdPlacementOptionsId GachaBoxDuplicationID;
    static const AdPlacementOptionsId WorldMapTryCityID;
    static const AdPlacementOptionsId RewardDoublerID;
    static const AdPlacementOptionsId RewardTriplerID;
    static const AdPlacementOptionsId RewardQuadruplerID;
    static const AdPlacementOptionsId CoinKingID;
    static const AdPlacementOptionsId ChallengeRewardID;
    static const AdPlacementOptionsId ChallengeRewardDoublerID;
    static const AdPlacementOptionsId FreeLootBoxID;
    static const AdPlacementOptionsId FlashDealsDefault;
    static const AdPlacementOptionsId MissedCalendarRewardID;
};

}  // namespace Quarn::Corvane
