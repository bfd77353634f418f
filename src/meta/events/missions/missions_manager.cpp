/*
 * Applies target counts to the active missions of the current profile and moves the player from
 * set to set. Game data defines each set; the profile holds the progress. Counts and run results
 * lead to `SetMissionAsCompleted`, which settles the video offer and, once the whole set is done,
 * finishes it, activates the next and pays the reward. Listeners and payments can call back into
 * this class in the middle of that, so the loops and the order of steps are built to bear it.
 */
#include "meta/events/missions/missions_manager.h"

#include <algorithm>

#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "content/data/game_data.h"
#include "content/data/progression_data.h"
#include "engine/core/random.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/economy/rewards_manager.h"
#include "meta/events/missions/mission_helpers.h"
#include "profile/profile_manager.h"

namespace Quarn::Corvane {
namespace {

// Looked up on every call, so it follows a change of profile.
MissionsModel& Model() { return CurrentProfile().Missions(); }

// These missions must be won within a single run, so their progress is cleared before a run and,
// unless won, after it.
bool CountsWithinOneRun(const MissionEntry& mission) {
    return mission.Target == MissionTarget::StayInLane || mission.Condition == MissionCondition::SingleRun ||
           mission.Condition == MissionCondition::Exactly;
}

}  // namespace

MissionsManager& AppManagers::Missions() { return AppManager<MissionsManager>(); }

// Profile and game data can arrive in either order, so each arrival tries again, and
// `InitializeMissions` does nothing until both are there.
void MissionsManager::Initialize() {
    AppManagers::Profiles().OnProfileLoaded.AddListener(this, &MissionsManager::InitializeMissions);
    AppManagers::Profiles().OnProfileMerged.AddListener(this, &MissionsManager::InitializeMissions);
    GameDataManager::Instance().OnGameDataProcessed.AddListener(this, &MissionsManager::InitializeMissions);
}

void MissionsManager::InitializeMissions() {
    if (!AppManagers::Profiles().Current() || !GameDataManager::Instance().Missions()) return;
    ActivateMissionSet();
    UpdateMissionState();
}

int MissionsManager::CurrentMissionSetIndex() const { return Model().CurrentMissionSet; }

RewardPtr MissionsManager::CurrentReward() const {
    const auto set = GetMissionSet(CurrentMissionSetIndex());
    return set ? set->Reward : nullptr;
}

bool MissionsManager::IsSetCompleted() const { return Model().IsSetCompleted(); }

// Story sets come first, then the repeatable ones in a circle. With 30 story sets and 10
// repeatable ones, index 45 gives repeatable set (45 - 30) % 10 = 5. A negative index is taken as
// 0. Gives null when the story is over and there is nothing to repeat.
std::shared_ptr<MissionSetData> MissionsManager::GetMissionSet(int index) const {
    const auto data = GameDataManager::Instance().Missions();
    const size_t place = std::max(index, 0);
    if (place < data->StorySets.size()) return data->StorySets[place];
    if (data->RepeatableSets.empty()) {
        _logger.Error("There are no repeatable mission sets available.");
        return nullptr;
    }
    return data->RepeatableSets[(place - data->StorySets.size()) % data->RepeatableSets.size()];
}

// The price grows with each set up to a ceiling. With a minimum of 1000, an inflation of 200 and a
// maximum of 1500, set 2 costs 1400 and set 3 costs 1500 instead of 1600. The sum is made in 64
// bits so that a high set index cannot overflow before the cap applies.
Currency MissionsManager::GetMissionSkipCost() const {
    const auto data = GameDataManager::Instance().Missions();
    const int64_t inflated = data->SkipPriceMin + int64_t{data->SkipInflation} * CurrentMissionSetIndex();
    return {CurrencyType::Coins, static_cast<int>(std::min<int64_t>(inflated, data->SkipPriceMax))};
}

// Copies the definitions from the game data over the profile's entries and leaves their progress
// alone, so changed data takes effect on a saved profile. If a goal drops from 50 to 30, a mission
// at 40 becomes completed here, without the completion events.
void MissionsManager::ActivateMissionSet() {
    MissionsModel& model = Model();
    const auto set = GetMissionSet(model.CurrentMissionSet);
    if (!set) return;

    for (size_t i = 0; i < set->Missions.size(); ++i) {
        if (i == model.ActiveMissions.size()) model.ActiveMissions.push_back(std::make_shared<MissionEntry>());
        MissionEntry& mission = *model.ActiveMissions[i];
        const MissionData& data = *set->Missions[i];
        mission.Target = data.Target;
        mission.Condition = data.Condition;
        mission.Goal = data.Goal;
        mission.ValidForAdsBasedCompletion = static_cast<int>(i) == model.CurrentSkipWithAdsMission;
        // An exact mission can be past its goal when the game was closed in a run, and that has not won it.
        const bool isOvershot = mission.Condition == MissionCondition::Exactly && mission.Progress > mission.Goal;
        if (mission.Progress >= mission.Goal && !isOvershot) mission.Completed = true;
    }
}

// A finished set is replaced first, so that the video offer is chosen among the new missions and
// listeners see the final state.
void MissionsManager::UpdateMissionState() {
    if (IsSetCompleted()) FinishSet();
    RefreshAdsPlacements();
    OnActiveMissionSetUpdated.Raise();
}

void MissionsManager::FinishSet() {
    // Fetched before `CompleteSet`, since the event and the reward belong to the set that was just
    // finished. Without a set the model still moves on, but nothing is announced or paid.
    const auto set = GetMissionSet(CurrentMissionSetIndex());
    if (set) OnMissionSetCompleted.Raise(set);
    Model().CompleteSet();
    ActivateMissionSet();
    // Paid last, because coins and keys that enter the wallet count towards the new set.
    if (set) AppManagers::Rewards().AddRewardToWallet(set->Reward, RewardOrigin::Mission);
}

// Keeps at most one mission on offer for completion by video; -1 stands for no offer. An open
// offer stays until its mission or the set is completed, and the interval runs from when the last
// offer was made.
void MissionsManager::RefreshAdsPlacements() {
    MissionsModel& model = Model();
    if (model.IsSetCompleted()) {
        model.CurrentSkipWithAdsMission = -1;
        return;
    }
    if (model.CurrentSkipWithAdsMission >= 0) return;
    if (!IsCooldownReached(model.MissionSetLastAdsCheckUpdateTime, CompleteMissionWithAdsInterval)) return;

    std::vector<int> open;
    for (int i = 0; i < std::ssize(model.ActiveMissions); ++i) {
        if (!model.ActiveMissions[i]->Completed) open.push_back(i);
    }
    // The draw is a place in `open`, which holds places in `ActiveMissions`: with missions 0 and 2
    // open, a draw of 1 offers mission 2. The draw needs at least one open mission, which rests on
    // the check for a completed set above.
    model.CurrentSkipWithAdsMission = open[Random::Range(0, static_cast<int>(open.size()))];
    model.ActiveMissions[model.CurrentSkipWithAdsMission]->ValidForAdsBasedCompletion = true;
    model.MissionSetLastAdsCheckUpdateTime = AppCore::Time().ClientTime();
}

bool MissionsManager::IsCooldownReached(DateTime since, TimeSpan cooldown) {
    return AppCore::Time().ClientTime() - since >= cooldown;
}

void MissionsManager::ClearAdsPlacement(const MissionPtr& mission) {
    MissionsModel& model = Model();
    const int offered = model.CurrentSkipWithAdsMission;
    // The stored index comes from the profile and is checked against the list before use.
    // Completing a mission that is not on offer leaves the offer alone.
    if (offered < 0 || offered >= std::ssize(model.ActiveMissions) || model.ActiveMissions[offered] != mission) return;
    model.CurrentSkipWithAdsMission = -1;
    mission->ValidForAdsBasedCompletion = false;
}

void MissionsManager::SetMissionProgress(MissionPtr mission, int progress) {
    mission->Progress = progress;
    Model().MarkAsDirty();
    OnMissionProgressUpdated.Raise(mission);
}

bool MissionsManager::PurchaseMissionSkip(MissionPtr mission) {
    if (!mission || mission->Completed) return false;
    // A skip of a spending mission must not count towards itself.
    const RewardOrigin origin =
        mission->Target == MissionTarget::SpendCoins ? RewardOrigin::MissionSkip : RewardOrigin::Default;
    // Payment comes before completion, so a refused payment leaves the mission as it was.
    if (!CurrentProfile().Wallet().RemoveCurrency(GetMissionSkipCost(), origin)) return false;
    SetMissionAsPurchased(std::move(mission));
    return true;
}

void MissionsManager::SetMissionAsCompleted(MissionPtr mission, MissionCompletion completion) {
    mission->Completed = true;
    mission->Progress = mission->Goal;
    mission->CompletionType = completion;
    OnMissionProgressUpdated.Raise(mission);
    OnMissionCompleted.Raise(mission);
    if (completion == MissionCompletion::Purchase) OnMissionPurchased.Raise(mission);

    // Must come before `UpdateMissionState`: that may replace the active missions, after which
    // this one would no longer be found, and it makes no new offer while the old one stands.
    ClearAdsPlacement(mission);
    UpdateMissionState();
    Model().NotifyChanges();
}

void MissionsManager::CompleteByPlay(const std::vector<MissionPtr>& missions) {
    for (const MissionPtr& mission : missions) {
        // Checked again for each mission, because completing an earlier one may have completed
        // this one too. `CalculateMissionsAfterDied` also relies on it, as its list can hold
        // completed missions.
        if (!mission->Completed) SetMissionAsCompleted(mission, MissionCompletion::Objective);
    }
    Model().NotifyChanges();
}

void MissionsManager::OnTargetUpdate(MissionTarget target, int amount, const MissionConditionHelper& conditionHelper) {
    // By index, since a listener may finish the set. This runs in every frame, so the list is not copied.
    const std::vector<MissionPtr>& active = Model().ActiveMissions;
    // Missions that reach their goal are completed after the loop. Completing one inside it could
    // activate the next set, and the rest of the loop would then add this amount to the new
    // missions.
    std::vector<MissionPtr> reached;
    for (size_t i = 0; i < active.size(); ++i) {
        const MissionPtr mission = active[i];
        if (mission->Completed || mission->Target != target) continue;
        if (!conditionHelper.ConditionCheck(mission->Condition)) continue;

        const int64_t progress = int64_t{mission->Progress} + amount;
        SetMissionProgress(mission, static_cast<int>(std::min<int64_t>(progress, std::numeric_limits<int>::max())));
        // An exact mission goes on counting past its goal and is judged only in
        // `CalculateMissionsStateAfterRun`.
        if (mission->Progress >= mission->Goal && mission->Condition != MissionCondition::Exactly) {
            reached.push_back(mission);
        }
    }

    if (reached.empty()) {
        Model().MarkAsDirty();
    } else {
        CompleteByPlay(reached);
    }
}

void MissionsManager::OnTargetReset(MissionTarget target) {
    ResetProgressWhere([target](const MissionEntry& mission) { return mission.Target == target; });
}

void MissionsManager::OnConditionReset(MissionCondition condition) {
    ResetProgressWhere([condition](const MissionEntry& mission) { return mission.Condition == condition; });
}

void MissionsManager::ResetProgressWhere(const std::function<bool(const MissionEntry&)>& matches) {
    MissionsModel& model = Model();
    bool anyReset = false;
    for (size_t i = 0; i < model.ActiveMissions.size(); ++i) {
        const MissionPtr mission = model.ActiveMissions[i];
        if (mission->Completed || !matches(*mission)) continue;
        SetMissionProgress(mission, 0);
        anyReset = true;
    }

    if (anyReset) {
        model.NotifyChanges();
    } else {
        model.MarkAsDirty();
    }
}

// Clears what an unfinished run may have left behind, for instance when the game was closed during
// it. No progress event is raised for the single missions.
void MissionsManager::ClearMissionsBeforeRun() {
    for (const MissionPtr& mission : Model().ActiveMissions) {
        if (!mission->Completed && CountsWithinOneRun(*mission)) mission->Progress = 0;
    }
    Model().NotifyChanges();
}

// Settles exact missions: with a goal of 10, a progress of 10 wins, while 9 or 11 goes back to 0.
// Missions that are not bound to one run keep their progress.
void MissionsManager::CalculateMissionsStateAfterRun() {
    std::vector<MissionPtr> reached;
    for (const MissionPtr& mission : Model().ActiveMissions) {
        if (mission->Completed) continue;
        if (mission->Condition == MissionCondition::Exactly && mission->Progress == mission->Goal) {
            reached.push_back(mission);
        } else if (CountsWithinOneRun(*mission)) {
            mission->Progress = 0;
        }
    }
    CompleteByPlay(reached);
}

void MissionsManager::CalculateMissionsAfterDied(float runTime) {
    // A copy, because completing a mission can change the active list.
    std::vector<MissionPtr> reached = Model().ActiveMissions;
    std::erase_if(reached, [runTime](const MissionPtr& mission) {
        // The goal is a time in seconds, and the death must come strictly before it: after 12.5
        // seconds a goal of 15 is met and a goal of 10 is not.
        return mission->Target != MissionTarget::LoseBefore || static_cast<float>(mission->Goal) <= runTime;
    });
    CompleteByPlay(reached);
}

}  // namespace Quarn::Corvane
