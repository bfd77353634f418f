#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "engine/core/date_time.h"
#include "foundation/diagnostics/logging.h"
#include "meta/events/timed_event_limits.h"
#include "profile/merging/known_items.h"
#include "profile/merging/shared_counts.h"

namespace Quarn::Corvane {

class ProfileModel;

/// What the mergers need to know of the game at the time of a merge.
struct MergeGameSnapshot {
    Quarn::DateTime DateTime;    ///< Client time.
    Quarn::DateTime ServerTime;  ///< The server's time, as this device reckons it.
    std::optional<std::string> CurrentSeasonHuntId;
    KnownItems Items;  ///< Nothing else enters the wallet, the inventories and the upgrades.
    TimedEventLimits TimedEvents;
    // What the game data holds, so that a copy keeps nothing else.
    std::unordered_set<std::string> AchievementTypes;
    SharedCounts::SummedAchievements SummedAchievementTypes;  ///< Whose progress is a sum over the devices.
    std::unordered_set<std::string> TrophyIds;
    std::unordered_set<std::string> LocalMailIds;
    std::unordered_set<std::string> ChallengeRuleSets;  ///< Of every round of every challenge.
    std::unordered_set<std::string> PromotionIds;
    std::unordered_set<std::string> MusicKeys;       ///< Of the tunes that the player may choose.
    std::unordered_set<std::string> AdPlacementIds;  ///< The names under which the ad placements count their views.
    int WeeklyGiftOccurrence = 0;                    ///< Of the weekly gift's time slot, now.
};

/// Changes the models of `source` in place so that the progress of both survives. Only a higher high score marks
/// anything as changed, and the run wallet stays as it is. Records are taken over from `other`, so discard that.
/// What `other` holds that the game does not know is left out, and said on `log`. A copy that no player's devices
/// could have written (`SharedCounts::WhyMadeUp`) is refused whole: nothing changes, that is said on `log`, and false
/// is returned.
bool MergeProfiles(ProfileModel& source, const ProfileModel& other, const MergeGameSnapshot& snapshot,
                   const Log& log = Log::Null());

}  // namespace Quarn::Corvane
