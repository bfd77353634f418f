#pragma once

#include <vector>

#include "meta/events/mission_types.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

struct TimedEventLimits;

/// One mission of the active set. Its goal, target and condition are copied from the game data.
struct MissionEntry : Record {
    QUARN_RECORD(MissionEntry, Record)

    /// Not clamped.
    float NormalizedProgress() const { return static_cast<float>(Progress) / static_cast<float>(Goal); }
    /// Takes the better progress, unless the goals differ.
    void Merge(const MissionEntry& other);

    int Goal = 0;
    int Progress = 0;
    bool Completed = false;
    MissionTarget Target = MissionTarget::None;
    MissionCondition Condition = MissionCondition::None;
    MissionCompletion CompletionType = MissionCompletion::Objective;
    bool ValidForAdsBasedCompletion = false;  ///< A video may skip it now.
};

using MissionPtr = std::shared_ptr<MissionEntry>;

/// The mission set that the player is working on.
class MissionsModel : public ModelBase {
    QUARN_RECORD(MissionsModel, ModelBase)

    static constexpr std::string_view FilePath = "missions.json";

    std::string_view Identifier() const override { return "missions"; }
    std::string_view FileName() const override { return FilePath; }

    /// Goes on to the next set, and leaves it to the manager to fill in its missions.
    void CompleteSet();
    /// Also true without missions.
    bool IsSetCompleted() const;

    void SetHasVisitedMissionsScreen(bool value);
    void SetScoreMultiplierLastVisit(int value);
    /// When none is known yet, the present one is stored as seen.
    int GetScoreMultiplierLastVisit();

    /// Keeps the later set, or the better progress of the same one. A set that the game data lacks or no play
    /// reaches is not taken, nor more missions than the set has, nor a progress below 0 or a time after `now`.
    /// Marks nothing as changed.
    void MergeFrom(const MissionsModel& other, DateTime now, const TimedEventLimits& limits);

    int CurrentMissionSet = 0;  ///< Counts every set ever played: the story first, then the repeatable ones.
    std::vector<MissionPtr> ActiveMissions;
    DateTime MissionSetLastAdsCheckUpdateTime;  ///< When a video skip was last offered.
    int CurrentSkipWithAdsMission = -1;         ///< The index of the mission on offer; -1 for none.
    bool HasVisitedMissionsScreen = false;
    int ScoreMultiplierLastVisit = -1;
};

}  // namespace Quarn::Corvane
