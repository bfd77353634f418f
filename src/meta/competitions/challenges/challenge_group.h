#pragma once

#include "meta/competitions/meta_player.h"

namespace Quarn::Corvane {

/// Those whom the server has matched the player with in one challenge.
struct ChallengeGroup : Record {
    QUARN_RECORD(ChallengeGroup, Record)

    /// How long a group is served without asking the server again.
    static constexpr TimeSpan GroupUpdateMinTime{0, 5, 0};

    bool HasExpired(DateTime now) const { return now >= End; }
    bool NeedsRefresh(DateTime now) const { return now >= FetchTime + GroupUpdateMinTime; }
    /// Whether it is still fresh, and of the user who is signed in.
    bool HasCachedUsers() const;

    DateTime Start;  ///< Server time, as is `End`.
    DateTime End;
    std::vector<std::shared_ptr<ChallengeMetaPlayer>> Players;

    // These are set on receipt.
    std::shared_ptr<ChallengeMetaPlayer> Me;
    DateTime FetchTime;  ///< Client time.
};

using ChallengeGroupPtr = std::shared_ptr<ChallengeGroup>;

}  // namespace Quarn::Corvane
