#include "meta/events/missions/missions_model.h"

#include <algorithm>
#include <utility>

#include "engine/reflection/describe.h"
#include "meta/events/merge_times.h"
#include "meta/events/timed_event_limits.h"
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
    // Of two ways of completing one mission, one stands whichever device merges first. One completed, or a set
    // finished, on both devices while they were apart paid on each: what each paid while apart is its own.
    if (other.Completed && (!Completed || other.CompletionType > CompletionType)) CompletionType = other.CompletionType;
    Completed = Completed || other.Completed;
}

int TimedEventLimits::MissionsInSet(int64_t index) const {
    // The sets after the story ask for scores in the tens of thousands and a run's worth of pickups, or three skips of
    // 1,500 coins and more that runs bring: at a set for every ten minutes of play, these are over 1,600 hours.
    constexpr int64_t PlayableSets = 10'000;
    const auto story = static_cast<size_t>(std::clamp(StoryMissionSets, 0, static_cast<int>(MissionSetSizes.size())));
    if (index < 0 || index >= PlayableSets) return 0;
    if (static_cast<size_t>(index) < story) return MissionSetSizes[index];
    const size_t repeatable = MissionSetSizes.size() - story;
    return repeatable == 0 ? 0 : MissionSetSizes[story + (static_cast<size_t>(index) - story) % repeatable];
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

void MissionsModel::MergeFrom(const MissionsModel& other, DateTime now, const TimedEventLimits& limits) {
    const int missions = limits.MissionsInSet(other.CurrentMissionSet);
    if (missions == 0 || CurrentMissionSet > other.CurrentMissionSet) return;

    if (CurrentMissionSet < other.CurrentMissionSet) {
        ActiveMissions.clear();
        CurrentMissionSet = other.CurrentMissionSet;
        MissionSetLastAdsCheckUpdateTime = DateTime::MinValue();
        CurrentSkipWithAdsMission = -1;
        ScoreMultiplierLastVisit = -1;
    }
    // Of one set, the later of each: the mission offered for a video, which the set has, and the multiplier seen.
    const int offered = other.CurrentSkipWithAdsMission;
    if (offered >= 0 && offered < std::min<int>(missions, other.ActiveMissions.size())) {
        CurrentSkipWithAdsMission = std::max(CurrentSkipWithAdsMission, offered);
    }
    ScoreMultiplierLastVisit =
        std::max(ScoreMultiplierLastVisit, std::clamp(other.ScoreMultiplierLastVisit, -1, other.CurrentMissionSet + 1));
    HasVisitedMissionsScreen = HasVisitedMissionsScreen || other.HasVisitedMissionsScreen;

    // A device whose clock is behind must not offer the video again at once.
    KeepLatestUpTo(MissionSetLastAdsCheckUpdateTime, other.MissionSetLastAdsCheckUpdateTime, now);
    for (size_t i = 0; i < std::min<size_t>(missions, other.ActiveMissions.size()); ++i) {
        if (!other.ActiveMissions[i]) break;
        MissionEntry theirs = *other.ActiveMissions[i];
        theirs.Progress = std::max(theirs.Progress, 0);
        if (i < ActiveMissions.size()) {
            ActiveMissions[i]->Merge(theirs);
        } else {
            ActiveMissions.push_back(std::make_shared<MissionEntry>(theirs));
        }
    }
    for (size_t i = 0; i < ActiveMissions.size(); ++i) {
        if (ActiveMissions[i])
            ActiveMissions[i]->ValidForAdsBasedCompletion = std::cmp_equal(i, CurrentSkipWithAdsMission);
    }
}

}  // namespace Quarn::Corvane
