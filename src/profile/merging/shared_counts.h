#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/ordered_map.h"

namespace Quarn::Corvane {

class CloudSyncModel;
class ProfileModel;
struct LaunchesSent;
struct NameLeft;
struct SharedCount;

/// The counts that every device of the player raises, and some lower: the balances that last for good, the boxes
/// opened, runs, time in runs, purchases, start-ups, the achievements that count what was done, and the season's
/// tokens. Each is kept with the profile as what each device added and took (`SharedCount`), under the device's own
/// name for good, so that the join of two copies keeps what either device earned and spent since the copy they last
/// shared, and counts nothing twice: name by name, the larger of each part, which is the same in any order and when
/// repeated. A device that a hostile copy makes up can spend a balance down in the same way: what it says it spent
/// cannot be told from another device's honest spending. A copy's tally is held to the bound of its count.
///
/// When devices spent together more than they shared, the count stops at zero: the goods were given on each device,
/// and a balance below zero would take from what is earned next. The overspend is given back once, the same on every
/// device, so later earnings count in full. A count at its bound still shows what is spent.
///
/// A count keeps `DeviceNames::Most` names, the first in the order of their names, the same on every device whatever
/// order the copies came in; a copy that names more is refused whole (`WhyMadeUp`), as no account has that many
/// devices. A copy's tally with a part that no device could keep, below zero or beyond a lifetime's, is not read. No
/// copy lowers any part of this device's own tally below what its files hold, and once a part of it is at its bound,
/// what the device does goes on under a new name. A folded sum that an older build kept is one tally from then on,
/// which never changes again (`SharedCount::FoldedName`), and the names it folded are read under no tally of their own
/// (`CloudSyncModel::FoldedNames`).
namespace SharedCounts {

/// The achievements whose progress counts what was done (`ProfileManager::SummedAchievementTypes`), by type: true for
/// those whose progress starts again at 0 when a tier is collected, which count each tier as a count of its own.
using SummedAchievements = std::unordered_map<std::string, bool>;

/// Takes into this device's tallies what each count changed since they were last kept, and numbers the boxes that
/// have come to wait since. The first time, what the counts hold is where they start for every device: the gifts of a
/// first start. An account has one set of them: what a device spends of its own before it first meets another
/// device's copy stays spent, and at that join only what is left of them goes (`CloudSyncModel::Gifts`). On files that
/// hold no record of the counts (`CloudSyncModel::IsRecordLost`), the record is taken up again from this device's part
/// of it that each model keeps in its own file (`OwnTallyRecord`), wherever the files were kept: a folder renamed,
/// moved or put back takes its record back as one that stayed would, and then, kept on another installation, goes on
/// as a copy does (below), so that its play counts once. A count without such a part holds as this device's what it
/// holds beyond the tallies of the first copy joined. The counts of
/// a model whose file was lost (`CloudSyncModel::LostModels`) hold only what this device does from then on. Every
/// change of the tallies is written into the models' parts too, here, in `Send`, `Sent` and in `Join`. Says whether
/// the tallies changed.
///
/// `installation` names the installation, when it is known, by what a copy of its files does not carry. A profile
/// kept on another installation is a copy of its files, such as a second phone set up from the first one's backup or
/// a data folder copied to another computer: what its tallies hold stays the other device's, which goes on playing
/// under that name, and this device takes a name of its own, with what was left of that device's starting gifts
/// (`CloudSyncModel::GiftsElsewhere`). So does a folder moved on one computer, which cannot be told from a copy, and a
/// profile whose counts were kept under no stamp or under a stamp of an older kind.
bool Keep(ProfileModel& profile, const SummedAchievements& summedAchievements, std::string_view installation = {});

/// Why no account's devices could have written the copy's record of the counts: a count that names more devices than
/// a count keeps (`DeviceNames::Most`), or more folded names than an older build kept. Such a copy is refused whole,
/// and this device's own upload takes its place. Empty for a record that the devices' own joins could have written.
/// (A tally with a part that no device could keep is not read, and the rest of the copy is.)
std::string WhyMadeUp(const CloudSyncModel& copy);

/// Just before the profile goes to the server, once `Keep` has run: the upload holds this device's tallies as they
/// stand, and what the counts held of no known device is settled as this device's. Says whether that changed
/// anything.
bool Send(ProfileModel& profile);

/// Once the server has answered that it took the upload that `Send` made: only then does this device count it as sent,
/// its tallies and boxes as exchanged, and its starting gifts as the account's. Says whether that changed anything.
bool Sent(ProfileModel& profile);

/// The join of two copies of a count as a device that holds neither reads them: where it starts and what was given
/// back, the larger, and name by name the larger of each part, each part held to the count's bound `most` (nothing
/// taken of a count that only rises); names beyond `DeviceNames::Most` are not read, in the order of their names.
void JoinCount(SharedCount& into, const SharedCount& copy, int64_t most, bool canFall);

/// The join of two records of the devices' last sends (`CloudSyncModel::Sends`) as a device that holds neither reads
/// them: name by name, the send kept later, or else the one whose launches come later in their order; a send that no
/// device could keep is not read, and of the names the first `DeviceNames::Most` in the order of their names are kept.
void JoinSends(OrderedMap<std::string, LaunchesSent>& into, const OrderedMap<std::string, LaunchesSent>& copy);

/// The join of two records of the tallies that files left of a name they no longer play under (`CloudSyncModel::Left`)
/// as a device that holds neither reads them: name by name, the union of what each left, by its launches, with the
/// larger of each part where both hold the same; one that no device could keep is not read. Of a name, the
/// `CloudSyncModel::MostLeft` whose launches come last in their order are kept, and of the names the first
/// `CloudSyncModel::MostLeftNames` in the order of their names.
void JoinLeft(OrderedMap<std::string, std::vector<NameLeft>>& into,
              const OrderedMap<std::string, std::vector<NameLeft>>& copy);

/// The launch of these files from which they went their own way from the copy's last send of this device's own name,
/// by the marks of the launches that each passed through, as files put back from a backup older than that send do;
/// 0 when the copy's send holds nothing that these files lack, or its launches are not among theirs.
int64_t ForkLaunch(const CloudSyncModel& sync, const CloudSyncModel& copy);

/// After the models of `other` were merged into `source`, which was kept just before: joins the tallies of both and
/// sets every count to its total, holding the season's tokens to `seasonTokens`. A copy from a build that kept no
/// tallies adds to where the counts start what the merge took from it; when it is the copy that files of such a build
/// last exchanged, or a copy whose counts start where that one's held, only what those files hold beyond it is this
/// device's own (`CloudSyncModel::LastShared`). A device that moved onto another account of the
/// player's (`CloudSyncModel::JoinsAccountOf`) joins that account's copy as a new device meets its account: what its
/// own account spent of its starting gifts stays spent, and no device of the other account falls for it, however many
/// of its devices move over one by one. There it goes on under a new name, and the old one keeps all that its files
/// played under it, which is left in the record with the marks of its launches (`CloudSyncModel::Left`): files put
/// back on the account it left from a backup of before the move go on under the old one, and once they meet what was
/// left, take in what the moved files played after the backup. How far a balance of this device's fell by the rule of
/// the starting gifts goes into `CloudSyncModel::GiftsGone`.
void Join(ProfileModel& source, const ProfileModel& other, const SummedAchievements& summedAchievements,
          int seasonTokens);

}  // namespace SharedCounts
}  // namespace Quarn::Corvane
