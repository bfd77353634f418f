/*
 * Defines the fixed ids by which code refers to ad placements in the game data.
 * AdPlacementsManager compares them with each placement's ID, exactly and with case, so an id
 * changed here has to change in the data as well; one that matches nothing gives a null placement,
 * which counts as capped.
 */
#include "ads/ad_placement_options_id.h"

namespace Quarn::Corvane {

// These are built at program start in no set order relative to statics of other source files, so
// such statics shouldn't read them while being initialized themselves.
const AdPlacementOptionsId AdPlacementOptionsId::DailyVideoID("dailyVideo");
const AdPlacementOptionsId AdPlacementOptionsId::NeedHoverBoardsID("needHoverBoards");
const AdPlacementOptionsId AdPlacementOptionsId::NeedScoreBoosterID("needScoreBooster");
const AdPlacementOptionsId AdPlacementOptionsId::NeedHeadStartID("needHeadStart");
const AdPlacementOptionsId AdPlacementOptionsId::FreeCoinsID("freeCoins");
const AdPlacementOptionsId AdPlacementOptionsId::SkipCharacterID("skipCharacter");
const AdPlacementOptionsId AdPlacementOptionsId::SkipMissionID("skipMission");
const AdPlacementOptionsId AdPlacementOptionsId::ReviveWithAdsID("reviveWithAds");
const AdPlacementOptionsId AdPlacementOptionsId::GachaBoxDuplicationID("gachaBoxDuplication");
const AdPlacementOptionsId AdPlacementOptionsId::WorldMapTryCityID("worldMapTryCity");
// GetAdPlacementForMultiplier picks the next three by index: 0 for this one, 1 for the tripler and
// 2 for the quadrupler.
const AdPlacementOptionsId AdPlacementOptionsId::RewardDoublerID("rewardDoubler");
const AdPlacementOptionsId AdPlacementOptionsId::RewardTriplerID("rewardTripler");
const AdPlacementOptionsId AdPlacementOptionsId::RewardQuadruplerID("rewardQuadrupler");
const AdPlacementOptionsId AdPlacementOptionsId::CoinKingID("coinKing");
const AdPlacementOptionsId AdPlacementOptionsId::ChallengeRewardID("challengeReward");
const AdPlacementOptionsId AdPlacementOptionsId::ChallengeRewardDoublerID("challengeRewardDoubler");
const AdPlacementOptionsId AdPlacementOptionsId::FreeLootBoxID("freeLootBox");
const AdPlacementOptionsId AdPlacementOptionsId::FlashDealsDefault("flashDealsDefault");
const AdPlacementOptionsId AdPlacementOptionsId::MissedCalendarRewardID("missedCalendarReward");

}  // namespace Quarn::Corvane
