#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "profile/model_base.h"
#include "profile/models/cloud_sync_model.h"

namespace Quarn::Corvane {

struct AchievementState : Record {
    QUARN_RECORD(AchievementState, Record)

    /// Takes the larger of each number, and no tier beyond the last.
    void Merge(const AchievementState& other);

    std::string Type;
    int Progress = 0;
    int Tier = 0;
};

/// The saved progress of the achievements. Only `AchievementsManager::SaveState` changes it.
class AchievementsModel : public ModelBase {
    QUARN_RECORD(AchievementsModel, ModelBase)

    static constexpr std::string_view FilePath = "achievements.json";

    std::string_view Identifier() const override { return "achievements"; }
    std::string_view FileName() const override { return FilePath; }

    /// Null when there is none.
    std::shared_ptr<AchievementState> GetByType(std::string_view type) const;
    /// Leaves out the states of achievements that are not known, and gives their number. Marks nothing as changed.
    int MergeFrom(const AchievementsModel& other, const std::unordered_set<std::string>& knownTypes);

    std::vector<std::shared_ptr<AchievementState>> Achievements;
    /// This device's part of the record of the counts above (`SharedCounts`).
    OwnTallyRecord OwnTallies;
};

/// The trophies that the player holds. A full set is handed in for a tier of its achievement.
class TrophiesModel : public ModelBase {
    QUARN_RECORD(TrophiesModel, ModelBase)

    using Ids = std::vector<std::string>;
    static constexpr std::string_view FilePath = "trophies.json";

    std::string_view Identifier() const override { return "trophies"; }
    std::string_view FileName() const override { return FilePath; }

    void AddTrophy(const std::string& id);
    void RemoveTrophy(const std::string& id) { RemoveTrophySet({id}); }
    void RemoveTrophySet(const Ids& targets);

    bool IsSetComplete(const Ids& targets) const { return GetMissingTrophies(targets).empty(); }
    /// For each, whether it is earned.
    std::vector<bool> CheckTrophySet(const Ids& targets) const;
    int CountEarnedTrophies(const Ids& targets) const;
    Ids GetMissingTrophies(const Ids& targets) const;

    /// Leaves out the trophies that are not known, and gives their number. Marks nothing as changed.
    int MergeFrom(const TrophiesModel& other, const std::unordered_set<std::string>& knownIds);

    Ids TrophiesEarned;

private:
    bool IsEarned(const std::string& id) const;
};

}  // namespace Quarn::Corvane
