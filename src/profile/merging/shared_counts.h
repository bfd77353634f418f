#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace Quarn::Corvane {

class ProfileModel;

/// The counts that every device of the player raises, and some lower: the balances that last for good, the boxes
/// opened, runs, time in runs, purchases, start-ups, the achievements that count what was done, and the season's
/// tokens. Each is kept with the profile as what each device added and took (`SharedCount`), so that the join of two
/// copies keeps what either device earned and spent since the copy they last shared, and counts nothing twice. A
/// device that a hostile copy makes up can spend a balance down in the same way: what it says it spent cannot be told
/// from another device's honest spending.
///
/// When devices spent together more than they shared, the count stops at zero: the goods were given on each device,
/// and a balance below zero would take from what is earned next. The overspend is given back once, the same on every
/// device, so later earnings count in full.
///
/// A count keeps 128 names. Beyond them the devices that went quiet longest fold, in every count at once, into each
/// count's folded sum, and their names into the record's folded names (`CloudSyncModel::Folded`): a folded name's
/// tallies are final, and no copy's tally of it counts again. A device that meets its own name folded plays on under a
/// new one, with what it had not sent: a copy can hold of its tally only what it last sent (`SharedCount::Sent`, kept
/// with its files; none before its first upload). The join of two folded sums is the larger one, after each side has
/// folded what the other folded, so a copy whose sum holds less than it folds takes nothing. A count holds its folded
/// sum in its total too: of a copy that names what it folded, a sum that is none, or whose net is less than what the
/// count held beyond where it starts, what was given back and the net of the tallies the copy lists, is read as added
/// that much more than it took, for the copy may be the only one that holds what a device now gone folded. What a sum
/// took stays taken: made-up spending cannot be told from what folded devices spent. Every name that a copy lists is
/// read, whatever its order; a tally that a copy neither lists nor folds stays; no copy lowers any part of this
/// device's own tally. An older build's fold mark folds, once, what it shows folded, when the copy's clock has reached
/// it.
namespace SharedCounts {

/// The achievements whose progress counts what was done (`ProfileManager::SummedAchievementTypes`), by type: true for
/// those whose progress starts again at 0 when a tier is collected, which count each tier as a count of its own.
using SummedAchievements = std::unordered_map<std::string, bool>;

/// Takes into this device's tallies what each count changed since they were last kept, and numbers the boxes that
/// have come to wait since. The first time, what the counts hold is where they start for every device: the gifts of a
/// first start. An account has one set of them: what a device spends of its own before it first meets another
/// device's copy stays spent, and at that join only what is left of them goes (`CloudSyncModel::Gifts`). On files that
/// hold no record of the counts (`CloudSyncModel::IsRecordLost`), the record is taken up again from this device's part
/// of it that each model keeps in its own file (`OwnTallyRecord`), where that was kept on this installation; a count
/// without such a part holds as this device's what it holds beyond the tallies of the first copy joined. The counts of
/// a model whose file was lost (`CloudSyncModel::LostModels`) hold only what this device does from then on. Every
/// change of the tallies is written into the models' parts too, here, in `Send` and in `Join`. Says whether the tallies
/// changed.
///
/// `installation` names the installation, when it is known, by what a copy of its files does not carry. A profile
/// kept on another installation is a copy of its files, such as a second phone set up from the first one's backup or
/// a data folder copied to another computer: what its tallies hold stays the other device's, which goes on playing
/// under that name, and this device takes a name of its own, with what was left of that device's starting gifts
/// (`CloudSyncModel::GiftsElsewhere`). So does a profile whose counts were kept under no stamp
/// or under a stamp of an older kind, which cannot tell its own files from a copy.
bool Keep(ProfileModel& profile, const SummedAchievements& summedAchievements, std::string_view installation = {});

/// Just before the profile goes to the server, once `Keep` has run: the server's copy holds this device's tallies as
/// they stand, and what the counts held of no known device is settled as this device's. Says whether that changed
/// anything.
bool Send(ProfileModel& profile);

/// After the models of `other` were merged into `source`, which was kept just before: joins the tallies of both and
/// sets every count to its total, holding the season's tokens to `seasonTokens`. A copy from a build that kept no
/// tallies adds to where the counts start what the merge took from it; when it is the copy that files of such a build
/// last exchanged, or a copy whose counts start where that one's held, only what those files hold beyond it is this
/// device's own (`CloudSyncModel::LastShared`). A device that moved onto another account of the
/// player's (`CloudSyncModel::JoinsOtherAccount`) joins that account's copy as a new device meets its account: what its
/// own account spent of its starting gifts stays spent, and no device of the other account falls for it. How far a
/// balance of this device's fell by the rule of the starting gifts goes into `CloudSyncModel::GiftsGone`.
void Join(ProfileModel& source, const ProfileModel& other, const SummedAchievements& summedAchievements,
          int seasonTokens);

}  // namespace SharedCounts
}  // namespace Quarn::Corvane
