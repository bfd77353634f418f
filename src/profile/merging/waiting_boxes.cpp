#include "profile/merging/waiting_boxes.h"

#include <algorithm>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/reflection/enum.h"
#include "meta/economy/models/pending_lootboxes.h"
#include "profile/merging/device_names.h"
#include "profile/merging/known_items.h"
#include "profile/models/cloud_sync_model.h"

namespace Quarn::Corvane::WaitingBoxes {
namespace {

/// Far beyond what a device numbers in a lifetime.
constexpr int64_t HighestNumber = int64_t{1} << 40;

/// The name under which the boxes of one kind that waited before boxes were numbered are numbered.
std::string OlderKind(const PendingLootboxItem& box) {
    return fmt::format("before/{}/{}/{}/{}", EnumName(box.Origin), EnumName(box.AnalyticsOrigin), box.Priority,
                       box.LootboxID);
}

bool IsValid(const PendingLootboxItem& box) {
    return box.IsNumbered() && box.Device.size() <= DeviceNames::Longest && box.Number <= HighestNumber;
}

/// How far beyond this device's last number a copy may hold a box of its: more than a backup's files lag behind
/// in a lifetime's play, and few enough that no copy can use up a device's numbers.
constexpr int64_t MostAheadOfFiles = int64_t{1} << 20;

/// What the wallet's own record of the seen numbers may hold: every device the counts keep, and the kinds of box that
/// waited before boxes were numbered, with room to spare.
constexpr size_t MostSeen = 1024;
constexpr size_t LongestSeenName = 256;

using Id = std::pair<std::string, int64_t>;
Id IdOf(const PendingLootboxItem& box) { return {box.Device, box.Number}; }

bool HasSeen(const OrderedMap<std::string, int64_t>& seen, const PendingLootboxItem& box) {
    const int64_t* number = seen.TryGet(box.Device);
    return number && box.Number <= *number;
}

/// How far this device's boxes were numbered at the launch `forkLaunch` of its files, from which they went their own
/// way from the copy's send of this device's name; -1 when that is not known.
int64_t ForkedAt(const BoxNumbers& numbers, int64_t forkLaunch) {
    const auto at = std::ranges::find(numbers.AtLaunches, forkLaunch, &NumberedAtLaunch::Launch);
    if (forkLaunch == 0 || at == numbers.AtLaunches.end() || at->Last < 0 || at->Last > numbers.Last) return -1;
    return at->Last;
}

/// Files that went their own way once their boxes were numbered up to `forked`, as files put back from a backup older
/// than a send of this device's name do, while that send holds numbers of this device's up to `theirLast`: the boxes
/// that these files numbered since take numbers after those, in their order, so that no number names two boxes, and
/// the numbers between are the send's to bring. Once the join took in that send, the files went no way of their own.
void NumberOnAfterFork(PendingLootboxes& queues, BoxNumbers& numbers, const std::string& device, int64_t theirLast,
                       int64_t forked) {
    if (forked >= numbers.Last || theirLast <= forked || theirLast - forked > MostAheadOfFiles) return;
    const int64_t shift = theirLast - forked;
    if (numbers.Last > HighestNumber - shift) return;
    for (auto& [origin, boxes] : queues.UnopenedLootBoxes) {
        for (PendingLootboxItem& box : boxes) {
            if (box.Device == device && box.Number > forked) box.Number += shift;
        }
    }
    numbers.Last += shift;
    for (NumberedAtLaunch& launch : numbers.AtLaunches) {
        if (launch.Last > forked) launch.Last += shift;
    }
    // Of this device's numbers, these files have seen those up to the fork, and their own since.
    if (int64_t* seen = numbers.Seen.TryGet(device)) *seen = std::min(*seen, forked);
}

}  // namespace

bool Number(PendingLootboxes& queues, BoxNumbers& numbers, const std::string& device) {
    const bool isFirst = !std::exchange(numbers.IsOn, true);
    // This device has seen its own numbers up to the last, unless its wallet was lost since: then the next join
    // brings back what the server's copy holds of them.
    const int64_t* ownSeen = numbers.Seen.TryGet(device);
    const bool hasSeenOwn = (ownSeen ? *ownSeen : 0) == numbers.Last;
    bool hasNumbered = false;
    for (auto& [origin, boxes] : queues.UnopenedLootBoxes) {
        for (PendingLootboxItem& box : boxes) {
            if (!box.Device.empty() || box.Number != 0) continue;
            std::string name = isFirst ? OlderKind(box) : device;
            int64_t& last = isFirst ? numbers.Seen[name] : numbers.Last;
            // Numbers that no play reaches come from a copy that did not number its boxes so: it numbers no more, and
            // its boxes that are left unnumbered are not taken.
            if (last < 0 || last >= HighestNumber) continue;
            box.Device = std::move(name);
            box.Number = ++last;
            hasNumbered = true;
        }
    }
    if (hasSeenOwn && numbers.Last > 0) numbers.Seen[device] = numbers.Last;
    const bool isMirrored = queues.Seen == numbers.Seen;
    queues.Seen = numbers.Seen;
    return hasNumbered || isFirst || !isMirrored;
}

void Restore(BoxNumbers& numbers, const PendingLootboxes& queues) {
    numbers.Seen.clear();
    for (const auto& [from, number] : queues.Seen) {
        if (numbers.Seen.size() == MostSeen) break;
        if (!from.empty() && from.size() <= LongestSeenName && number > 0 && number <= HighestNumber) {
            numbers.Seen[from] = number;
        }
    }
}

void Join(PendingLootboxes& queues, BoxNumbers& numbers, const std::string& device, const PendingLootboxes& theirs,
          const BoxNumbers& theirNumbers, int64_t forkLaunch) {
    // How far they have seen each device's numbers: at least as far as the boxes they hold, and of this device no
    // further than it had numbered when it last sent its profile to the server, as no copy can have seen more of its
    // boxes, however far a copy says it has.
    OrderedMap<std::string, int64_t> theirSeen;
    for (const auto& [from, number] : theirNumbers.Seen) {
        if (theirSeen.size() == DeviceNames::Most) break;
        if (DeviceNames::IsName(from) && number > 0 && number <= HighestNumber) {
            theirSeen[from] = number;
        }
    }
    std::set<Id> theirIds;
    for (const auto& [origin, boxes] : theirs.UnopenedLootBoxes) {
        for (const PendingLootboxItem& box : boxes) {
            if (!IsValid(box) || !theirIds.insert(IdOf(box)).second) continue;
            int64_t* seen = theirSeen.TryGet(box.Device);
            if (!seen && theirSeen.size() < DeviceNames::Most) seen = &theirSeen[box.Device];
            if (seen) *seen = std::max(*seen, box.Number);
        }
    }
    const int64_t forked = ForkedAt(numbers, forkLaunch);
    const int64_t* theirOwn = theirSeen.TryGet(device);
    if (theirOwn && forked >= 0) NumberOnAfterFork(queues, numbers, device, *theirOwn, forked);
    // The send of this device's name that files went on from holds all that they had numbered by then.
    const int64_t sent = std::max(numbers.Sent == BoxNumbers::UnknownSent ? numbers.Last : numbers.Sent, forked);
    const int64_t last = numbers.Last;
    if (int64_t* own = theirSeen.TryGet(device)) {
        // Numbers of this device's beyond its last were given here after its files were written, as on a device put
        // back from its own older backup: it numbers on after them, so that no number names two boxes. The boxes
        // that they hold come back below; what they say they saw beyond what this device sent deletes nothing.
        if (*own > last && *own - last <= MostAheadOfFiles) numbers.Last = *own;
        *own = std::min({*own, sent, last});
    }

    // This device's boxes stay unless they have seen one and no longer hold it.
    std::set<Id> held;
    for (auto& [origin, boxes] : queues.UnopenedLootBoxes) {
        std::erase_if(boxes, [&](const PendingLootboxItem& box) {
            return box.IsNumbered() && !theirIds.contains(IdOf(box)) && HasSeen(theirSeen, box);
        });
        for (const PendingLootboxItem& box : boxes) held.insert(IdOf(box));
    }
    // Theirs come unless this device has seen them already, or numbered none such, after this device's own.
    for (const auto& [origin, boxes] : theirs.UnopenedLootBoxes) {
        std::vector<PendingLootboxItem>& queue = queues.UnopenedLootBoxes[origin];
        for (const PendingLootboxItem& box : boxes) {
            if (queue.size() >= KnownItems::MaxQueuedLootBoxes) break;
            const bool isPossible = box.Device != device || box.Number <= numbers.Last;
            if (IsValid(box) && isPossible && box.Origin == origin && !HasSeen(numbers.Seen, box) &&
                held.insert(IdOf(box)).second) {
                queue.push_back(box);
            }
        }
    }
    for (const auto& [from, number] : theirSeen) {
        if (from == device || (!numbers.Seen.contains(from) && numbers.Seen.size() >= DeviceNames::Most)) continue;
        int64_t& seen = numbers.Seen[from];
        seen = std::max(seen, number);
    }
    if (numbers.Last > 0) numbers.Seen[device] = numbers.Last;
    queues.Settle(KnownItems::MaxQueuedLootBoxes);
    queues.Seen = numbers.Seen;
}

}  // namespace Quarn::Corvane::WaitingBoxes
