/*
 * Keeps the saved state of achievements and trophies, and merges another copy of either into this
 * one. Both merges index what is already here, skip and count entries whose id is unknown, and add
 * the rest without creating duplicates. The trophy queries all rest on IsEarned, with
 * GetMissingTrophies as the base for counting a set and testing whether it is complete.
 */
#include "meta/events/achievements/achievement_models.h"

#include <algorithm>
#include <unordered_map>

#include "engine/reflection/describe.h"
#include "meta/events/achievements/achievement.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"
#include "serialization/schema/validation_attributes.h"

namespace Quarn::Corvane {

QUARN_DESCRIBE(AchievementState) {
    QUARN_FIELD(Type, SerializedAs("type"));
    QUARN_FIELD(Progress, SerializedAs("progress"), MinimumValueAttribute(0));
    QUARN_FIELD(Tier, SerializedAs("tier"), MinimumValueAttribute(0));
}

void AchievementState::Merge(const AchievementState& other) {
    // The two maxima are independent: progress 30 at tier 1 merged with progress 10 at tier 2
    // gives progress 30 at tier 2. Only the incoming tier is capped.
    Progress = std::max(Progress, other.Progress);
    Tier = std::max(Tier, std::min(other.Tier, Achievement::MaximumTiers));
}

AchievementsModel& ProfileModel::Achievements() const { return Get<AchievementsModel>(); }

QUARN_DESCRIBE(AchievementsModel) {
    QUARN_FIELD(Achievements, SerializedAs("achievements"));
    QUARN_FIELD(OwnTallies, SerializedAs("ownTallies"));
}

std::shared_ptr<AchievementState> AchievementsModel::GetByType(std::string_view type) const {
    for (const auto& state : Achievements) {
        if (state->Type == type) return state;
    }
    return nullptr;
}

int AchievementsModel::MergeFrom(const AchievementsModel& other, const std::unordered_set<std::string>& knownTypes) {
    std::unordered_map<std::string_view, AchievementState*> byType;
    for (const auto& state : Achievements) {
        // The keys view the Type strings inside the states. Those live on the heap behind shared
        // pointers, so the views survive when the vector grows below. For a duplicate type the
        // first state wins, as in GetByType.
        if (state) byType.try_emplace(state->Type, state.get());
    }
    int dropped = 0;
    for (const auto& theirs : other.Achievements) {
        if (!theirs || !knownTypes.contains(theirs->Type)) {
            ++dropped;
        } else if (const auto ours = byType.find(theirs->Type); ours != byType.end()) {
            ours->second->Merge(*theirs);
        } else {
            auto& added = Achievements.emplace_back(std::make_shared<AchievementState>());
            added->Type = theirs->Type;
            // Merging into a fresh state instead of copying applies the same limits: a negative
            // progress becomes 0 and a tier of 7 becomes 4.
            added->Merge(*theirs);
            byType.emplace(added->Type, added.get());
        }
    }
    return dropped;
}

TrophiesModel& ProfileModel::Trophies() const { return Get<TrophiesModel>(); }

QUARN_DESCRIBE(TrophiesModel) { QUARN_FIELD(TrophiesEarned, SerializedAs("trophiesEarned")); }

bool TrophiesModel::IsEarned(const std::string& id) const {
    return std::ranges::find(TrophiesEarned, id) != TrophiesEarned.end();
}

void TrophiesModel::AddTrophy(const std::string& id) {
    if (!IsEarned(id)) TrophiesEarned.push_back(id);
    NotifyChanges();
}

void TrophiesModel::RemoveTrophySet(const Ids& targets) {
    for (const std::string& id : targets) {
        const auto earned = std::ranges::find(TrophiesEarned, id);
        if (earned != TrophiesEarned.end()) TrophiesEarned.erase(earned);
    }
    NotifyChanges();
}

std::vector<bool> TrophiesModel::CheckTrophySet(const Ids& targets) const {
    std::vector<bool> earned;
    for (const std::string& id : targets) earned.push_back(IsEarned(id));
    return earned;
}

int TrophiesModel::CountEarnedTrophies(const Ids& targets) const {
    return static_cast<int>(targets.size() - GetMissingTrophies(targets).size());
}

TrophiesModel::Ids TrophiesModel::GetMissingTrophies(const Ids& targets) const {
    Ids missing = targets;
    // Duplicates among the targets are kept, which lets CountEarnedTrophies subtract sizes: of A,
    // B and C with A and C earned, one is missing and 2 are counted. An empty target list has
    // nothing missing and so counts as complete.
    std::erase_if(missing, [this](const std::string& id) { return IsEarned(id); });
    return missing;
}

int TrophiesModel::MergeFrom(const TrophiesModel& other, const std::unordered_set<std::string>& knownIds) {
    std::unordered_set<std::string_view> earned(TrophiesEarned.begin(), TrophiesEarned.end());
    Ids added;
    int dropped = 0;
    for (const std::string& id : other.TrophiesEarned) {
        if (!knownIds.contains(id)) {
            ++dropped;
        } else if (earned.insert(id).second) {
            added.push_back(id);
        }
    }
    // Appended only after the loop, because the set holds views into TrophiesEarned, and growing
    // that vector earlier could move the strings and leave the views dangling.
    TrophiesEarned.insert(TrophiesEarned.end(), added.begin(), added.end());
    return dropped;
}

}  // namespace Quarn::Corvane
