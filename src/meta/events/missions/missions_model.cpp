#include "meta/events/missions/missions_model.h"

#include <algorithm>

#include "engine/reflection/describe.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(MissionEntry) {
    QUARN_FIELD(Goal, SerializedAs("missionGoal"));
    QUARN_FIELD(Progress, SerializedAs("missionProgress"));
    QUARN_FIELD(Completed, SerializedAs("missionCompleted"));
    QUARN_FIELD(Target);
    QUARN_FIELD(Condition);
    QUARN_FIELD(CompletionType);
    QUARN_FIELD(ValidForAdsBasedCompletion);
}

void MissionEntry::Merge(const MissionEntry& other) {
    if (Goal != other.Goal) return;
    Progress = std::max(Progress, other.Progress);
    Completed = Completed || other.Completed;
}

MissionsModel& ProfileModel::Missions() const { return Get<MissionsModel>(); }

QUARN_DESCRIBE(MissionsModel) {
    QUARN_FIELD(CurrentMissionSet, SerializedAs("currentMissionSet"));
    QUARN_FIELD(ActiveMissions, SerializedAs("activeMissions"));
    QUARN_FIELD(MissionSetLastAdsCheckUpdateTime, SerializedAs("missionSetLastAdsCheckUpdateTime"));
    QUARN_FIELD(CurrentSkipWithAdsMission, SerializedAs("currentSkipWithAdsMission"));
    QUARN_FIELD(HasVisitedMissionsScreen, SerializedAs("hasVisitedMissionsScreen"));
    QUARN_FIELD(ScoreMultiplierLastVisit, SerializedAs("scoreMultiplierLastVisit"));
}

void MissionsModel::CompleteSet() {
    ++CurrentMissionSet;
    CurrentSkipWithAdsMission = -1;
    MissionSetLastAdsCheckUpdateTime = DateTime::MinValue();
    ActiveMissions.clear();
    NotifyChanges();
}

bool MissionsModel::IsSetCompleted() const {
    return std::ranges::all_of(ActiveMissions, [](const MissionPtr& mission) { return mission->Completed; });
}

void MissionsModel::SetHasVisitedMissionsScreen(bool value) {
    HasVisitedMissionsScreen = value;
    NotifyChanges();
}

void MissionsModel::SetScoreMultiplierLastVisit(int value) {
    ScoreMultiplierLastVisit = value;
    NotifyChanges();
}

int MissionsModel::GetScoreMultiplierLastVisit() {
    if (ScoreMultiplierLastVisit == -1) ScoreMultiplierLastVisit = CurrentMissionSet + 1;
    return ScoreMultiplierLastVisit;
}

void MissionsModel::MergeFrom(const MissionsModel& other) {
    if (CurrentMissionSet > other.CurrentMissionSet) return;

    if (CurrentMissionSet < other.CurrentMissionSet) {
        ActiveMissions.clear();
        CurrentMissionSet = other.CurrentMissionSet;
        MissionSetLastAdsCheckUpdateTime = other.MissionSetLastAdsCheckUpdateTime;
        CurrentSkipWithAdsMission = other.CurrentSkipWithAdsMission;
        ScoreMultiplierLastVisit = other.CurrentMissionSet + 1;
    }

    MissionSetLastAdsCheckUpdateTime =
        std::max(MissionSetLastAdsCheckUpdateTime, other.MissionSetLastAdsCheckUpdateTime);
    for (size_t i = 0; i < other.ActiveMissions.size(); ++i) {
        if (i < ActiveMissions.size()) {
            ActiveMissions[i]->Merge(*other.ActiveMissions[i]);
        } else {
            ActiveMissions.push_back(std::make_shared<MissionEntry>(*other.ActiveMissions[i]));
        }
    }
}

}  // namespace Quarn::Corvane
