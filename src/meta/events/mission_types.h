#pragma once

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

/// What a mission counts. Profiles store the numbers: only append.
QUARN_ENUM(MissionTarget, None, BeatHighScore, BuyMysteryBox, BoardTrain, CollectCoins, CollectHeadstarts,
           CollectHoverboards, CollectKeys, CollectScore, CollectScoreBoosters, CompleteWords, DodgeBarriers, Jump,
           JumpTrains, LoseBefore, PickupCoins, PickupJetpacks, PickupKeys, PickupMagnets, PickupMysteryBoxes,
           PickupPogoSticks, PickupPowerups, PickupScoreMultiplers, PickupSneakers, PickupWordTokens, Roll,
           SkipMissions, SpendCoins, SpendHeadstarts, SpendHoverboards, SpendKeys, SpendScoreBoosters, StayInLane,
           StumbleIntoBarriers, StumbleIntoBushes, StumbleIntoLights, StumbleIntoTrains, DailyChallengeClaim,
           DailyChallengeComplete);

/// What must hold for a mission to make progress.
QUARN_FLAGS(MissionCondition, None = 0, Exactly = 1, SingleRun = 2, OnLeftLane = 4, OnMiddleLane = 8, OnRightLane = 16,
            WithJetpack = 32, WithMagnet = 64, WithPogoStick = 128, WithSneakers = 256, WithScoreBooster = 512,
            WithoutCoins = 1024, WithoutJumps = 2048, WithoutRolls = 4096, WithoutPowerups = 8192,
            WithoutScoreBooster = 16384);

/// By play, or skipped for coins or a video. Profiles store the numbers.
QUARN_ENUM(MissionCompletion, Incomplete, Objective, Purchase, Video, Debug);

}  // namespace Quarn::Corvane
