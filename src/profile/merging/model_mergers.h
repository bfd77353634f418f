#pragma once

#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "meta/events/timed_event_limits.h"
#include "profile/merging/known_items.h"

namespace Quarn::Corvane {

class ProfileModel;

/// What the mergers need to know of the game at the time of a merge.
struct MergeGameSnapshot {
    Quarn::DateTime DateTime;  ///< Client time.
    std::optional<std::string> CurrentSeasonHuntId;
    KnownItems Items;  ///< Nothing else enters the wallet, the inventories and the upgrades.
    TimedEventLimits TimedEvents;
};

/// Changes the models of `source` in place so that the progress of both survives. Only a higher high score marks
/// anything as changed, and the run wallet stays as it is. Records are taken over from `other`, so discard that.
void MergeProfiles(ProfileModel& source, const ProfileModel& other, const MergeGameSnapshot& snapshot);

}  // namespace Quarn::Corvane
