#pragma once

#include <string>

namespace Quarn::Corvane {

struct BoxNumbers;
struct PendingLootboxes;

/// The boxes that wait to be opened, on all of the player's devices. The device that first keeps a box with the profile
/// numbers it, and each copy knows how far it has seen each device's numbers: so the join of two copies keeps a box
/// that waits on both, or on one while the other has not seen it yet, and leaves out one that the other has seen and
/// no longer holds, as it was opened there. A box earned on each device is kept, one opened on either is not paid
/// again, and the join is the same in either order and when repeated. A box opened on both devices while they were
/// apart was paid on each: what each device paid while apart is its own.
namespace WaitingBoxes {

/// Numbers the boxes that are not numbered yet, as `device` does. The first time, the boxes that waited before boxes
/// were numbered are numbered by kind, as every device that holds the same boxes numbers them. Says whether any box
/// was numbered.
bool Number(PendingLootboxes& queues, BoxNumbers& numbers, const std::string& device);

/// After the record of the profile's sync was lost while the wallet was not: how far this device had seen each
/// device's numbers, as the wallet wrote it beside its boxes, within the bounds of what a device writes.
void Restore(BoxNumbers& numbers, const PendingLootboxes& queues);

/// Joins the numbered boxes of another copy, `theirs`, with how far it has seen each device's numbers, into the
/// numbered boxes of `device`. Of this device's own boxes, a copy can tell only of those that it had sent to the
/// server. `forkLaunch`, when not 0, is the launch from which this device's files went their own way from the copy's
/// last send of this device's name (`SharedCounts::ForkLaunch`): the boxes they numbered since number on after the
/// send's.
void Join(PendingLootboxes& queues, BoxNumbers& numbers, const std::string& device, const PendingLootboxes& theirs,
          const BoxNumbers& theirNumbers, int64_t forkLaunch = 0);

}  // namespace WaitingBoxes
}  // namespace Quarn::Corvane
