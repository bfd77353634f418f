#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "profile/model_base.h"

namespace Quarn::Corvane {

/// What one device added to a shared count, and what it took from it, since the count was first kept.
struct DeviceTally {
    QUARN_VALUE(DeviceTally)

    bool HoldsNothing() const { return Added == 0 && Taken == 0; }
    bool operator==(const DeviceTally&) const = default;

    int64_t Added = 0;
    int64_t Taken = 0;
    /// When the device last changed it, on the clock of the profile's records (`CloudSyncModel::Clock`).
    int64_t Kept = 0;
    /// When the device last put it in an upload to the server, in unix milliseconds of its own wall clock; 0 before
    /// then. A copy that holds the tally holds it as it stood at that time.
    int64_t SentAt = 0;
    /// Of that upload: when the files that the launch which made it read were written
    /// (`CloudSyncModel::FilesWrittenAt`), 0 for a launch that no file held. What the tally held then is past what it
    /// held at that launch, whatever the wall clock said when it was sent.
    int64_t SentFrom = 0;
};

/// This device's own tally of a count as it stood once a launch had taken in what its files held, and when those
/// files were written (unix milliseconds of the device's wall clock).
struct LoadedTally {
    QUARN_VALUE(LoadedTally)

    bool operator==(const LoadedTally&) const = default;

    int64_t WrittenAt = 0;
    int64_t Added = 0;
    int64_t Taken = 0;
    /// The mark of the launch (`CloudSyncModel::Lineage`); 0 in files of a build that drew none.
    int64_t Launch = 0;
};

/// The launches that a device's tallies had passed through when it last sent them, as it marked them: a device that
/// meets a send of its own name that names launches its files never made knows that its files are older than that
/// send, and by the last launch both name, what of its play is past that send and what came since.
struct LaunchesSent {
    QUARN_VALUE(LaunchesSent)

    bool operator==(const LaunchesSent&) const = default;

    /// When it was sent, on the clock of the profile's records (`CloudSyncModel::Clock`): of two, the later is kept.
    int64_t Kept = 0;
    std::vector<int64_t> Launches;  ///< As `CloudSyncModel::Lineage` at that send.
};

/// A name's tallies as files kept under it held them when they moved onto another of the player's accounts, where they
/// went on under a new name: a backup of those files put back on the account they left goes on under it, and once it
/// meets this, by the marks of the launches it knows what of the moved files' play it holds and takes in the rest.
struct NameLeft {
    QUARN_VALUE(NameLeft)

    bool operator==(const NameLeft&) const = default;

    std::vector<int64_t> Launches;  ///< As `CloudSyncModel::Lineage` then, the launch that moved last.
    /// By the count's key: what the name had added and taken then.
    OrderedMap<std::string, DeviceTally> Tallies;
    /// By the count's key: the name's tally at each of those launches, as `CloudSyncModel::LineageLoads` held them.
    /// Two files that each left the name tell by them what each played apart from the other.
    OrderedMap<std::string, std::vector<LoadedTally>> Loads;
    /// As `CloudSyncModel::Merged` then: the launches of the name's other copies whose play the tallies hold too.
    std::vector<int64_t> Merged;
};

/// A count that every device of the player raises, and may lower, such as coins or runs: what it held when it was
/// first kept, and then what each device added and took, under its own name. Two copies join by taking, name by name,
/// the larger of each part, so nothing is counted twice, and the join is the same in any order and when repeated.
struct SharedCount {
    QUARN_VALUE(SharedCount)

    /// Added less taken over all devices, over `Start` and `Forgiven`, less `Dropped`.
    int64_t Total() const;

    int64_t Start = 0;  ///< What every device held when it was first kept: the gifts of a first start, or older play.
    /// What devices spent together beyond what they shared: it is given back, so that the count stops at zero.
    int64_t Forgiven = 0;
    /// Of a balance: what its devices added together beyond its bound, which it never held. It is taken out for good,
    /// so that what is spent at the bound shows, and what is earned once it is below it.
    int64_t Dropped = 0;
    /// What this device's count held when it was last kept; never taken from another copy.
    int64_t Seen = 0;
    /// For `Seen` once the count's model was lost here: what it holds next is no change of this device's.
    static constexpr int64_t UnknownSeen = -1;
    /// What the count held when this device began its tallies with no record of its own (its record was lost, or an
    /// older build kept none): some of it may be other devices' play that a copy's tallies hold. Settled once, at the
    /// first join with a copy that kept tallies or at the first upload, as what it holds beyond them. Never taken
    /// from another copy.
    int64_t Unsettled = 0;
    /// Every device's tally under its own name, for good; at most `DeviceNames::Most` names beside `FoldedName`, the
    /// first in the order of their names.
    OrderedMap<std::string, DeviceTally> Devices;
    /// Read from files of an older build that folded the quietest devices into one sum: it is kept as the tally of
    /// `FoldedName`, which never changes again, and is never written. The names it holds are
    /// `CloudSyncModel::FoldedNames`.
    std::optional<DeviceTally> Folded;
    static constexpr std::string_view FoldedName = "folded";
    /// Not saved: this device's own tally as an upload took it, until the server answers that it has it.
    std::optional<DeviceTally> Sending;

    /// Not saved: this device's own tally when the profile was loaded or last exchanged with the server, at the time
    /// its files or that exchange hold. A copy whose tally of this device was kept later holds a past that this
    /// device's files no longer hold, as on a device put back from its own older backup.
    std::optional<DeviceTally> Exchanged;
};

/// How far this device had numbered its boxes at one of its launches, once the launch had numbered those that its
/// files held unnumbered.
struct NumberedAtLaunch {
    QUARN_VALUE(NumberedAtLaunch)

    bool operator==(const NumberedAtLaunch&) const = default;

    int64_t Launch = 0;  ///< The launch's mark (`CloudSyncModel::Lineage`).
    int64_t Last = 0;    ///< As `BoxNumbers::Last` then.
};

/// How the boxes waiting in the wallet are told apart on the player's devices: each device numbers the boxes it keeps,
/// and a copy knows how far it has seen each device's numbers, so that a box it has seen and no longer holds was
/// opened.
struct BoxNumbers {
    QUARN_VALUE(BoxNumbers)

    bool IsOn = false;  ///< False in a copy of a build that did not number its boxes.
    int64_t Last = 0;   ///< The number that this device gave its last box; never taken from another copy.
    /// What `Last` was when this device last wrote its profile to the server: no copy can have seen a later box of
    /// this device's. Never taken from another copy; unknown in a profile of an older build, which takes it as `Last`.
    int64_t Sent = UnknownSent;
    static constexpr int64_t UnknownSent = -1;
    /// Not saved: what `Last` was when an upload was made, until the server answers that it has it.
    int64_t Sending = UnknownSent;
    /// Of each device, the highest number of its boxes that this copy has seen. The boxes that waited before boxes were
    /// numbered count by kind, as if each kind were a device of its own, so that two devices number them alike.
    OrderedMap<std::string, int64_t> Seen;
    /// Of each launch of `CloudSyncModel::Lineage`, how far it found this device's boxes numbered. Files put back from
    /// a backup number the boxes they earn after the backup's, as a later send of this name numbered its own: once
    /// they meet that send, theirs take numbers after the send's. Never taken from another copy.
    std::vector<NumberedAtLaunch> AtLaunches;
};

/// The launches of a name that these files went on from (`CloudSyncModel::FormerNames`), as they stood when they did:
/// a send of that name from another copy of its files, as one made before a backup of them was put back, tells by
/// them where its play and theirs went apart, as a send of this device's own name does by `CloudSyncModel::Lineage`.
struct NameLaunches {
    QUARN_VALUE(NameLaunches)

    bool operator==(const NameLaunches&) const = default;

    std::vector<int64_t> Lineage;  ///< As `CloudSyncModel::Lineage` then.
    std::vector<int64_t> Merged;   ///< As `CloudSyncModel::Merged` then.
    /// By the count's key: the name's tally at each of those launches since these files last exchanged the profile,
    /// as `CloudSyncModel::Loads`, until a join with a copy that holds anything of the name.
    OrderedMap<std::string, std::vector<LoadedTally>> Loads;
    /// By the count's key: the name's tally at each of those launches, as `CloudSyncModel::LineageLoads`, until a join
    /// changes what these files hold of it. Until then they left the name as files that move onto another account
    /// do, and a copy that holds what another copy of theirs left of it tells by these what each played apart.
    OrderedMap<std::string, std::vector<LoadedTally>> LineageLoads;
};

/// What one count held when this device last kept it, and its own tally of it, as `OwnTallyRecord` keeps them.
struct OwnCount {
    QUARN_VALUE(OwnCount)

    bool operator==(const OwnCount&) const = default;

    int64_t Seen = 0;       ///< As `SharedCount::Seen`.
    int64_t Unsettled = 0;  ///< As `SharedCount::Unsettled`.
    DeviceTally Tally;
    /// Of a file of an older build: this device's tally as it last sent it, none before it ever sent one.
    std::optional<DeviceTally> Sent;
    std::vector<LoadedTally> Loads;         ///< As `CloudSyncModel::Loads`.
    std::vector<LoadedTally> LineageLoads;  ///< As `CloudSyncModel::LineageLoads`.
    /// As `SharedCount::Start`; none in a file of an older build.
    std::optional<int64_t> Start;
    /// As this count's entry of `CloudSyncModel::Gifts`, while it has one.
    std::optional<int64_t> Gift;
    /// Of each of `CloudSyncModel::FormerNames`, its tally as these files hold it.
    OrderedMap<std::string, DeviceTally> Former;
};

/// This device's own part of the record of the counts that a model holds, kept in the model's own file and written
/// again with every change of that part: when the record's file is lost and the model's is not, the model still
/// tells what of its counts this device did and what came from its other devices. Never taken from another copy.
struct OwnTallyRecord {
    QUARN_VALUE(OwnTallyRecord)

    bool operator==(const OwnTallyRecord&) const = default;

    std::string DeviceId;      ///< The name that the tallies were kept under.
    std::string Installation;  ///< The installation they were kept on, as `CloudSyncModel::Installation`.
    OrderedMap<std::string, OwnCount> Counts;  ///< By the count's key.
    std::vector<int64_t> Launches;             ///< As `CloudSyncModel::Launches`.
    std::vector<int64_t> Lineage;              ///< As `CloudSyncModel::Lineage`.
    std::vector<int64_t> Merged;               ///< As `CloudSyncModel::Merged`.
    /// Of the wallet's: how far this device had numbered its boxes and sent them (`BoxNumbers::Last`, `Sent`).
    int64_t LastBox = 0;
    int64_t SentBox = BoxNumbers::UnknownSent;
    std::vector<NumberedAtLaunch> BoxesAtLaunches;  ///< As `BoxNumbers::AtLaunches`.
    /// As `CloudSyncModel::FormerLaunches`, with the loads of this model's counts.
    OrderedMap<std::string, NameLaunches> FormerLaunches;
};

/// The stamp of the last exchange with the server. Equal stamps on both sides mean that there is nothing to merge.
class CloudSyncModel : public ModelBase {
    QUARN_RECORD(CloudSyncModel, ModelBase)

    static constexpr std::string_view FilePath = "cloud_sync.json";
    static constexpr std::string_view DefaultValue = "default_cloud_sync_value";

    std::string_view Identifier() const override { return "cloudSync"; }
    std::string_view FileName() const override { return FilePath; }

    void SetLastSync(std::string hash);

    std::string LastSync{DefaultValue};
    /// This installation's name in the shared counts; never taken from another copy. Empty until they are first kept.
    std::string DeviceId;
    /// The installation that the counts were last kept on, as a stamp of what a copy of the game's files does not
    /// carry (`Platform::InstallationId`). Empty in a profile of an older build.
    std::string Installation;
    OrderedMap<std::string, SharedCount> Counts;  ///< By the count's key.
    /// Of files of an older build that folded the quietest devices into one sum in every count: the names it folded,
    /// each with the last time it had sent its tallies then. A folded name is in the sum, and is never read as a
    /// tally of its own again; a device that finds its own name folded goes on under a new one. None in files of a
    /// build that did not fold, and written only where there are some; at most `MostFolded`, the first by name.
    std::optional<OrderedMap<std::string, int64_t>> FoldedNames;
    static constexpr size_t MostFolded = 4096;
    BoxNumbers Boxes;
    /// Rises with every change of this device's tallies, and to the highest of a copy it joins: a tally kept later
    /// than another, on any device, is kept at a higher time.
    int64_t Clock = 0;
    /// When the files that each launch since this device last exchanged the profile with the server read were
    /// written, in the order the launches came (not by those times, which a clock set back or ahead puts out of order),
    /// at most `MostLaunches`; never taken from another copy. A copy whose tally of this device was sent after the
    /// files of a launch were written holds what the device did before that launch and none of what it did after,
    /// though the records' clock may say otherwise: on a device put back from a backup that plays on before it meets
    /// the server, that clock went back with its files.
    std::vector<int64_t> Launches;
    static constexpr size_t MostLaunches = 16;
    /// By the count's key: this device's own tally at each of `Launches` at which the count was kept, in their order.
    /// Never taken from another copy.
    OrderedMap<std::string, std::vector<LoadedTally>> Loads;
    /// A random mark of each of the last `MostLaunches` launches that these files passed through under this name, in
    /// the order they came, the current one last; never taken from another copy. Files put back from a backup hold
    /// the launches up to the backup and then their own, which no send made since the backup names: the first launch
    /// of theirs after the last that a send of this name names read what the send holds already, and what they played
    /// since is theirs alone, whatever the clocks said.
    std::vector<int64_t> Lineage;
    /// By the count's key: this device's own tally at each launch of `Lineage`, as `Loads` holds it, through the
    /// uploads and the joins since, with what those took in of play that went apart from these files at a launch they
    /// know, and cleared by one that took in any other of this device's own tallies. Should these files move onto
    /// another of the player's accounts, they tell where a backup of them, put back on the account they left, went
    /// apart from them (`FormerLaunches`). Never taken from another copy.
    OrderedMap<std::string, std::vector<LoadedTally>> LineageLoads;
    /// Marks of this name's launches that a copy's send named and these files never made, as a device put back from a
    /// backup meets them: a join took in what they played, and a copy that names them holds nothing more of theirs.
    /// Never taken from another copy; at most `MostLaunches`, the latest kept.
    std::vector<int64_t> Merged;
    /// By each device's name: the launches of its last send (`LaunchesSent`), at most `DeviceNames::Most`, the first
    /// in the order of their names. Written only where there are some.
    OrderedMap<std::string, LaunchesSent> Sends;
    /// By each device's name: its tallies as files kept under it left them when they moved onto another of the
    /// player's accounts, or sent after they went on under a new name elsewhere (`NameLeft`), of the counts this
    /// device keeps, at most `MostLeft` of a name, and names at most
    /// `MostLeftNames`, the first in the order of their names. Written only where there are some.
    OrderedMap<std::string, std::vector<NameLeft>> Left;
    static constexpr size_t MostLeft = 4;
    static constexpr size_t MostLeftNames = 64;
    /// By the count's key: what each balance held of this installation's starting gifts when the counts were first
    /// kept, until its first join with another device's copy or its first upload. At that join, what this device
    /// spent of them stays spent, and only what is left of them goes, as an account has one set of them. Never taken
    /// from another copy.
    OrderedMap<std::string, int64_t> Gifts;
    /// Of files that went on under a new name before their first join or upload, as a data folder copied to another
    /// computer does: by each name they were kept under before, the gifts that it held as `Gifts` then. That name
    /// keeps the rule of its gifts on its own installation, and at this device's first join with a copy that knows
    /// nothing of it yet, what it had spent of them stays spent in its tally here too, so that no other device's
    /// balance falls for it. Never taken from another copy; at most `MostGiftsElsewhere`, the latest kept.
    OrderedMap<std::string, OrderedMap<std::string, int64_t>> GiftsElsewhere;
    static constexpr size_t MostGiftsElsewhere = 16;
    /// The names that these files were kept under before they went on under this one, on the installation they were
    /// moved or copied from, until the server takes an upload of this device's: what they hold of those names' tallies
    /// may be play that no copy holds yet, as in a folder moved with its play unsent. Kept in the models' own parts
    /// too. Never taken from another copy; at most `MostGiftsElsewhere`, the latest kept.
    std::vector<std::string> FormerNames;
    /// Of each of `FormerNames`, the launches that these files passed through under it. Kept in the models' own parts
    /// too; never taken from another copy.
    OrderedMap<std::string, NameLaunches> FormerLaunches;
    /// The stamp of the copy of a build that kept no tallies whose counts are where these start (`SharedCount::Start`),
    /// when the first device to keep tallies had last exchanged that copy: the files of any device that last exchanged
    /// it hold beyond where the counts start only that device's own play. Empty while none is known.
    std::string StartStamp;
    /// Of files of a build that kept no tallies: the stamp of the copy that they last exchanged (`LastSync`, which the
    /// launch clears, so that the server's copy is merged), until what their counts hold is settled. What they held
    /// of the counts beyond that copy's, or where counts start that began there (`StartStamp`), is this device's own.
    std::string LastShared;
    /// Not saved: the account that this device moved from onto another account of the player's, empty while it moved
    /// onto none. The next join, with that account's copy, joins two accounts: what the one it moved from spent of its
    /// starting gifts stays spent there (`SharedCounts::Join`), however many of its devices move over, and when.
    std::string JoinsAccountOf;
    /// Not saved: the profile was read from files that hold no record of the counts, lost or of an older build, so
    /// what its counts hold may hold what a copy's tallies hold too.
    bool IsRecordLost = false;
    /// Not saved: when the files of the record that the profile was read from were written, in unix milliseconds of
    /// the device's wall clock; 0 for a profile that no file held.
    int64_t FilesWrittenAt = 0;
    /// Not saved: the tallies were kept since the profile was read, and this launch is the last of `Lineage` (and among
    /// `Launches`, when files held the profile).
    bool IsLaunchKept = false;
    /// Not saved: this launch's mark in `Lineage`, 0 until the tallies are first kept.
    int64_t LaunchMark = 0;
    /// Not saved: `Loads` as this launch kept them, through the uploads and the joins since, as `LineageLoads` are
    /// kept. Should these files go on under a new name in this launch, they tell where a backup of them put back
    /// elsewhere went apart from what the old name holds.
    OrderedMap<std::string, std::vector<LoadedTally>> LaunchLoads;
    /// Not saved: by the currency's name, how far the joins since this was last cleared lowered each of this device's
    /// balances by the rule that an account has one set of starting gifts.
    OrderedMap<std::string, int64_t> GiftsGone;
    /// Not saved: the models whose files could not be read, by identifier. What their counts hold next is not taken
    /// as spent, and the next join with the server's copy brings back what the tallies hold.
    std::vector<std::string> LostModels;

    /// After the wallet was lost on this device: the next join with the server's copy brings its boxes back.
    void ForgetSeenBoxes() { Boxes.Seen.clear(); }
};

namespace ProfileHash {

/// The stamp of a text: its SHA-1 in lower-case hexadecimal.
std::string CalculateHash(std::string_view data);

}  // namespace ProfileHash
}  // namespace Quarn::Corvane
