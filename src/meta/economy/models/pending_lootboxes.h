#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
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
    /// The box's identity among the player's devices: the device that first kept it with the profile, and the number
    /// it gave the box there. Empty and 0 until then.
    std::string Device;
    int64_t Number = 0;

    /// What the box is, whoever holds it: boxes of one kind are alike.
    auto Kind() const { return std::tie(Priority, LootboxID, Origin, AnalyticsOrigin); }
    bool IsNumbered() const { return !Device.empty() && Number > 0; }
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
    /// Keeps the boxes of both, queue by queue, as far as the queues alone tell: of boxes alike the queue keeps as many
    /// as the side that has more of them, and no more than `most` in all. For a copy whose boxes are not numbered: the
    /// boxes of two numbered copies join by their numbers.
    void Merge(const PendingLootboxes& other, size_t most);
    /// After a merge: every queue in the order of kind and number, so that it is the same whichever device merged
    /// first, with no more than `most` boxes, and no queue left empty.
    void Settle(size_t most);

    OrderedMap<RewardOrigin, std::vector<PendingLootboxItem>> UnopenedLootBoxes;
    /// How far this device had seen each device's box numbers when the queue was last written, kept beside the boxes
    /// so that the two never disagree: a box seen and no longer held was opened. Restores the record of the profile's
    /// sync when that is lost while the wallet is not. Never taken from another copy; empty in an older build's file.
    OrderedMap<std::string, int64_t> Seen;
};

}  // namespace Quarn::Corvane
