#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/reflection/reflected.h"
#include "meta/economy/reward_origin.h"

namespace Quarn::Corvane {

struct PendingLootboxItem {
    QUARN_VALUE(PendingLootboxItem)

    std::string LootboxID;
    int Priority = 0;                   ///< Lower opens first.
    RewardOrigin Origin = {};           ///< The queue that it waits in.
    RewardOrigin AnalyticsOrigin = {};  ///< What it was granted for.
};

/// Unopened loot boxes. The season hunt and the character hunt have queues of their own; all else shares `Default`.
struct PendingLootboxes {
    QUARN_VALUE(PendingLootboxes)

    static RewardOrigin GetOriginQueue(RewardOrigin origin);

    /// Adding at the back also sorts the queue by priority.
    void AddPendingLootBox(std::string id, RewardOrigin origin, int priority, bool addToFrontOfQueue);
    void AddPendingLootBox(PendingLootboxItem item, bool addToFrontOfQueue);
    /// The next box's id; empty when there is none.
    std::string PeekNextPendingLootBox(RewardOrigin origin) const;
    std::optional<PendingLootboxItem> DequeueLootBox(RewardOrigin origin);
    void ClearQueue(RewardOrigin origin);
    void ClearAll() { UnopenedLootBoxes.clear(); }
    /// Keeps the boxes of both, queue by queue. Boxes have no identity, so of boxes alike (the same box, priority and
    /// origins) the queue keeps as many as the side that has more of them, and no more than `most` in all: the other
    /// side's beyond those are left out. A queue ends in the order of priority, then of the boxes' ids and origins.
    void Merge(const PendingLootboxes& other, size_t most);

    OrderedMap<RewardOrigin, std::vector<PendingLootboxItem>> UnopenedLootBoxes;
};

}  // namespace Quarn::Corvane
