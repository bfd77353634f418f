#pragma once

#include <functional>

#include "app/app_managers.h"
#include "foundation/diagnostics/logging.h"
#include "meta/economy/currency.h"
#include "meta/economy/economy_types.h"
#include "meta/events/missions/missions_model.h"

namespace Quarn::Corvane {

class MissionConditionHelper;
struct MissionSetData;

/// Takes the player through the mission sets: counts progress, completes missions, pays for a finished set and
/// activates the next.
class MissionsManager : public Tracked {
public:
    /// The least time between two offers to skip a mission of one set with a video.
    static constexpr TimeSpan CompleteMissionWithAdsInterval{8, 0, 0};

    void Initialize();
    void InitializeMissions();

    int CurrentMissionSetIndex() const;
    /// Null for a set without one.
    RewardPtr CurrentReward() const;
    bool IsSetCompleted() const;
    /// The repeatable sets follow the story in a cycle. Null past the story when there are none.
    std::shared_ptr<MissionSetData> GetMissionSet(int index) const;
    Currency GetMissionSkipCost() const;

    /// Brings the active missions in line with the game data, keeping their progress.
    void ActivateMissionSet();
    /// Finishes at most one set.
    void UpdateMissionState();
    /// Offers one open mission for a video, when none is on offer and the interval has passed.
    void RefreshAdsPlacements();
    void ClearAdsPlacement(const MissionPtr& mission);

    void SetMissionProgress(MissionPtr mission, int progress);
    /// Takes the skip's price and completes the mission, or does neither and says so: it is complete already, or the
    /// wallet is short.
    bool PurchaseMissionSkip(MissionPtr mission);
    /// For a skip by video, the caller has shown it.
    void SetMissionAsCompleted(MissionPtr mission, MissionCompletion completion);
    void SetMissionAsPurchased(MissionPtr mission) { SetMissionAsCompleted(mission, MissionCompletion::Purchase); }
    void SetMissionAsCompletedByAds(MissionPtr mission) { SetMissionAsCompleted(mission, MissionCompletion::Video); }

    // The `MissionSystem` calls these.

    void OnTargetUpdate(MissionTarget target, int amount, const MissionConditionHelper& conditionHelper);
    void OnTargetReset(MissionTarget target);
    void OnConditionReset(MissionCondition condition);
    void ClearMissionsBeforeRun();
    void CalculateMissionsStateAfterRun();
    /// `runTime` is in seconds.
    void CalculateMissionsAfterDied(float runTime);

    Event<> OnActiveMissionSetUpdated;
    /// While that set is still the active one.
    Event<std::shared_ptr<MissionSetData>> OnMissionSetCompleted;
    Event<MissionPtr> OnMissionPurchased;
    Event<MissionPtr> OnMissionProgressUpdated;
    Event<MissionPtr> OnMissionCompleted;

private:
    void FinishSet();
    void ResetProgressWhere(const std::function<bool(const MissionEntry&)>& matches);
    void CompleteByPlay(const std::vector<MissionPtr>& missions);
    static bool IsCooldownReached(DateTime since, TimeSpan cooldown);

    Log _logger{LogChannels::Engine("MissionsManager", LogLevel::Error | LogLevel::Info)};
};

}  // namespace Quarn::Corvane
