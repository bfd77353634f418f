#include "profile/merging/shared_counts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/date_time.h"
#include "engine/reflection/enum.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "platform/crypto.h"
#include "profile/merging/device_names.h"
#include "profile/merging/waiting_boxes.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane::SharedCounts {
namespace {

constexpr int64_t MostOfInt = std::numeric_limits<int>::max();
/// What a device adds to one count, or takes from it, in a lifetime at most, and beyond what an account adds to one
/// in all: far beyond honest play, as the counts are ints. A copy's tally with a part below zero or beyond it is made
/// up, and not read; this device's own parts never pass it. No sum of the tallies of a count overflows.
constexpr int64_t MostPerTally = MostOfInt;
/// Far beyond the changes of a lifetime: a copy's clock beyond it is held to it.
constexpr int64_t LatestTime = int64_t{1} << 50;
/// This device's clock goes on beyond what a copy can set it to, so that what it keeps from then on is kept later
/// than every tally of a copy, and it never stops.
constexpr int64_t LatestOwnTime = int64_t{1} << 62;
/// How far another device's wall clock may run ahead of this one's: a send that a copy dates later than that is made
/// up, and tells nothing of when the device sent.
constexpr int64_t MostClockAhead = int64_t{24} * 60 * 60 * 1000;
/// What was given back of a count that its devices spent beyond what they shared, or dropped of what they added beyond
/// its bound: beyond what every tally of a count, each at its bound, sums to. With where the count starts, it stays
/// within a 64-bit total.
constexpr int64_t MostForgiven = int64_t{1} << 62;

/// Where each count lives: its key begins with the first, and it is read from the model named second.
namespace Keys {
constexpr std::string_view Wallet = "wallet/";
constexpr std::string_view BoxesOpened = "boxesOpened/";
constexpr std::string_view Stats = "stats/";
constexpr std::string_view Achievements = "achievements/";
constexpr std::string_view Season = "season/";
constexpr std::pair<std::string_view, std::string_view> Models[] = {{Wallet, "wallet"},
                                                                    {BoxesOpened, "wallet"},
                                                                    {Stats, "stats"},
                                                                    {Achievements, "achievements"},
                                                                    {Season, "seasonHunt"}};
}  // namespace Keys

/// The model whose file holds the count `key`, by its identifier.
std::string_view ModelOf(std::string_view key) {
    for (const auto& [prefix, model] : Keys::Models) {
        if (key.starts_with(prefix)) return model;
    }
    return {};
}

/// The models that hold counts, with this device's part of the record that each keeps in its file.
std::vector<std::pair<ModelBase*, OwnTallyRecord*>> CountedModels(ProfileModel& profile) {
    return {{&profile.Wallet(), &profile.Wallet().OwnTallies},
            {&profile.Stats(), &profile.Stats().OwnTallies},
            {&profile.Achievements(), &profile.Achievements().OwnTallies},
            {&profile.SeasonHunt(), &profile.SeasonHunt().OwnTallies}};
}

/// One count of the profile, read where it lives.
struct Count {
    Count(std::string key, int64_t value, int64_t most = MostOfInt) : Key(std::move(key)), Value(value), Most(most) {}

    std::string Key;
    int64_t Value = 0;
    int64_t Most = MostOfInt;
    std::function<void(int64_t)> Set;  ///< Empty for a profile that is only read.
    bool CanFall = false;              ///< Only balances are spent: the other counts only rise.
    /// The key that an older build kept it under, whose tallies it takes over; empty when there is none.
    std::string FormerKey;
};

template <class Int>
Count& AddInt(std::vector<Count>& counts, std::string key, Int& value, int64_t most = MostOfInt) {
    Count& count = counts.emplace_back(std::move(key), std::max(value, 0), most);
    if constexpr (!std::is_const_v<Int>) count.Set = [&value](int64_t total) { value = static_cast<int>(total); };
    return count;
}

/// The counts of `profile`; those of a profile that is only read cannot be set.
template <class Profile>
std::vector<Count> CountsOf(Profile& profile, const SummedAchievements& summedAchievements, int seasonTokens) {
    std::vector<Count> counts;
    auto& wallet = profile.Wallet();
    for (auto& [type, amount] : wallet.Currencies) {
        if (!amount.IsPermanent()) continue;
        AddInt(counts, std::string(Keys::Wallet) + EnumName(type), amount.Value).CanFall = true;
    }
    for (auto& [id, opened] : wallet.LootBoxesOpened) AddInt(counts, std::string(Keys::BoxesOpened) + id, opened);

    auto& stats = profile.Stats();
    AddInt(counts, std::string(Keys::Stats) + "runs", stats.TotalRuns);
    AddInt(counts, std::string(Keys::Stats) + "purchases", stats.TotalIAPs);
    AddInt(counts, std::string(Keys::Stats) + "sessions", stats.NumSessions);
    // In whole seconds: a float does not hold the sum of tallies exactly.
    const float seconds = std::isfinite(stats.TotalTimeInRuns) ? std::max(stats.TotalTimeInRuns, 0.0f) : 0.0f;
    Count& time = counts.emplace_back(std::string(Keys::Stats) + "secondsInRuns",
                                      static_cast<int64_t>(std::min<double>(seconds, MostOfInt)));
    if constexpr (!std::is_const_v<Profile>) {
        time.Set = [&stats](int64_t total) { stats.TotalTimeInRuns = static_cast<float>(total); };
    }

    for (const auto& state : profile.Achievements().Achievements) {
        const auto summed = state ? summedAchievements.find(state->Type) : summedAchievements.end();
        if (summed == summedAchievements.end()) continue;
        const std::string key = std::string(Keys::Achievements) + state->Type;
        if (!summed->second) {
            AddInt(counts, key, state->Progress);
            continue;
        }
        // Progress that starts again at each tier is a count of the tier: a tier collected on one device ends the
        // count on every device, as the season's tokens end with the season.
        AddInt(counts, key + "/tier" + std::to_string(state->Tier), state->Progress).FormerKey = key;
    }
    auto& season = profile.SeasonHunt();
    if (!season.CurrentTimeSlotId.empty()) {
        AddInt(counts, std::string(Keys::Season) + season.CurrentTimeSlotId + "/tokens", season.CollectedTokens,
               seasonTokens);
    }
    return counts;
}

/// Adds to a part of this device's own tally, which never passes the bound of a part.
void AddTo(int64_t& part, int64_t amount) { part = std::min(part + amount, MostPerTally); }

int64_t Tick(int64_t& clock) { return clock = std::clamp<int64_t>(clock, -1, LatestOwnTime - 1) + 1; }

/// Takes into `device`'s tally what `value` changed since the count was last kept, at the time `clock` moves to.
/// Says whether anything changed.
bool TakeIn(SharedCount& shared, int64_t value, const std::string& device, bool canFall, int64_t& clock) {
    if (shared.Seen == SharedCount::UnknownSeen) shared.Seen = value;
    const int64_t change = value - std::exchange(shared.Seen, value);
    if (change == 0) return false;
    DeviceTally& tally = shared.Devices[device];
    tally.Kept = Tick(clock);
    if (change > 0 || canFall) {
        (change > 0 ? tally.Added : tally.Taken) += std::abs(change);
        return true;
    }
    // A count that only rises was begun again here, as a season is: what this device had added goes, and then what
    // it started from.
    int64_t fall = -change;
    const int64_t ownFall = std::min(tally.Added, fall);
    tally.Added -= ownFall;
    shared.Start -= std::min(shared.Start, fall - ownFall);
    if (tally.HoldsNothing()) shared.Devices.erase(device);
    return true;
}

std::string NewDeviceId() {
    // Not from the game's ids, which repeat one sequence in reproducible runs: two devices must never share a name.
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char byte : Crypto::RandomBytes(16)) {
        id += digits[byte >> 4];
        id += digits[byte & 15];
    }
    return id;
}

/// The counts that are over: a season's tokens once it ended, an achievement's tier once it was collected.
bool ForgetEnded(CloudSyncModel& sync, const std::vector<Count>& counts) {
    std::unordered_set<std::string_view> current;
    std::vector<std::string> byTier;  ///< The keys under which the tiers of one achievement are counted.
    for (const Count& count : counts) {
        current.insert(count.Key);
        if (!count.FormerKey.empty()) byTier.push_back(count.FormerKey);
    }
    const auto hasEnded = [&](const std::string& key) {
        if (current.contains(key)) return false;
        if (key.starts_with(Keys::Season)) return true;
        return std::ranges::any_of(byTier, [&](const std::string& former) {
            return key == former || (key.starts_with(former) && key[former.size()] == '/');
        });
    };
    bool hasForgotten = false;
    for (auto count = sync.Counts.begin(); count != sync.Counts.end();) {
        const bool ended = hasEnded(count->first);
        hasForgotten |= ended;
        count = ended ? sync.Counts.erase(count) : std::next(count);
    }
    for (auto loads = sync.LineageLoads.begin(); loads != sync.LineageLoads.end();) {
        loads = sync.Counts.contains(loads->first) ? std::next(loads) : sync.LineageLoads.erase(loads);
    }
    for (auto& [name, branches] : sync.Left) {
        for (NameLeft& left : branches) {
            for (auto tally = left.Tallies.begin(); tally != left.Tallies.end();) {
                tally = hasEnded(tally->first) ? left.Tallies.erase(tally) : std::next(tally);
            }
            for (auto loads = left.Loads.begin(); loads != left.Loads.end();) {
                loads = hasEnded(loads->first) ? left.Loads.erase(loads) : std::next(loads);
            }
        }
    }
    return hasForgotten;
}

bool IsTally(int64_t value) { return value >= 0 && value <= MostPerTally; }

bool IsTime(int64_t time) { return time >= 0 && time <= LatestTime; }

/// Launch marks are below it, which every JSON reader holds exactly.
constexpr int64_t MarkEnd = int64_t{1} << 53;
bool IsMark(int64_t mark) { return mark > 0 && mark < MarkEnd; }

/// Whether the launches and the tallies at them are as this code writes them.
bool AreLaunches(const std::vector<int64_t>& launches) {
    return launches.size() <= CloudSyncModel::MostLaunches && std::ranges::all_of(launches, IsTime);
}
bool AreLoads(const std::vector<LoadedTally>& loads) {
    return loads.size() <= CloudSyncModel::MostLaunches && std::ranges::all_of(loads, [](const LoadedTally& load) {
               return IsTime(load.WrittenAt) && IsTally(load.Added) && IsTally(load.Taken) &&
                      (load.Launch == 0 || IsMark(load.Launch));
           });
}

/// Whether the marks of launches are as this code draws and keeps them.
bool AreMarks(const std::vector<int64_t>& marks) {
    return marks.size() <= CloudSyncModel::MostLaunches && std::ranges::all_of(marks, IsMark);
}

/// A mark that no other launch draws, whatever the clocks: random, and within what every JSON reader holds exactly.
int64_t NewLaunchMark() {
    int64_t mark = 0;
    for (const unsigned char byte : Crypto::RandomBytes(7)) mark = mark << 8 | byte;
    mark &= MarkEnd - 1;
    return mark == 0 ? 1 : mark;
}

/// Puts `mark` last among `marks`, which keep the latest `CloudSyncModel::MostLaunches`.
void PushMark(std::vector<int64_t>& marks, int64_t mark) {
    std::erase(marks, mark);
    marks.push_back(mark);
    if (marks.size() > CloudSyncModel::MostLaunches) marks.erase(marks.begin());
}

/// Whether a copy's record of a send can be read: one that no device could keep is made up.
bool IsSent(const LaunchesSent& sent) { return IsTime(sent.Kept) && !sent.Launches.empty() && AreMarks(sent.Launches); }

/// Whether a copy's tally can be taken: a device only takes from the counts that can fall.
bool IsTally(const DeviceTally& tally, bool canFall) {
    return IsTally(tally.Added) && IsTally(tally.Taken) && (canFall || tally.Taken == 0) && tally.Kept >= 0;
}

DeviceTally OwnTally(const SharedCount& shared, const std::string& ownDevice) {
    const DeviceTally* own = shared.Devices.TryGet(ownDevice);
    return own ? *own : DeviceTally{};
}

/// Whether a copy's tally is read at all: one that no device could keep is made up.
bool IsReadable(const DeviceTally& tally) { return IsTally(tally.Added) && IsTally(tally.Taken); }

/// Whether a copy's record of what moved files left of a name can be read: one that no device could keep is made up.
bool IsLeft(const NameLeft& left) {
    const auto isLoad = [&](const LoadedTally& load) {
        return IsMark(load.Launch) && std::ranges::find(left.Launches, load.Launch) != left.Launches.end();
    };
    return !left.Launches.empty() && AreMarks(left.Launches) && AreMarks(left.Merged) &&
           std::ranges::all_of(left.Tallies, [](const auto& tally) { return IsReadable(tally.second); }) &&
           std::ranges::all_of(left.Loads, [&](const auto& loads) {
               return AreLoads(loads.second) && std::ranges::all_of(loads.second, isLoad);
           });
}

/// A copy's tally as the join reads it: each part held to the bound of its count, with nothing taken of a count that
/// only rises, its times to the bound of a time, and a send later than `latestSend` none.
DeviceTally HeldTo(const DeviceTally& tally, int64_t most, bool canFall, int64_t latestSend) {
    return {.Added = std::clamp<int64_t>(tally.Added, 0, most),
            .Taken = canFall ? std::clamp<int64_t>(tally.Taken, 0, most) : 0,
            .Kept = std::clamp<int64_t>(tally.Kept, 0, LatestTime),
            .SentAt = tally.SentAt >= 0 && tally.SentAt <= latestSend ? tally.SentAt : 0,
            .SentFrom = IsTime(tally.SentFrom) ? tally.SentFrom : 0};
}

/// The join of two tallies of one name: the larger of each part, and the upload of the one kept later, or else sent
/// later. A send dated ahead by a clock set wrong gives way to the device's next one, which is kept later.
void JoinTally(DeviceTally& ours, const DeviceTally& theirs) {
    if (std::tie(theirs.Kept, theirs.SentAt, theirs.SentFrom) > std::tie(ours.Kept, ours.SentAt, ours.SentFrom)) {
        ours.SentAt = theirs.SentAt;
        ours.SentFrom = theirs.SentFrom;
    }
    ours.Added = std::max(ours.Added, theirs.Added);
    ours.Taken = std::max(ours.Taken, theirs.Taken);
    ours.Kept = std::max(ours.Kept, theirs.Kept);
}

/// The names of an older build's folded sums (`CloudSyncModel::FoldedNames`), which no tally is read under.
using FoldedSet = std::unordered_set<std::string_view>;

/// Of the names of a count, keeps the first `DeviceNames::Most` in the order of their names, and the folded sum of an
/// older build: the same names on every device, whatever the order in which the copies came.
void BoundNames(SharedCount& shared) {
    const size_t listed = shared.Devices.size() - (shared.Devices.contains(SharedCount::FoldedName) ? 1 : 0);
    if (listed <= DeviceNames::Most) return;
    std::vector<std::string> names;
    names.reserve(listed);
    for (const auto& [device, tally] : shared.Devices) {
        if (device != SharedCount::FoldedName) names.push_back(device);
    }
    const auto kept = names.begin() + static_cast<std::ptrdiff_t>(DeviceNames::Most);
    std::ranges::nth_element(names, kept);
    for (auto name = kept; name != names.end(); ++name) shared.Devices.erase(*name);
}

/// Joins a copy's record of a count into this one: where it starts, what was given back and what was dropped beyond
/// the bound, the larger, and name by name, but for `ownDevice` and the names of `folded`, the larger of each part of
/// the tallies, the copy's held to the bound of the count (`most`); then the names are held to their bound. A copy's
/// folded sum of an older build is the tally of `SharedCount::FoldedName`.
void JoinRecord(SharedCount& shared, const SharedCount& theirs, int64_t most, bool canFall, int64_t latestSend,
                std::string_view ownDevice, const FoldedSet& folded) {
    if (IsTally(theirs.Start)) shared.Start = std::max(shared.Start, theirs.Start);
    if (theirs.Forgiven >= 0 && theirs.Forgiven <= MostForgiven)
        shared.Forgiven = std::max(shared.Forgiven, theirs.Forgiven);
    if (canFall && theirs.Dropped >= 0 && theirs.Dropped <= MostForgiven)
        shared.Dropped = std::max(shared.Dropped, theirs.Dropped);
    const auto join = [&](std::string_view device, const DeviceTally& tally) {
        if (!DeviceNames::IsName(device) || device == ownDevice || folded.contains(device) || !IsReadable(tally))
            return;
        const DeviceTally held = HeldTo(tally, most, canFall, latestSend);
        if (!held.HoldsNothing()) JoinTally(shared.Devices[device], held);
    };
    for (const auto& [device, tally] : theirs.Devices) join(device, tally);
    if (theirs.Folded) join(SharedCount::FoldedName, *theirs.Folded);
    BoundNames(shared);
}

/// Of this device's own tally, what a copy's tally of it, sent at `sentAt`, holds, when that is less than all: as the
/// device held it at the last launch that read files written before then, or none of it when the count was not kept
/// yet. The files of a device put back from its backup are older than what it sent since, and what it held at that
/// launch is its past; what it played after is not, though its records' clock went back with its files and its later
/// launches read files written after. None when every launch since the last exchange read files written after the
/// copy's tally was sent.
///
/// The launches are taken in the order they came, not by their times: the files each launch read hold the record of
/// every launch before it, so a launch after one that read files written since the send read files written later
/// still, whatever a clock set back or ahead since stamped them with.
///
/// A send is past the launch it came from (`DeviceTally::SentFrom`): when that launch is among these, the send's time
/// may place it later still, as after a backup taken while that launch played, but no earlier. A time later than
/// this device's clock now (`now`) tells nothing: it was sent with the clock ahead, and the launches since it was set
/// right cannot be placed by it.
std::optional<DeviceTally> PastInCopy(const std::vector<LoadedTally>& loads, const std::vector<int64_t>& launches,
                                      int64_t sentAt, int64_t sentFrom, int64_t now) {
    auto after = std::ranges::find_if(launches, [&](int64_t launch) { return launch >= sentAt; });
    if (const auto from = std::ranges::find(launches | std::views::reverse, sentFrom);
        sentFrom > 0 && from != launches.rend()) {
        const auto afterFrom = from.base();
        if (sentAt > now || after < afterFrom) after = afterFrom;
    }
    if (after == launches.begin()) return std::nullopt;
    // The count's loads are those of the launches at which it was kept, in their order.
    const auto last = std::prev(after);
    auto load = loads.begin();
    for (auto launch = launches.begin(); launch != after; ++launch) {
        // A load whose launch is no longer listed tells nothing.
        while (load != loads.end() && std::find(launch, launches.end(), load->WrittenAt) == launches.end()) ++load;
        if (load == loads.end() || load->WrittenAt != *launch) continue;
        if (launch == last) return DeviceTally{.Added = load->Added, .Taken = load->Taken};
        ++load;
    }
    return DeviceTally{};
}

const std::vector<LoadedTally>& LoadsOf(const CloudSyncModel& sync, const std::string& key) {
    static const std::vector<LoadedTally> none;
    const std::vector<LoadedTally>* loads = sync.Loads.TryGet(key);
    return loads ? *loads : none;
}

/// Where a copy's last send of this device's own name stands among the launches of these files.
struct Fork {
    enum class Kind {
        Unknown,  ///< The send names no launch of these files: the files' times tell what they can.
        None,     ///< These files hold all that the send holds of their name.
        After,    ///< These files went their own way from the launch `launch` on, which the send did not pass through.
    };
    Kind kind = Kind::Unknown;
    int64_t launch = 0;
    bool hasLoads = false;  ///< Of `After`: the counts kept at that launch hold their tallies then.
};

/// Where a send of a name stands among the launches that these files passed through under it (`lineage`, with the
/// sends that a join took in of it, `merged`, and the name's tallies at them, `loads`), by the marks of the launches
/// that each passed through: never by a clock, which may have been set anywhere at any of them.
///
/// Of the launches `named` that the send passed through, `latest` came last.
Fork ForkOf(const std::vector<int64_t>& named, int64_t latest, const std::vector<int64_t>& lineage,
            const std::vector<int64_t>& merged, const OrderedMap<std::string, std::vector<LoadedTally>>& loads) {
    const auto isNamed = [&](int64_t mark) { return std::ranges::find(named, mark) != named.end(); };
    // A send of launches that a join took in already, or of an earlier launch of theirs.
    if (std::ranges::find(merged, latest) != merged.end()) return {.kind = Fork::Kind::None};
    const auto last = std::ranges::find_if(lineage | std::views::reverse, isNamed);
    if (last == lineage.rend()) return {};
    if (last == lineage.rbegin()) return {.kind = Fork::Kind::None};
    const int64_t launch = *last.base();
    const bool hasLoads = std::ranges::any_of(loads, [&](const auto& entry) {
        return std::ranges::any_of(entry.second, [&](const LoadedTally& load) { return load.Launch == launch; });
    });
    return {.kind = Fork::Kind::After, .launch = launch, .hasLoads = hasLoads};
}

/// The same of a send as a copy keeps it: none that no device could keep.
Fork ForkOf(const LaunchesSent* sent, const std::vector<int64_t>& lineage, const std::vector<int64_t>& merged,
            const OrderedMap<std::string, std::vector<LoadedTally>>& loads) {
    if (!sent || !IsSent(*sent)) return {};
    return ForkOf(sent->Launches, sent->Launches.back(), lineage, merged, loads);
}

/// Where the copy's send of this device's own name stands among the launches of these files.
Fork ForkOf(const CloudSyncModel& sync, const CloudSyncModel& copy) {
    return ForkOf(copy.Sends.TryGet(sync.DeviceId), sync.Lineage, sync.Merged, sync.Loads);
}

/// Keeps, of how far each launch found this device's boxes numbered, those of the launches that these files still
/// name, once each, and as this device numbers them.
void KeepBoxesAtLaunches(CloudSyncModel& sync) {
    std::vector<NumberedAtLaunch> kept;
    for (const int64_t mark : sync.Lineage) {
        const auto at = std::ranges::find(sync.Boxes.AtLaunches, mark, &NumberedAtLaunch::Launch);
        if (at != sync.Boxes.AtLaunches.end() && IsTally(at->Last) && at->Last <= sync.Boxes.Last) kept.push_back(*at);
    }
    sync.Boxes.AtLaunches = std::move(kept);
}

/// Of a name's tally, what it held at the launch `fork` went apart from, by the loads of the count at the name's
/// launches: none when that launch kept no tallies.
std::optional<DeviceTally> PastAtFork(const Fork& fork, const std::vector<LoadedTally>& loads) {
    if (fork.kind != Fork::Kind::After) return std::nullopt;
    const auto load = std::ranges::find(loads, fork.launch, &LoadedTally::Launch);
    if (load != loads.end()) return DeviceTally{.Added = load->Added, .Taken = load->Taken};
    // Not yet a count then: all of it came since.
    if (fork.hasLoads) return DeviceTally{};
    return std::nullopt;
}

/// Of this device's own tally, what a copy's tally of it holds that these files hold too, when that is less than
/// all of the copy's: what it held at the first launch of theirs that the copy's send did not pass through, as files
/// put back from a backup older than that send read it. Without marks of launches in the copy, by the files' times
/// (`PastInCopy`), or else as this device last exchanged it, when the copy's tally was kept later than that.
std::optional<DeviceTally> OwnPast(const Fork& fork, const DeviceTally& theirs, const DeviceTally& exchanged,
                                   const std::vector<int64_t>& launches, const std::vector<LoadedTally>& loads,
                                   int64_t now) {
    if (fork.kind == Fork::Kind::None) return std::nullopt;
    if (const std::optional<DeviceTally> past = PastAtFork(fork, loads)) return past;
    std::optional<DeviceTally> past = PastInCopy(loads, launches, theirs.SentAt, theirs.SentFrom, now);
    if (!past && theirs.Kept > exchanged.Kept) past = exchanged;
    return past;
}

/// Takes a copy's tally of this device's own name: only what it holds beyond what this device held at `past`, that
/// was played here in a past that these files lost, as on a device put back from its backup. No part of the tally
/// comes out lower than this device's files hold it, sent or not: this device knows its own play best, and a copy
/// that lowers it is made up. A copy that holds more of it, and tells of no such past, holds what other devices may
/// have taken up already: the part is joined as any device's is, so that every device ends with the same tally.
void JoinOwn(DeviceTally& ours, const DeviceTally& theirs, const std::optional<DeviceTally>& past) {
    const DeviceTally since = past ? DeviceTally{.Added = std::max<int64_t>(ours.Added - past->Added, 0),
                                                 .Taken = std::max<int64_t>(ours.Taken - past->Taken, 0)}
                                   : DeviceTally{};
    ours.Added = std::max(ours.Added, std::min(theirs.Added + since.Added, MostPerTally));
    ours.Taken = std::max(ours.Taken, std::min(theirs.Taken + since.Taken, MostPerTally));
}

/// What the count held of no known device is this device's, as far as it is beyond what the other devices hold.
void Settle(SharedCount& shared, const std::string& ownDevice, int64_t& clock) {
    if (shared.Unsettled <= 0) return;
    const DeviceTally own = OwnTally(shared, ownDevice);
    const int64_t beyond = std::exchange(shared.Unsettled, 0) - (shared.Total() - own.Added + own.Taken);
    if (beyond <= 0) return;
    DeviceTally& tally = shared.Devices[ownDevice];
    AddTo(tally.Added, beyond);
    tally.Kept = Tick(clock);
}

/// What `tally` spent of `gifts`, by what it holds, however its launches split its play: what it earned went first.
int64_t SpentOfGifts(const DeviceTally& tally, int64_t gifts) {
    return std::clamp<int64_t>(tally.Taken - tally.Added, 0, gifts);
}

/// Settles what the count held of no known device against what it held in the copy that this device last shared:
/// that is where the count starts, and what it holds beyond that, or below it of a balance, is this device's own.
void SettleAgainst(SharedCount& shared, int64_t sharedValue, bool canFall, const std::string& ownDevice,
                   int64_t& clock) {
    const int64_t held = std::exchange(shared.Unsettled, 0);
    const int64_t start = canFall ? sharedValue : std::min(sharedValue, held);
    shared.Start = std::max(shared.Start, start);
    const int64_t change = held - start;
    if (change == 0) return;
    DeviceTally& own = shared.Devices[ownDevice];
    AddTo(change > 0 ? own.Added : own.Taken, std::abs(change));
    own.Kept = Tick(clock);
}

/// Whether a count is as files without a record of their own left it: held of no known device, and by nothing else.
bool IsAllUnsettled(const SharedCount& shared, const std::string& ownDevice) {
    return shared.Unsettled > 0 && IsTally(shared.Unsettled) && shared.Start == 0 &&
           std::ranges::all_of(shared.Devices, [&](const auto& device) { return device.first == ownDevice; });
}

/// Whether a stamp of the last exchange tells one copy: a hash, or a short name, and not that of none yet.
bool IsExchanged(const std::string& stamp) {
    return !stamp.empty() && stamp.size() <= 64 && stamp != CloudSyncModel::DefaultValue;
}

/// At this device's first join with another device's copy: what it holds beyond its own starting gifts counts, what it
/// spent of them stays spent, so its tally is given that back, and what is left of them goes where the copy's account
/// has gifts of its own to take their place. What the copy already holds of this device's name was spent where these
/// files were copied to, whose rule kept it spent there and gave none of it back: it is no more given back here.
/// Says how much goes.
int64_t TakeGifts(SharedCount& shared, int64_t gifts, const SharedCount* theirs, const std::string& ownDevice,
                  int64_t& clock) {
    DeviceTally* own = shared.Devices.TryGet(ownDevice);
    const DeviceTally* ownThere = theirs ? theirs->Devices.TryGet(ownDevice) : nullptr;
    const int64_t spentThere = ownThere && IsTally(*ownThere, true) ? SpentOfGifts(*ownThere, gifts) : 0;
    const int64_t spent = own ? std::max<int64_t>(SpentOfGifts(*own, gifts) - spentThere, 0) : 0;
    if (spent > 0) {
        AddTo(own->Added, spent);
        own->Kept = Tick(clock);
    }
    const int64_t theirGifts = theirs && IsTally(theirs->Start) ? theirs->Start : 0;
    return std::max<int64_t>(std::min(gifts, theirGifts) - spent, 0);
}

/// Of the names that mark the accounts joined (`AccountJoinedName`).
constexpr std::string_view AccountJoined = "account joined/";

/// Whether a copy holds none of this record's history, as the account's copy that a device of another account meets
/// when it links a provider that the first account holds: no name that either lists is the other's, but for the marks
/// of accounts joined, which tell no device's play.
bool SharesNoName(const CloudSyncModel& sync, const CloudSyncModel& copy) {
    std::unordered_set<std::string_view> ours;
    for (const auto& [key, shared] : sync.Counts) {
        for (const auto& [name, tally] : shared.Devices) {
            if (!name.starts_with(AccountJoined)) ours.insert(name);
        }
    }
    if (ours.contains(copy.DeviceId)) return false;
    for (const auto& [key, shared] : copy.Counts) {
        for (const auto& [name, tally] : shared.Devices) {
            if (ours.contains(name)) return false;
        }
    }
    return true;
}

/// The name under which the accounts that the devices of the account `account` move onto give back what it spent of
/// its starting gifts: one for all of its devices, however many move over and when, so that it is given back once,
/// and as far as the device that knew most of that account's play saw it spent.
std::string GiftsSpentName(std::string_view account) { return "gifts spent/" + ProfileHash::CalculateHash(account); }

/// The name that marks, in each balance, that a device of the account `account` joined it: one added and one taken,
/// so that it holds something and changes no total. A later device of that account knows by it that it joins the
/// same two accounts, where the identity's former accounts, which every installation's own first account fills, may
/// have let that account go.
std::string AccountJoinedName(std::string_view account) {
    return std::string(AccountJoined) + ProfileHash::CalculateHash(account);
}

/// Whether a device of the account `account` joined the copy's.
bool HasJoined(const CloudSyncModel& copy, std::string_view account) {
    const std::string name = AccountJoinedName(account);
    return std::ranges::any_of(copy.Counts, [&](const auto& count) { return count.second.Devices.contains(name); });
}

/// At the join of two accounts, on the device that joins the other: what its own account spent of that account's
/// starting gifts, by what the balance `held` beyond where it started, stays spent, so it is given back under
/// `spentName`, as far as the other account has gifts of its own to take their place. Says how much of this account's
/// gifts is left to go.
int64_t KeepAccountGiftsSpent(SharedCount& shared, int64_t start, int64_t held, const SharedCount* theirs,
                              const std::string& spentName, const std::string& joinedName, int64_t& clock) {
    if (DeviceTally& joined = shared.Devices[joinedName]; joined.HoldsNothing()) {
        joined = {.Added = 1, .Taken = 1, .Kept = Tick(clock)};
    }
    const int64_t theirGifts = theirs && IsTally(theirs->Start) ? theirs->Start : 0;
    const int64_t spent = std::min(std::clamp<int64_t>(start - held, 0, start), theirGifts);
    if (const DeviceTally* given = shared.Devices.TryGet(spentName); spent > (given ? given->Added : 0)) {
        DeviceTally& giving = shared.Devices[spentName];
        giving.Added = spent;
        giving.Kept = Tick(clock);
    }
    return std::max<int64_t>(std::min(start, theirGifts) - spent, 0);
}

/// Files that go on under a new name before their first join or upload: the name they were kept under keeps its
/// gifts, and what it spent of them stays spent (`CloudSyncModel::GiftsElsewhere`); what is left of them is the new
/// name's.
void PassGiftsOn(CloudSyncModel& sync, const std::string& former) {
    if (sync.Gifts.empty() || !DeviceNames::IsName(former)) return;
    OrderedMap<std::string, int64_t>& theirs = sync.GiftsElsewhere[former];
    for (auto gift = sync.Gifts.begin(); gift != sync.Gifts.end();) {
        if (!IsTally(gift->second)) {
            gift = sync.Gifts.erase(gift);
            continue;
        }
        const SharedCount* shared = sync.Counts.TryGet(gift->first);
        theirs[gift->first] = gift->second;
        gift->second -= SpentOfGifts(shared ? OwnTally(*shared, former) : DeviceTally{}, gift->second);
        gift = gift->second > 0 ? std::next(gift) : sync.Gifts.erase(gift);
    }
    while (sync.GiftsElsewhere.size() > CloudSyncModel::MostGiftsElsewhere) {
        sync.GiftsElsewhere.erase(sync.GiftsElsewhere.begin());
    }
}

/// Keeps the launches of only the names that these files went on from (`CloudSyncModel::FormerLaunches`).
void KeepFormerLaunches(CloudSyncModel& sync) {
    for (auto former = sync.FormerLaunches.begin(); former != sync.FormerLaunches.end();) {
        const bool isFormer = std::ranges::find(sync.FormerNames, former->first) != sync.FormerNames.end();
        former = isFormer ? std::next(former) : sync.FormerLaunches.erase(former);
    }
}

/// Whether these files went on from the name `former`, and hold the launches they passed through under it as this code
/// writes them.
bool AreFormerLaunches(const CloudSyncModel& sync, const std::string& former, const NameLaunches& launches) {
    return DeviceNames::IsName(former) && std::ranges::find(sync.FormerNames, former) != sync.FormerNames.end() &&
           !launches.Lineage.empty() && AreMarks(launches.Lineage) && AreMarks(launches.Merged);
}

using LoadsByKey = OrderedMap<std::string, std::vector<LoadedTally>>;

/// The tallies at the launches of a name that `whole`, those of its whole lineage, and `sinceExchanged`, those since
/// the files last exchanged the profile, hold, once each.
LoadsByKey LoadsAtLaunches(const LoadsByKey& whole, const LoadsByKey& sinceExchanged) {
    LoadsByKey loads;
    for (const LoadsByKey* source : {&whole, &sinceExchanged}) {
        for (const auto& [key, atLaunches] : *source) {
            if (!AreLoads(atLaunches)) continue;
            std::vector<LoadedTally>& into = loads[key];
            for (const LoadedTally& load : atLaunches) {
                if (load.Launch != 0 && std::ranges::find(into, load.Launch, &LoadedTally::Launch) == into.end()) {
                    into.push_back(load);
                }
            }
        }
    }
    return loads;
}

/// This device's own tallies at each launch of its name that these files hold, as `CloudSyncModel::LineageLoads` and
/// `Loads` keep them.
LoadsByKey OwnLoadsAtLaunches(const CloudSyncModel& sync) { return LoadsAtLaunches(sync.LineageLoads, sync.Loads); }

/// The tallies of a name that these files went on from at the launches they passed through under it.
LoadsByKey FormerLoadsAtLaunches(const NameLaunches& launches) {
    return LoadsAtLaunches(launches.LineageLoads, launches.Loads);
}

/// These files go on under a new name. The one they were kept under keeps what they hold of its tallies until an
/// upload of theirs reaches the server (`CloudSyncModel::FormerNames`), and keeps its gifts; the launches that they
/// passed through under it, and its tallies at them (`loadsOfName`), tell where a send of it from another copy of them
/// went apart.
void GoOnUnderNewName(CloudSyncModel& sync, const OrderedMap<std::string, std::vector<LoadedTally>>& loadsOfName) {
    PassGiftsOn(sync, sync.DeviceId);
    if (DeviceNames::IsName(sync.DeviceId)) {
        std::erase(sync.FormerNames, sync.DeviceId);
        sync.FormerNames.push_back(sync.DeviceId);
        if (sync.FormerNames.size() > CloudSyncModel::MostGiftsElsewhere)
            sync.FormerNames.erase(sync.FormerNames.begin());
        sync.FormerLaunches.erase(sync.DeviceId);
        if (AreMarks(sync.Lineage) && AreMarks(sync.Merged)) {
            NameLaunches& former = sync.FormerLaunches[sync.DeviceId];
            former = {.Lineage = sync.Lineage, .Merged = sync.Merged};
            for (const auto& [key, loads] : loadsOfName) {
                if (!AreLoads(loads)) continue;
                std::vector<LoadedTally>& marked = former.Loads[key];
                std::ranges::copy_if(loads, std::back_inserter(marked),
                                     [](const LoadedTally& load) { return load.Launch != 0; });
            }
            for (auto& [key, loads] : OwnLoadsAtLaunches(sync)) {
                std::erase_if(loads, [&](const LoadedTally& load) {
                    return std::ranges::find(sync.Lineage, load.Launch) == sync.Lineage.end();
                });
                if (!loads.empty()) former.LineageLoads[key] = std::move(loads);
            }
        }
        KeepFormerLaunches(sync);
    }
    sync.DeviceId = NewDeviceId();
    sync.Boxes.Last = 0;
    // The name's launches are its own: the new one's begin with this launch, once it is kept.
    sync.Lineage.clear();
    sync.Merged.clear();
    sync.Boxes.AtLaunches.clear();
    if (IsMark(sync.LaunchMark)) {
        sync.Lineage.push_back(sync.LaunchMark);
        sync.Boxes.AtLaunches.push_back({.Launch = sync.LaunchMark});
    }
}

/// At this device's first join, of each name that these files were kept under before (`CloudSyncModel::GiftsElsewhere`)
/// and that the copy knows nothing of: what it had spent of its gifts by then is given back in its tally here, as its
/// own first join will give it back, at least, on its installation. Kept at the time it was, so that the name's own
/// device takes none of it for play of its own.
void KeepGiftsElsewhereSpent(CloudSyncModel& sync, const CloudSyncModel& copy,
                             const OrderedMap<std::string, OrderedMap<std::string, int64_t>>& giftsElsewhere) {
    for (const auto& [name, gifts] : giftsElsewhere) {
        if (name == sync.DeviceId || !DeviceNames::IsName(name)) continue;
        const bool isKnown =
            std::ranges::any_of(copy.Counts, [&](const auto& count) { return count.second.Devices.contains(name); });
        if (isKnown) continue;
        for (const auto& [key, gift] : gifts) {
            SharedCount* shared = key.starts_with(Keys::Wallet) ? sync.Counts.TryGet(key) : nullptr;
            DeviceTally* tally = shared && IsTally(gift) ? shared->Devices.TryGet(name) : nullptr;
            if (tally) AddTo(tally->Added, SpentOfGifts(*tally, gift));
        }
    }
}

/// Sets the count to the total of its tallies, which stops at zero and at the count's bound: where the devices took
/// more than the count held, the overspend is given back, and where they added to a balance beyond its bound, what it
/// could not hold is dropped, each once and the same on every device, so that what is earned and spent later shows.
void SetToTotal(SharedCount& shared, const Count& count) {
    BoundNames(shared);
    int64_t total = shared.Start + shared.Forgiven - (count.CanFall ? shared.Dropped : 0);
    for (const auto& [device, tally] : shared.Devices) total += tally.Added - tally.Taken;
    if (total < 0) {
        shared.Forgiven = std::min(shared.Forgiven - total, MostForgiven);
        total = 0;
    }
    if (total > count.Most) {
        // A count that only rises stops at its bound, as the season's tokens do at what the season gives.
        if (count.CanFall) shared.Dropped = std::min(shared.Dropped + total - count.Most, MostForgiven);
        total = count.Most;
    }
    if (total != count.Value) count.Set(total);
    shared.Seen = total;
}

/// After the file of the model `modelIdentifier` was lost: what its counts hold next is no change of this device's.
void ForgetSeen(CloudSyncModel& sync, std::string_view modelIdentifier) {
    for (auto& [key, shared] : sync.Counts) {
        const bool isOfModel = std::ranges::any_of(Keys::Models, [&](const auto& model) {
            return model.second == modelIdentifier && key.starts_with(model.first);
        });
        if (isOfModel) shared.Seen = SharedCount::UnknownSeen;
    }
}

/// After the wallet's file was lost: gives back to the wallet, empty, the entries of the counts that this device's
/// tallies hold, so that the join sets them again.
void RestoreLostEntries(ProfileModel& profile) {
    WalletModel& wallet = profile.Wallet();
    for (const auto& [key, shared] : profile.CloudSync().Counts) {
        const std::string_view name = std::string_view(key).substr(key.find('/') + 1);
        if (key.starts_with(Keys::BoxesOpened)) {
            wallet.LootBoxesOpened.try_emplace(name, 0);
        } else if (const auto type =
                       key.starts_with(Keys::Wallet) ? ParseEnum<CurrencyType>(name, false) : std::nullopt;
                   type && !wallet.Currencies.contains(*type)) {
            wallet.Currencies.try_emplace(*type, ExpirableFactory::Permanent(0));
        }
    }
}

/// These files go on under a new name, which has sent nothing yet: no copy holds anything of it.
void TakeNewName(CloudSyncModel& sync, const OrderedMap<std::string, std::vector<LoadedTally>>& loadsOfName) {
    GoOnUnderNewName(sync, loadsOfName);
    for (auto& [key, shared] : sync.Counts) {
        shared.Exchanged.reset();
        shared.Sending.reset();
    }
    sync.Boxes.Sending = BoxNumbers::UnknownSent;
    sync.Launches.clear();
    sync.Loads.clear();
    sync.LineageLoads.clear();
    sync.LaunchLoads.clear();
}

/// These files go on under a new name, with their old name's tallies at this launch and those since it last exchanged
/// them, as they stand, or as this launch kept them when an upload or a join since cleared them.
void TakeNewName(CloudSyncModel& sync) { TakeNewName(sync, sync.Loads.empty() ? sync.LaunchLoads : sync.Loads); }

/// Leaves in the record what these files hold of the name `name`, which they no longer play under: its launches that
/// they passed through (`lineage`), those of other copies whose play their tally of it took in (`merged`), its tallies
/// now and at those launches (`loads`).
void LeaveName(CloudSyncModel& sync, const std::string& name, const std::vector<int64_t>& lineage,
               const std::vector<int64_t>& merged, const LoadsByKey& loads) {
    if (!DeviceNames::IsName(name) || lineage.empty() || !AreMarks(lineage)) return;
    OrderedMap<std::string, std::vector<NameLeft>> left;
    NameLeft& held = left[name].emplace_back(NameLeft{.Launches = lineage});
    if (AreMarks(merged)) held.Merged = merged;
    for (const auto& [key, shared] : sync.Counts) {
        const DeviceTally own = OwnTally(shared, name);
        if (!own.HoldsNothing()) held.Tallies[key] = {.Added = own.Added, .Taken = own.Taken};
    }
    for (const auto& [key, atLaunches] : loads) {
        if (!AreLoads(atLaunches)) continue;
        for (const LoadedTally& load : atLaunches) {
            if (IsMark(load.Launch) && std::ranges::find(lineage, load.Launch) != lineage.end()) {
                held.Loads[key].push_back({.Added = load.Added, .Taken = load.Taken, .Launch = load.Launch});
            }
        }
    }
    JoinLeft(sync.Left, left);
}

/// A device that moves onto another account of the player's goes on there under a new name: the name it had stays
/// with all that its files played under it, and files put back on the account it left from a backup of before the move
/// go on under it. Two accounts' copies of one name that each went on from that past would join by the larger of each
/// part, which keeps only one side's play: what the name holds here is left, with the marks of its launches
/// (`CloudSyncModel::Left`), so that a backup put back there takes in, once they meet, what these files played after
/// it and it never did.
void GoOnAfterMove(CloudSyncModel& sync) {
    LeaveName(sync, sync.DeviceId, sync.Lineage, sync.Merged, sync.LineageLoads);
    TakeNewName(sync, sync.LineageLoads);
    // No copy has seen a box of the new name's yet.
    sync.Boxes.Sent = 0;
}

/// Of a name, the branches that files which moved onto another account left (`CloudSyncModel::Left`) and that went
/// apart from these files' launches under it: each holds play of the moved files' that these never made.
struct LeftFork {
    const NameLeft* left = nullptr;
    Fork fork;
};
std::vector<LeftFork> LeftForks(const CloudSyncModel& copy, const std::string& name,
                                const std::vector<int64_t>& lineage, const std::vector<int64_t>& merged,
                                const OrderedMap<std::string, std::vector<LoadedTally>>& loads) {
    std::vector<LeftFork> forks;
    const std::vector<NameLeft>* branches = copy.Left.TryGet(name);
    if (!branches) return forks;
    for (const NameLeft& left : *branches) {
        if (!IsLeft(left)) continue;
        // The launches of other copies whose play the branch took in it passed through too, and it ends at its own.
        std::vector<int64_t> named = left.Merged;
        named.insert(named.end(), left.Launches.begin(), left.Launches.end());
        if (const Fork fork = ForkOf(named, left.Launches.back(), lineage, merged, loads);
            fork.kind == Fork::Kind::After) {
            forks.push_back({.left = &left, .fork = fork});
        }
    }
    return forks;
}

/// Whether the copy's send of a name is one of files that moved on from it, as they left it: what they left tells
/// what they held apart from the name's other sends, which the copy's tally of it may hold as well.
bool IsSendOfLeft(const CloudSyncModel& copy, const std::string& name) {
    const LaunchesSent* sent = copy.Sends.TryGet(name);
    const std::vector<NameLeft>* branches = copy.Left.TryGet(name);
    if (!sent || !branches) return false;
    return std::ranges::any_of(*branches, [&](const NameLeft& left) {
        return IsLeft(left) && std::ranges::find(sent->Launches, left.Launches.back()) != sent->Launches.end();
    });
}

/// Takes into `ours`, a tally of a name as these files held it at the join (`atJoin`), what each branch that moved
/// files left of it holds beyond its fork from these files' launches, the largest of them. Says whether it took in
/// any without knowing where the branch went apart, by the larger of each part.
bool JoinLeftForks(SharedCount& shared, const std::string& name, const DeviceTally& atJoin,
                   const std::vector<LeftFork>& forks, const std::vector<LoadedTally>& loads, const Count& count) {
    bool isByLarger = false;
    for (const LeftFork& left : forks) {
        const DeviceTally* tally = left.left->Tallies.TryGet(count.Key);
        if (!tally) continue;
        DeviceTally joined = atJoin;
        const std::optional<DeviceTally> past = PastAtFork(left.fork, loads);
        JoinOwn(joined, HeldTo(*tally, count.Most, count.CanFall, LatestTime), past);
        const DeviceTally current = OwnTally(shared, name);
        if (joined.Added <= current.Added && joined.Taken <= current.Taken) continue;
        isByLarger |= !past;
        DeviceTally& ours = shared.Devices[name];
        ours.Added = std::max(ours.Added, joined.Added);
        ours.Taken = std::max(ours.Taken, joined.Taken);
    }
    return isByLarger;
}

/// After a join took into this device's own tallies play of their name's that other copies of its files played
/// apart from these (`taken`, by the count's key): the tallies at its launches hold it as well, so that what they
/// played since each launch is still told by them.
void KeepLoadsAfterTaking(CloudSyncModel& sync, const OrderedMap<std::string, DeviceTally>& taken) {
    for (auto* kept : {&sync.LineageLoads, &sync.LaunchLoads}) {
        for (auto& [key, loads] : *kept) {
            const DeviceTally* more = taken.TryGet(key);
            if (!more) continue;
            for (LoadedTally& load : loads) {
                AddTo(load.Added, more->Added);
                AddTo(load.Taken, more->Taken);
            }
        }
    }
}

/// Of a branch that files left of a name, where it went apart from the launches `apart` (and `merged`, those of
/// other copies that a branch took in): what it held at the first launch of its own since the last of theirs it
/// passed through, and what it played from then on. None when it holds none of their launches or all of them, or kept
/// no tally of the count at that launch.
std::optional<std::pair<DeviceTally, DeviceTally>> SinceApart(const NameLeft& left, const std::vector<int64_t>& apart,
                                                              const std::vector<int64_t>& merged,
                                                              const std::string& key) {
    const auto isTheirs = [&](int64_t mark) {
        return std::ranges::find(apart, mark) != apart.end() || std::ranges::find(merged, mark) != merged.end();
    };
    const auto last = std::ranges::find_if(left.Launches | std::views::reverse, isTheirs);
    if (last == left.Launches.rend() || last == left.Launches.rbegin()) return std::nullopt;
    const int64_t launch = *last.base();
    const std::vector<LoadedTally>* loads = left.Loads.TryGet(key);
    if (!loads) return std::nullopt;
    const auto load = std::ranges::find(*loads, launch, &LoadedTally::Launch);
    if (load == loads->end()) return std::nullopt;
    const DeviceTally* tally = left.Tallies.TryGet(key);
    const DeviceTally held = tally ? *tally : DeviceTally{};
    if (held.Added < load->Added || held.Taken < load->Taken) return std::nullopt;
    return std::pair(DeviceTally{.Added = load->Added, .Taken = load->Taken},
                     DeviceTally{.Added = held.Added - load->Added, .Taken = held.Taken - load->Taken});
}

/// Of two branches that files left of one name, what the name's tally holds by both: where they went apart, the
/// larger of what each held of their common past, and then what each played since. A branch that took in play of the
/// other's launches (`NameLeft::Merged`) holds it already, and the other adds what it played after the last of them.
/// A branch whose last launch the other passed through too holds the common past, and the other adds what it played
/// since its first launch after it. None when a branch took in play of launches that the other never made, which a
/// third may hold too, or when either kept no tally of the count at the launch that went apart.
std::optional<DeviceTally> HeldByBoth(const NameLeft& one, const NameLeft& other, const std::string& key) {
    const auto isMergedFrom = [](const NameLeft& left, const NameLeft& from) {
        return std::ranges::all_of(
            left.Merged, [&](int64_t mark) { return std::ranges::find(from.Launches, mark) != from.Launches.end(); });
    };
    if (!isMergedFrom(one, other) || !isMergedFrom(other, one)) return std::nullopt;
    if (!one.Merged.empty() && !other.Merged.empty()) return std::nullopt;
    const auto plus = [](const DeviceTally& held, const DeviceTally& more) {
        return DeviceTally{.Added = std::min(held.Added + more.Added, MostPerTally),
                           .Taken = std::min(held.Taken + more.Taken, MostPerTally)};
    };
    if (!one.Merged.empty() || !other.Merged.empty()) {
        const NameLeft& taker = one.Merged.empty() ? other : one;
        const NameLeft& taken = one.Merged.empty() ? one : other;
        const auto since = SinceApart(taken, taker.Launches, taker.Merged, key);
        if (!since) return std::nullopt;
        const DeviceTally* held = taker.Tallies.TryGet(key);
        return plus(held ? *held : DeviceTally{}, since->second);
    }
    const auto oneSince = SinceApart(one, other.Launches, {}, key);
    const auto otherSince = SinceApart(other, one.Launches, {}, key);
    // A branch whose last launch the other passed through too went apart within it: the other's files were put back
    // or copied from its own as they stood at some time of that launch, and it holds all they held then.
    const auto endsInCommon = [](const NameLeft& left, const NameLeft& from) {
        return std::ranges::find(from.Launches, left.Launches.back()) != from.Launches.end();
    };
    if (!oneSince && !otherSince) return std::nullopt;
    if (!oneSince || !otherSince) {
        const NameLeft& within = oneSince ? other : one;
        const auto& since = oneSince ? oneSince : otherSince;
        if (!endsInCommon(within, oneSince ? one : other)) return std::nullopt;
        const DeviceTally* tally = within.Tallies.TryGet(key);
        const DeviceTally held = tally ? *tally : DeviceTally{};
        const DeviceTally common{.Added = std::max(held.Added, since->first.Added),
                                 .Taken = std::max(held.Taken, since->first.Taken)};
        return plus(common, since->second);
    }
    const DeviceTally common{.Added = std::max(oneSince->first.Added, otherSince->first.Added),
                             .Taken = std::max(oneSince->first.Taken, otherSince->first.Taken)};
    return plus(plus(common, oneSince->second), otherSince->second);
}

/// Takes into the tallies of the names that more than one of their files left (`CloudSyncModel::Left`) what those
/// files played apart, each once: the same on every device that holds what they left.
void JoinLeftBranches(SharedCount& shared, const CloudSyncModel& sync, const Count& count, const FoldedSet& folded) {
    for (const auto& [name, branches] : sync.Left) {
        if (branches.size() < 2 || name == sync.DeviceId || folded.contains(name)) continue;
        for (size_t one = 0; one < branches.size(); ++one) {
            for (size_t other = one + 1; other < branches.size(); ++other) {
                const std::optional<DeviceTally> both = HeldByBoth(branches[one], branches[other], count.Key);
                if (!both) continue;
                const DeviceTally held = HeldTo(*both, count.Most, count.CanFall, LatestTime);
                const DeviceTally current = OwnTally(shared, name);
                if (held.Added <= current.Added && held.Taken <= current.Taken) continue;
                DeviceTally& tally = shared.Devices[name];
                tally.Added = std::max(tally.Added, held.Added);
                tally.Taken = std::max(tally.Taken, held.Taken);
            }
        }
    }
}

/// What a copy's count holds by its tallies as the join reads them, within the count's bounds.
int64_t HeldTotal(const SharedCount& theirs, const Count& count) {
    int64_t total = IsTally(theirs.Start) ? theirs.Start : 0;
    if (theirs.Forgiven >= 0 && theirs.Forgiven <= MostForgiven) total += theirs.Forgiven;
    if (count.CanFall && theirs.Dropped >= 0 && theirs.Dropped <= MostForgiven) total -= theirs.Dropped;
    const auto add = [&](const DeviceTally& tally) {
        if (!IsReadable(tally)) return;
        const DeviceTally held = HeldTo(tally, count.Most, count.CanFall, LatestTime);
        total += held.Added - held.Taken;
    };
    for (const auto& [device, tally] : theirs.Devices) {
        if (DeviceNames::IsName(device)) add(tally);
    }
    if (theirs.Folded) add(*theirs.Folded);
    return std::clamp<int64_t>(total, 0, count.Most);
}

/// Takes a copy's names of an older build's folded sums into this record's, each with the later time, and keeps the
/// first `CloudSyncModel::MostFolded` by name.
void JoinFoldedNames(CloudSyncModel& sync, const CloudSyncModel& copy) {
    if (!copy.FoldedNames) return;
    auto& ours = sync.FoldedNames ? *sync.FoldedNames : sync.FoldedNames.emplace();
    for (const auto& [name, sentAt] : *copy.FoldedNames) {
        if (!DeviceNames::IsName(name) || name == SharedCount::FoldedName) continue;
        int64_t& kept = ours[name];
        kept = std::max(kept, std::clamp<int64_t>(sentAt, 0, LatestTime));
    }
    if (ours.size() <= CloudSyncModel::MostFolded) return;
    std::vector<std::string> names = ours.Keys();
    const auto kept = names.begin() + static_cast<std::ptrdiff_t>(CloudSyncModel::MostFolded);
    std::ranges::nth_element(names, kept);
    for (auto name = kept; name != names.end(); ++name) ours.erase(*name);
}

/// Keeps the sends of the first `DeviceNames::Most` names, in the order of their names, as a count keeps its names.
void BoundSends(OrderedMap<std::string, LaunchesSent>& sends) {
    if (sends.size() <= DeviceNames::Most) return;
    std::vector<std::string> names = sends.Keys();
    const auto kept = names.begin() + static_cast<std::ptrdiff_t>(DeviceNames::Most);
    std::ranges::nth_element(names, kept);
    for (auto name = kept; name != names.end(); ++name) sends.erase(*name);
}

/// Takes a copy's record of the devices' sends into this one (`SharedCounts::JoinSends`). Of this device's own name,
/// the launches of a send that these files never made, once the join took in what it holds, are `Merged`.
void TakeInSends(CloudSyncModel& sync, const CloudSyncModel& copy, const Fork& fork) {
    if (const LaunchesSent* own = copy.Sends.TryGet(sync.DeviceId); own && fork.kind != Fork::Kind::Unknown) {
        for (const int64_t mark : own->Launches) {
            if (std::ranges::find(sync.Lineage, mark) == sync.Lineage.end()) PushMark(sync.Merged, mark);
        }
    }
    JoinSends(sync.Sends, copy.Sends);
}

/// This device's own name is in an older build's folded sums, which hold its tallies as far as it had exchanged them:
/// what it did since goes on under a new name.
void GoOnAfterFold(CloudSyncModel& sync) {
    const std::string folded = sync.DeviceId;
    std::vector<std::pair<SharedCount*, DeviceTally>> since;
    for (auto& [key, shared] : sync.Counts) {
        const DeviceTally own = OwnTally(shared, folded);
        const DeviceTally past = shared.Exchanged.value_or(DeviceTally{});
        since.emplace_back(&shared, DeviceTally{.Added = std::max<int64_t>(own.Added - past.Added, 0),
                                                .Taken = std::max<int64_t>(own.Taken - past.Taken, 0)});
        shared.Devices.erase(folded);
    }
    TakeNewName(sync);
    for (auto& [shared, tally] : since) {
        if (tally.HoldsNothing()) continue;
        tally.Kept = Tick(sync.Clock);
        shared->Devices[sync.DeviceId] = tally;
    }
}

/// Whether taking in what `count` changed since it was last kept would take a part of this device's own tally beyond
/// the bound of a part.
bool PassesBound(const CloudSyncModel& sync, const Count& count) {
    const SharedCount* shared = sync.Counts.TryGet(count.Key);
    if (!shared || shared->Seen == SharedCount::UnknownSeen) return false;
    const int64_t change = count.Value - shared->Seen;
    const DeviceTally own = OwnTally(*shared, sync.DeviceId);
    if (change > 0) return own.Added > MostPerTally - change;
    return count.CanFall && own.Taken > MostPerTally + change;
}

/// What `Keep` does on the installation the profile was kept on.
bool KeepAsThisDevice(ProfileModel& profile, const SummedAchievements& summedAchievements) {
    CloudSyncModel& sync = profile.CloudSync();
    // What a lost model's counts were last seen at is forgotten on disk too: kept only here, the next launch would
    // take the model's new file for all that is left and count the rest as spent.
    const std::vector<std::string> lost = std::exchange(sync.LostModels, {});
    for (const std::string& model : lost) {
        ForgetSeen(sync, model);
        if (model == profile.Wallet().Identifier()) RestoreLostEntries(profile);
    }
    // The wallet keeps its own record of the boxes it has seen, so that one opened here since the last upload does not
    // come back from the server's copy when the record of the counts is lost and the wallet is not.
    if (sync.IsRecordLost && sync.Boxes.Seen.empty()) WaitingBoxes::Restore(sync.Boxes, profile.Wallet().LootboxQueue);
    const bool isFirst = sync.DeviceId.empty();
    if (isFirst) sync.DeviceId = NewDeviceId();
    bool hasChanged = isFirst || !lost.empty();
    // What an older build folded into one sum is one tally from now on, the same on every device that held it.
    for (auto& [key, shared] : sync.Counts) {
        const std::optional<DeviceTally> folded = std::exchange(shared.Folded, std::nullopt);
        hasChanged |= folded.has_value();
        if (!folded || folded->HoldsNothing()) continue;
        JoinTally(shared.Devices[SharedCount::FoldedName],
                  HeldTo(*folded, MostPerTally, true, std::numeric_limits<int64_t>::max()));
    }
    // Saved with the tallies, so that a box keeps its number.
    if (WaitingBoxes::Number(profile.Wallet().LootboxQueue, sync.Boxes, sync.DeviceId)) {
        profile.Wallet().NotifyChanges();
        hasChanged = true;
    }
    const std::vector<Count> counts = CountsOf(profile, summedAchievements, MostOfInt);
    // A part of this device's own tally at its bound, as a copy may have set it: what the device does from now on goes
    // under a new name, where it shows.
    if (!isFirst && std::ranges::any_of(counts, [&](const Count& count) { return PassesBound(sync, count); })) {
        TakeNewName(sync);
        hasChanged = true;
    }
    const bool isFirstKeep = !std::exchange(sync.IsLaunchKept, true);
    // The first keep of a launch from files: the tallies as they stand once the files' play is taken in.
    const bool isLaunch = isFirstKeep && sync.FilesWrittenAt > 0 && IsTime(sync.FilesWrittenAt);
    // A launch from files, or of a new profile, is marked: a profile that only a copy held, as one imported, has no
    // files that a backup could put back before its next launch.
    if (isLaunch || (isFirstKeep && isFirst)) {
        // What the files hold of earlier launches counts only as this code writes it.
        if (!AreMarks(sync.Lineage)) sync.Lineage.clear();
        if (!AreMarks(sync.Merged)) sync.Merged.clear();
        sync.LaunchMark = NewLaunchMark();
        PushMark(sync.Lineage, sync.LaunchMark);
        // Once the boxes that the files held unnumbered are numbered, as every launch from them numbers them.
        sync.Boxes.AtLaunches.push_back({.Launch = sync.LaunchMark, .Last = sync.Boxes.Last});
        KeepBoxesAtLaunches(sync);
    }
    std::optional<int64_t> dropped;  ///< The oldest launch, when the list had no room for this one.
    if (isLaunch) {
        // What the files hold of earlier launches counts only as this code writes it.
        if (!AreLaunches(sync.Launches) ||
            !std::ranges::all_of(sync.Loads, [](const auto& entry) { return AreLoads(entry.second); })) {
            sync.Launches.clear();
            sync.Loads.clear();
        }
        if (!std::ranges::all_of(sync.LineageLoads, [](const auto& entry) { return AreLoads(entry.second); })) {
            sync.LineageLoads.clear();
        }
        if (sync.Launches.size() >= CloudSyncModel::MostLaunches) {
            dropped = sync.Launches.front();
            sync.Launches.erase(sync.Launches.begin());
        }
        sync.Launches.push_back(sync.FilesWrittenAt);
        hasChanged = true;
    }
    for (const Count& count : counts) {
        if (SharedCount* former = count.FormerKey.empty() ? nullptr : sync.Counts.TryGet(count.FormerKey);
            former && !sync.Counts.contains(count.Key)) {
            sync.Counts[count.Key] = std::move(*former);
            sync.Counts.erase(count.FormerKey);
        }
        const auto [entry, isNew] = sync.Counts.try_emplace(count.Key);
        SharedCount& shared = entry->second;
        if (isNew && isFirst) {
            (sync.IsRecordLost ? shared.Unsettled : shared.Start) = count.Value;
            shared.Seen = count.Value;
            if (!sync.IsRecordLost && count.CanFall && count.Value > 0) sync.Gifts[count.Key] = count.Value;
        }
        // As loaded, with the time of the tally the files hold: what changed since it was kept goes into it now.
        const int64_t keptInFiles = OwnTally(shared, sync.DeviceId).Kept;
        hasChanged |= TakeIn(shared, count.Value, sync.DeviceId, count.CanFall, sync.Clock) || isNew;
        BoundNames(shared);
        if (!shared.Exchanged) {
            shared.Exchanged = OwnTally(shared, sync.DeviceId);
            shared.Exchanged->Kept = keptInFiles;
        }
        if (isLaunch) {
            std::vector<LoadedTally>& loads = sync.Loads[count.Key];
            // Each load goes with its launch, by place and not by time: a clock set back stamps a later launch
            // earlier than the first.
            if (dropped && !loads.empty() && loads.front().WrittenAt == *dropped) loads.erase(loads.begin());
            std::erase_if(loads, [&](const LoadedTally& load) {
                return std::ranges::find(sync.Launches, load.WrittenAt) == sync.Launches.end();
            });
            const DeviceTally own = OwnTally(shared, sync.DeviceId);
            loads.push_back(
                {.WrittenAt = sync.FilesWrittenAt, .Added = own.Added, .Taken = own.Taken, .Launch = sync.LaunchMark});
            // Of the launches that these files still name.
            std::vector<LoadedTally>& lineage = sync.LineageLoads[count.Key];
            std::erase_if(lineage, [&](const LoadedTally& load) {
                return std::ranges::find(sync.Lineage, load.Launch) == sync.Lineage.end() ||
                       load.Launch == sync.LaunchMark;
            });
            lineage.push_back(loads.back());
        }
    }
    // A lost model that holds no entry for a count holds none of it: what comes next is this device's.
    for (auto& [key, shared] : sync.Counts) {
        if (shared.Seen == SharedCount::UnknownSeen) shared.Seen = 0;
    }
    if (isLaunch) sync.LaunchLoads = sync.Loads;
    sync.IsRecordLost = false;
    return ForgetEnded(sync, counts) || hasChanged;
}

/// What a copy's record of its counts tells of them.
enum class CopyRecord {
    None,         ///< A build that kept no tallies.
    Whole,        ///< This device's own upload, or a device whose name cannot be one: its tallies say all.
    WithOwnPlay,  ///< Another device: its counts may hold play since it last kept its tallies.
};

CopyRecord RecordOf(const CloudSyncModel& copy, const std::string& ownDevice) {
    if (copy.DeviceId.empty()) return CopyRecord::None;
    if (copy.DeviceId == ownDevice || !DeviceNames::IsName(copy.DeviceId)) return CopyRecord::Whole;
    return CopyRecord::WithOwnPlay;
}

/// The copy's record of `count`, under the key an older build kept it under when the copy has none other.
const SharedCount* RecordIn(const CloudSyncModel& copy, const Count& count) {
    const SharedCount* record = copy.Counts.TryGet(count.Key);
    return record || count.FormerKey.empty() ? record : copy.Counts.TryGet(count.FormerKey);
}

/// Writes into each model that holds counts this device's part of the record of them, so that it goes into the
/// model's file with the record's own.
void KeepOwnTallies(ProfileModel& profile) {
    const CloudSyncModel& sync = profile.CloudSync();
    for (auto [model, own] : CountedModels(profile)) {
        OwnTallyRecord record{.DeviceId = sync.DeviceId, .Installation = sync.Installation};
        record.Launches = sync.Launches;
        record.Lineage = sync.Lineage;
        record.Merged = sync.Merged;
        if (model == &profile.Wallet()) {
            record.LastBox = sync.Boxes.Last;
            record.SentBox = sync.Boxes.Sent;
            record.BoxesAtLaunches = sync.Boxes.AtLaunches;
        }
        for (const auto& [name, launches] : sync.FormerLaunches) {
            NameLaunches& kept = record.FormerLaunches[name];
            kept = {.Lineage = launches.Lineage, .Merged = launches.Merged};
            for (const auto& [key, loads] : launches.Loads) {
                if (ModelOf(key) == model->Identifier()) kept.Loads[key] = loads;
            }
            for (const auto& [key, loads] : launches.LineageLoads) {
                if (ModelOf(key) == model->Identifier()) kept.LineageLoads[key] = loads;
            }
        }
        for (const auto& [key, shared] : sync.Counts) {
            if (ModelOf(key) != model->Identifier()) continue;
            const std::vector<LoadedTally>* loads = sync.Loads.TryGet(key);
            const std::vector<LoadedTally>* lineageLoads = sync.LineageLoads.TryGet(key);
            record.Counts[key] = {.Seen = std::max<int64_t>(shared.Seen, 0),
                                  .Unsettled = shared.Unsettled,
                                  .Tally = OwnTally(shared, sync.DeviceId),
                                  .Loads = loads ? *loads : std::vector<LoadedTally>{},
                                  .LineageLoads = lineageLoads ? *lineageLoads : std::vector<LoadedTally>{},
                                  .Start = shared.Start};
            if (const int64_t* gift = sync.Gifts.TryGet(key)) record.Counts[key].Gift = *gift;
            for (const std::string& former : sync.FormerNames) {
                const DeviceTally* tally = shared.Devices.TryGet(former);
                if (tally && !tally->HoldsNothing()) record.Counts[key].Former[former] = *tally;
            }
        }
        if (record == *own) continue;
        *own = std::move(record);
        model->NotifyChanges();
    }
}

bool IsOwnTally(const OwnCount& own, bool canFall) {
    const auto isTally = [&](const DeviceTally& tally) {
        return IsTally(tally, canFall) && tally.Kept <= LatestOwnTime;
    };
    return IsTally(own.Seen) && IsTally(own.Unsettled) && isTally(own.Tally) && (!own.Sent || isTally(*own.Sent)) &&
           AreLoads(own.Loads) && AreLoads(own.LineageLoads);
}

/// Where a count starts, and the gifts of a first start that it holds until the first join or upload, as this
/// device's own part of the record keeps them. A part kept by an older build keeps neither: on a device that never
/// sent, what the count held beyond its own tally is where it starts, and of a balance its gifts, so that what it
/// spent of them lowers no other device at its first join.
void TakeUpStart(CloudSyncModel& sync, SharedCount& shared, const OwnCount& own, const Count& count) {
    std::optional<int64_t> gift = own.Gift;
    if (own.Start) {
        if (IsTally(*own.Start)) shared.Start = *own.Start;
    } else if (!own.Sent) {
        const int64_t start = own.Seen - own.Unsettled - own.Tally.Added + own.Tally.Taken;
        if (IsTally(start)) shared.Start = start;
        gift = shared.Start;
    }
    if (count.CanFall && gift && IsTally(*gift) && *gift > 0) sync.Gifts[count.Key] = *gift;
}

/// After the file of the record was lost, from what the models' files keep of it, wherever the files were kept (a
/// folder renamed, moved or put back is still its own): the name the tallies were kept under, each count's tally and
/// what it held when last kept, and how far the name's boxes were numbered. The counts of a model whose file keeps no
/// such part are settled as the record's are when none is kept at all. Without the wallet's part the name's boxes
/// cannot be numbered on: what the counts changed since they were kept goes to the name, and this device takes a new
/// one. Says whether any part was taken up.
bool TakeUpOwnTallies(ProfileModel& profile, const SummedAchievements& summedAchievements, const std::string& stamp) {
    CloudSyncModel& sync = profile.CloudSync();
    const auto models = CountedModels(profile);
    // Of this installation, or else of the one the files were kept on before they were moved or copied here.
    auto named = std::ranges::find_if(models, [&](const auto& model) {
        return model.second->Installation == stamp && DeviceNames::IsName(model.second->DeviceId);
    });
    if (named == models.end()) {
        named =
            std::ranges::find_if(models, [](const auto& model) { return DeviceNames::IsName(model.second->DeviceId); });
    }
    if (named == models.end()) return false;
    const std::string name = named->second->DeviceId;
    const std::string keptOn = named->second->Installation;
    const auto isOfHere = [&](const OwnTallyRecord& own) { return own.Installation == keptOn && own.DeviceId == name; };
    sync.FilesWrittenAt = std::max<int64_t>(named->first->LastSaved.ToUniversalTime().ToUnixMilliseconds(), 0);
    const std::vector<int64_t>& launches = named->second->Launches;
    sync.Launches = AreLaunches(launches) ? launches : std::vector<int64_t>{};
    sync.Lineage = AreMarks(named->second->Lineage) ? named->second->Lineage : std::vector<int64_t>{};
    sync.Merged = AreMarks(named->second->Merged) ? named->second->Merged : std::vector<int64_t>{};
    sync.Counts.clear();
    sync.Loads.clear();
    sync.LineageLoads.clear();
    sync.Gifts.clear();
    sync.FormerNames.clear();
    sync.Clock = 0;
    for (const Count& count : CountsOf(profile, summedAchievements, MostOfInt)) {
        const auto model = std::ranges::find_if(
            models, [&](const auto& model) { return model.first->Identifier() == ModelOf(count.Key); });
        const OwnTallyRecord* record = model != models.end() && isOfHere(*model->second) ? model->second : nullptr;
        SharedCount& shared = sync.Counts[count.Key];
        const OwnCount* own = record ? record->Counts.TryGet(count.Key) : nullptr;
        if (own && IsOwnTally(*own, count.CanFall)) {
            shared.Seen = own->Seen;
            shared.Unsettled = own->Unsettled;
            if (!own->Loads.empty()) sync.Loads[count.Key] = own->Loads;
            std::ranges::copy_if(own->LineageLoads.empty() ? own->Loads : own->LineageLoads,
                                 std::back_inserter(sync.LineageLoads[count.Key]),
                                 [](const LoadedTally& load) { return load.Launch != 0; });
            if (!own->Tally.HoldsNothing()) shared.Devices[name] = own->Tally;
            for (const auto& [former, tally] : own->Former) {
                if (!DeviceNames::IsName(former) || former == name || !IsTally(tally, count.CanFall)) continue;
                shared.Devices[former] = tally;
                if (std::ranges::find(sync.FormerNames, former) == sync.FormerNames.end()) {
                    sync.FormerNames.push_back(former);
                }
            }
            sync.Clock = std::max(sync.Clock, own->Tally.Kept);
            TakeUpStart(sync, shared, *own, count);
        } else if (record) {
            // Not yet a count when the model's file was last written: all it holds came since.
            shared.Seen = 0;
        } else {
            shared.Seen = shared.Unsettled = count.Value;
        }
    }
    // The launches of the names they went on from, with each model's loads of their counts.
    sync.FormerLaunches.clear();
    for (const auto& [former, launches] : named->second->FormerLaunches) {
        sync.FormerLaunches[former] = {.Lineage = launches.Lineage, .Merged = launches.Merged};
    }
    for (const auto& [model, own] : models) {
        if (!isOfHere(*own)) continue;
        for (const auto& [former, launches] : own->FormerLaunches) {
            NameLaunches* kept = sync.FormerLaunches.TryGet(former);
            for (const auto& [key, loads] : launches.Loads) {
                if (kept && ModelOf(key) == model->Identifier()) kept->Loads[key] = loads;
            }
            for (const auto& [key, loads] : launches.LineageLoads) {
                if (kept && ModelOf(key) == model->Identifier()) kept->LineageLoads[key] = loads;
            }
        }
    }
    KeepFormerLaunches(sync);
    // Where they were kept elsewhere, the name goes on there, and `Keep` gives these files one of their own.
    sync.Installation = keptOn;
    // Box numbers are bounded as tallies are: far beyond a lifetime's.
    const OwnTallyRecord& wallet = profile.Wallet().OwnTallies;
    if (isOfHere(wallet) && IsTally(wallet.LastBox) &&
        (wallet.SentBox == BoxNumbers::UnknownSent || (IsTally(wallet.SentBox) && wallet.SentBox <= wallet.LastBox))) {
        sync.DeviceId = name;
        sync.Boxes.IsOn = true;
        sync.Boxes.Last = wallet.LastBox;
        sync.Boxes.Sent = wallet.SentBox;
        sync.Boxes.AtLaunches = wallet.BoxesAtLaunches;
        KeepBoxesAtLaunches(sync);
        return true;
    }
    for (const Count& count : CountsOf(profile, summedAchievements, MostOfInt)) {
        TakeIn(sync.Counts[count.Key], count.Value, name, count.CanFall, sync.Clock);
    }
    sync.DeviceId = name;
    GoOnUnderNewName(sync, sync.Loads);
    sync.Installation = stamp;
    sync.Boxes.Sent = BoxNumbers::UnknownSent;
    return true;
}

}  // namespace

bool Keep(ProfileModel& profile, const SummedAchievements& summedAchievements, std::string_view installation) {
    CloudSyncModel& sync = profile.CloudSync();
    bool hasMoved = false;
    if (!installation.empty()) {
        std::string stamp = ProfileHash::CalculateHash(installation);
        if (sync.IsRecordLost) hasMoved = TakeUpOwnTallies(profile, summedAchievements, stamp);
        if (stamp != sync.Installation) {
            // Kept under no stamp, or a stamp of an older kind, the files may be as much a copy as not: two copies
            // that both kept the name would each lose the other's play, so the name goes to neither.
            if (!sync.DeviceId.empty()) {
                // What changed since the counts were last kept was done where the files come from, before they were
                // copied: it goes to that device, as it does there, and only what is done here from now on is ours.
                KeepAsThisDevice(profile, summedAchievements);
                TakeNewName(sync);
            }
            sync.Installation = std::move(stamp);
            hasMoved = true;
        }
    }
    const bool hasChanged = KeepAsThisDevice(profile, summedAchievements) || hasMoved;
    KeepOwnTallies(profile);
    return hasChanged;
}

std::string WhyMadeUp(const CloudSyncModel& copy) {
    if (copy.FoldedNames && copy.FoldedNames->size() > CloudSyncModel::MostFolded) {
        return fmt::format("it names {} devices folded, more than a build that folded kept", copy.FoldedNames->size());
    }
    if (copy.Sends.size() > DeviceNames::Most) {
        return fmt::format("it names the sends of {} devices, more than the {} that it keeps", copy.Sends.size(),
                           DeviceNames::Most);
    }
    for (const auto& [key, shared] : copy.Counts) {
        const size_t listed = shared.Devices.size() - (shared.Devices.contains(SharedCount::FoldedName) ? 1 : 0);
        if (listed > DeviceNames::Most) {
            return fmt::format("its count {} names {} devices, more than the {} that a count keeps", key, listed,
                               DeviceNames::Most);
        }
    }
    return {};
}

bool Send(ProfileModel& profile) {
    CloudSyncModel& sync = profile.CloudSync();
    bool hasSettled = false;
    const int64_t now = std::clamp<int64_t>(DateTime::UtcNow().ToUnixMilliseconds(), 0, LatestTime);
    for (auto& [key, shared] : sync.Counts) {
        hasSettled |= shared.Unsettled > 0;
        Settle(shared, sync.DeviceId, sync.Clock);
        if (DeviceTally* own = shared.Devices.TryGet(sync.DeviceId)) {
            own->SentAt = now;
            own->SentFrom = IsTime(sync.FilesWrittenAt) ? sync.FilesWrittenAt : 0;
        }
        shared.Sending = OwnTally(shared, sync.DeviceId);
    }
    sync.Boxes.Sending = sync.Boxes.Last;
    // Kept later than any send of this name that a copy holds yet: the launches of this one are the name's from now.
    if (!sync.Lineage.empty() && DeviceNames::IsName(sync.DeviceId)) {
        sync.Sends[sync.DeviceId] = {.Kept = Tick(sync.Clock), .Launches = sync.Lineage};
    }
    // So are those of the names that these files went on from, whose tallies the upload holds as they passed through
    // them, and as the last send of the name that a join took in holds them, as one from another copy of these files
    // does: a backup of any of those files put back later tells by them what of its play no copy holds yet.
    for (const auto& [former, launches] : sync.FormerLaunches) {
        const bool isFolded = sync.FoldedNames && sync.FoldedNames->contains(former);
        if (!AreFormerLaunches(sync, former, launches) || isFolded) continue;
        std::vector<int64_t> held = launches.Lineage;
        if (const LaunchesSent* joined = sync.Sends.TryGet(former); joined && IsSent(*joined)) {
            for (const int64_t mark : joined->Launches) {
                if (std::ranges::find(launches.Lineage, mark) == launches.Lineage.end()) PushMark(held, mark);
            }
        }
        sync.Sends[former] = {.Kept = Tick(sync.Clock), .Launches = std::move(held)};
        // Until a join changed it, their tally of the name holds what they played under it, as they leave it.
        if (!launches.LineageLoads.empty()) {
            LeaveName(sync, former, launches.Lineage, launches.Merged, FormerLoadsAtLaunches(launches));
        }
    }
    BoundSends(sync.Sends);
    // All settled: what these files last shared no longer tells anything.
    sync.LastShared.clear();
    KeepOwnTallies(profile);
    return hasSettled;
}

bool Sent(ProfileModel& profile) {
    CloudSyncModel& sync = profile.CloudSync();
    for (auto& [key, shared] : sync.Counts) {
        // Unless a join since the upload was made exchanged a later tally.
        const auto sending = std::exchange(shared.Sending, std::nullopt);
        if (sending && (!shared.Exchanged || shared.Exchanged->Kept <= sending->Kept)) shared.Exchanged = *sending;
    }
    bool hasChanged = false;
    if (const int64_t sending = std::exchange(sync.Boxes.Sending, BoxNumbers::UnknownSent);
        sending != BoxNumbers::UnknownSent) {
        hasChanged |= std::exchange(sync.Boxes.Sent, sending) != sending;
    }
    // The first device of an account: its gifts are the account's.
    hasChanged |= !std::exchange(sync.Gifts, {}).empty();
    hasChanged |= !std::exchange(sync.GiftsElsewhere, {}).empty();
    hasChanged |= !sync.Launches.empty() || !sync.Loads.empty() || !sync.FormerNames.empty();
    sync.Launches.clear();
    sync.Loads.clear();
    // The server holds what these files held of the names they went on from.
    sync.FormerNames.clear();
    sync.FormerLaunches.clear();
    KeepOwnTallies(profile);
    return hasChanged;
}

void JoinSends(OrderedMap<std::string, LaunchesSent>& into, const OrderedMap<std::string, LaunchesSent>& copy) {
    for (const auto& [name, sent] : copy) {
        if (!DeviceNames::IsName(name) || !IsSent(sent)) continue;
        const auto [entry, isNew] = into.try_emplace(name, sent);
        if (!isNew && std::tie(sent.Kept, sent.Launches) > std::tie(entry->second.Kept, entry->second.Launches)) {
            entry->second = sent;
        }
    }
    BoundSends(into);
}

void JoinLeft(OrderedMap<std::string, std::vector<NameLeft>>& into,
              const OrderedMap<std::string, std::vector<NameLeft>>& copy) {
    for (const auto& [name, branches] : copy) {
        if (!DeviceNames::IsName(name)) continue;
        for (const NameLeft& left : branches) {
            if (!IsLeft(left)) continue;
            std::vector<NameLeft>& held = into[name];
            auto same = std::ranges::find(held, left.Launches, &NameLeft::Launches);
            if (same == held.end()) same = held.insert(held.end(), NameLeft{.Launches = left.Launches});
            for (const auto& [key, tally] : left.Tallies) {
                DeviceTally& joined = same->Tallies[key];
                joined = {.Added = std::max(joined.Added, tally.Added), .Taken = std::max(joined.Taken, tally.Taken)};
            }
            for (const auto& [key, loads] : left.Loads) {
                std::vector<LoadedTally>& joined = same->Loads[key];
                for (const LoadedTally& load : loads) {
                    auto at = std::ranges::find(joined, load.Launch, &LoadedTally::Launch);
                    if (at == joined.end()) at = joined.insert(joined.end(), {.Launch = load.Launch});
                    at->Added = std::max(at->Added, load.Added);
                    at->Taken = std::max(at->Taken, load.Taken);
                }
                // In the order of the launches, as files keep them.
                std::ranges::sort(joined, {}, [&](const LoadedTally& at) {
                    return std::ranges::find(same->Launches, at.Launch) - same->Launches.begin();
                });
            }
            for (const int64_t mark : left.Merged) {
                if (std::ranges::find(same->Merged, mark) == same->Merged.end()) same->Merged.push_back(mark);
            }
            // The latest kept as this code keeps them would depend on the order of the copies: the same few instead.
            std::ranges::sort(same->Merged);
            if (same->Merged.size() > CloudSyncModel::MostLaunches) {
                same->Merged.erase(same->Merged.begin(),
                                   same->Merged.end() - static_cast<std::ptrdiff_t>(CloudSyncModel::MostLaunches));
            }
        }
    }
    for (auto& [name, branches] : into) {
        std::ranges::sort(branches, {}, &NameLeft::Launches);
        if (branches.size() > CloudSyncModel::MostLeft) {
            branches.erase(branches.begin(), branches.end() - static_cast<std::ptrdiff_t>(CloudSyncModel::MostLeft));
        }
    }
    if (into.size() > CloudSyncModel::MostLeftNames) {
        std::vector<std::string> names = into.Keys();
        const auto kept = names.begin() + static_cast<std::ptrdiff_t>(CloudSyncModel::MostLeftNames);
        std::ranges::nth_element(names, kept);
        for (auto name = kept; name != names.end(); ++name) into.erase(*name);
    }
}

int64_t ForkLaunch(const CloudSyncModel& sync, const CloudSyncModel& copy) {
    if (copy.DeviceId.empty()) return 0;
    const Fork fork = ForkOf(sync, copy);
    return fork.kind == Fork::Kind::After ? fork.launch : 0;
}

void JoinCount(SharedCount& into, const SharedCount& copy, int64_t most, bool canFall) {
    const int64_t now = std::clamp<int64_t>(DateTime::UtcNow().ToUnixMilliseconds(), 0, LatestTime);
    const int64_t latestSend = std::min(now + MostClockAhead, LatestTime);
    SharedCount joined;
    JoinRecord(joined, into, most, canFall, latestSend, {}, {});
    JoinRecord(joined, copy, most, canFall, latestSend, {}, {});
    into = std::move(joined);
}

void Join(ProfileModel& source, const ProfileModel& other, const SummedAchievements& summedAchievements,
          int seasonTokens) {
    CloudSyncModel& sync = source.CloudSync();
    const CloudSyncModel& copy = other.CloudSync();
    const CopyRecord record = RecordOf(copy, sync.DeviceId);
    const int64_t now = std::clamp<int64_t>(DateTime::UtcNow().ToUnixMilliseconds(), 0, LatestTime);
    // A send of another device's that a copy dates later than any wall clock can have reached yet is none.
    const int64_t latestSend = std::min(now + MostClockAhead, LatestTime);
    const int64_t copyClock = record == CopyRecord::None ? 0 : std::clamp<int64_t>(copy.Clock, 0, LatestTime);
    sync.Clock = std::max(sync.Clock, copyClock);
    // The copy's device, as it would keep them, stamps its own play after every time the copy knows.
    int64_t copyDeviceClock = sync.Clock;
    std::unordered_map<std::string, int64_t> copyValues;
    if (record == CopyRecord::WithOwnPlay) {
        for (const Count& count : CountsOf(other, summedAchievements, MostOfInt)) {
            copyValues.emplace(count.Key, count.Value);
        }
    }
    const std::vector<Count> counts = CountsOf(source, summedAchievements, std::max(seasonTokens, 0));
    // A device that never uploaded meets its account: the account has one set of starting gifts, and no other
    // device's balance falls for what this one spent of its own.
    const OrderedMap<std::string, int64_t> gifts = std::exchange(sync.Gifts, {});
    const bool meetsAccount = record != CopyRecord::None && copy.DeviceId != sync.DeviceId;
    const auto giftsElsewhere = std::exchange(sync.GiftsElsewhere, {});
    // A device that did meet its account, or upload, moved onto another account: that account's gifts count once, and
    // what the account it moved from spent of its own stays spent. The copy holds none of this record's history, or
    // else another device of that account moved over before, with this one's history in its own: its devices may move
    // over one by one, with play on both sides between. One that moves back to an account it left joins none.
    const std::string formerAccount = std::exchange(sync.JoinsAccountOf, {});
    const bool joinsAccounts =
        !formerAccount.empty() && meetsAccount && gifts.empty() && record == CopyRecord::WithOwnPlay &&
        (SharesNoName(sync, copy) || other.Identity().IsFormerUserId(formerAccount) || HasJoined(copy, formerAccount));
    const std::string giftsSpentName = joinsAccounts ? GiftsSpentName(formerAccount) : std::string();
    const std::string joinedName = joinsAccounts ? AccountJoinedName(formerAccount) : std::string();
    const std::vector<int64_t> launches = sync.Launches;
    // Files of a build that kept no tallies meet the copy that they last exchanged, or one whose counts start where
    // that copy's held: what they hold beyond that, of the counts they kept no record of, is this device's own, and
    // none of the copy's tallies.
    const bool isLastShared = IsExchanged(sync.LastShared) &&
                              (record == CopyRecord::None ? copy.LastSync : copy.StartStamp) == sync.LastShared;
    std::unordered_map<std::string, int64_t> lastShared;  ///< What the counts held in that copy.
    if (isLastShared && record == CopyRecord::None) {
        for (const Count& count : CountsOf(other, summedAchievements, MostOfInt)) {
            lastShared.emplace(count.Key, count.Value);
        }
    }
    if (record != CopyRecord::None && sync.StartStamp.empty() && IsExchanged(copy.StartStamp)) {
        sync.StartStamp = copy.StartStamp;
    }
    // The names that an older build folded, of both copies: they are read under no tally of their own.
    if (record != CopyRecord::None) JoinFoldedNames(sync, copy);
    if (sync.FoldedNames && sync.FoldedNames->contains(sync.DeviceId)) GoOnAfterFold(sync);
    FoldedSet folded;
    if (sync.FoldedNames) {
        for (const auto& [name, sentAt] : *sync.FoldedNames) folded.insert(name);
    }

    // A device that met an account before moves: what it plays from now on is kept apart from what its files' name
    // holds, which may go on elsewhere from a backup.
    if (!formerAccount.empty() && meetsAccount && gifts.empty() && giftsElsewhere.empty() &&
        DeviceNames::IsName(sync.DeviceId)) {
        GoOnAfterMove(sync);
    }
    const std::string ownDevice = sync.DeviceId;
    // A send of this device's own name that moved files made as they left it: what they left tells the fork.
    const Fork fork = record == CopyRecord::None      ? Fork{}
                      : IsSendOfLeft(copy, ownDevice) ? Fork{.kind = Fork::Kind::None}
                                                      : ForkOf(sync, copy);
    const OrderedMap<std::string, std::vector<LoadedTally>> ownLoads =
        record != CopyRecord::None && copy.Left.contains(ownDevice)
            ? OwnLoadsAtLaunches(sync)
            : OrderedMap<std::string, std::vector<LoadedTally>>{};
    const std::vector<LeftFork> ownLeft = record == CopyRecord::None
                                              ? std::vector<LeftFork>{}
                                              : LeftForks(copy, ownDevice, sync.Lineage, sync.Merged, ownLoads);
    // The names that these files went on from: a send of one from another copy of their files, as one made before a
    // backup of them was put back, went apart from them as a send of this device's own name does.
    std::vector<std::pair<std::string, Fork>> formerForks;
    for (const auto& [former, launches] : sync.FormerLaunches) {
        if (record == CopyRecord::None || former == ownDevice || folded.contains(former)) continue;
        if (!AreFormerLaunches(sync, former, launches)) continue;
        if (IsSendOfLeft(copy, former)) continue;
        const Fork formerFork = ForkOf(copy.Sends.TryGet(former), launches.Lineage, launches.Merged, launches.Loads);
        if (formerFork.kind == Fork::Kind::After) formerForks.emplace_back(former, formerFork);
    }
    std::vector<std::tuple<std::string, std::vector<LeftFork>, LoadsByKey>> formerLeft;
    for (const auto& [former, launches] : sync.FormerLaunches) {
        if (record == CopyRecord::None || former == ownDevice || folded.contains(former)) continue;
        if (!AreFormerLaunches(sync, former, launches)) continue;
        const LoadsByKey loads = FormerLoadsAtLaunches(launches);
        std::vector<LeftFork> forks = LeftForks(copy, former, launches.Lineage, launches.Merged, loads);
        if (!forks.empty()) formerLeft.emplace_back(former, std::move(forks), loads);
    }
    // What these files hold of the names they went on from: a join that changes it takes in play of other copies'.
    OrderedMap<std::string, OrderedMap<std::string, DeviceTally>> formerAtJoin;
    for (const auto& [former, launches] : sync.FormerLaunches) {
        if (launches.LineageLoads.empty()) continue;
        OrderedMap<std::string, DeviceTally>& tallies = formerAtJoin[former];
        for (const auto& [key, shared] : sync.Counts) tallies[key] = OwnTally(shared, former);
    }
    std::vector<int64_t> before(counts.size()), giftsLeft(counts.size());
    std::vector<DeviceTally> ownBefore(counts.size());
    // By the count's key: what the join took into this device's own tally of play that went apart from these files
    // at a launch that they know. Any other change of it leaves unknown what the tallies hold since a launch.
    OrderedMap<std::string, DeviceTally> takenApart;
    bool isAllTakenApart = true;
    for (size_t index = 0; index < counts.size(); ++index) {
        const Count& count = counts[index];
        const SharedCount* theirs = record == CopyRecord::None ? nullptr : RecordIn(copy, count);
        SharedCount withOwnPlay;
        if (const auto value = copyValues.find(count.Key); value != copyValues.end()) {
            // Another device's copy: what its count changed since it last kept its tallies is that device's play.
            withOwnPlay = theirs ? *theirs : SharedCount{};
            // What it gained is only what its count holds beyond its tallies, which it holds already: made-up names
            // and a balance raised to match count once.
            if (withOwnPlay.Seen >= 0 && value->second > withOwnPlay.Seen) {
                withOwnPlay.Seen = std::min(value->second, std::max(withOwnPlay.Seen, HeldTotal(withOwnPlay, count)));
            }
            TakeIn(withOwnPlay, value->second, copy.DeviceId, count.CanFall, copyDeviceClock);
            theirs = &withOwnPlay;
        }
        const auto [entry, isNew] = sync.Counts.try_emplace(count.Key);
        SharedCount& shared = entry->second;
        for (const std::string_view name : folded) shared.Devices.erase(name);
        shared.Seen = std::max<int64_t>(shared.Seen, 0);
        before[index] = shared.Seen;
        const int64_t startHere = shared.Start;
        ownBefore[index] = OwnTally(shared, ownDevice);
        std::vector<DeviceTally> formerBefore;
        for (const auto& [former, forks, loads] : formerLeft) formerBefore.push_back(OwnTally(shared, former));
        const bool settlesByStart = isLastShared && IsAllUnsettled(shared, ownDevice);
        if (theirs) {
            if (const DeviceTally* own = theirs->Devices.TryGet(ownDevice); own && IsReadable(*own)) {
                // This device's own name: the copy's tally is held to the bound as any other is, and joined as this
                // device's files and launches tell.
                DeviceTally held = HeldTo(*own, count.Most, count.CanFall, LatestTime);
                if (!held.HoldsNothing()) {
                    const DeviceTally exchanged = shared.Exchanged.value_or(OwnTally(shared, ownDevice));
                    DeviceTally& ours = shared.Devices[ownDevice];
                    const DeviceTally before = ours;
                    const std::optional<DeviceTally> past =
                        OwnPast(fork, held, exchanged, launches, LoadsOf(sync, count.Key), now);
                    JoinOwn(ours, held, past);
                    if (past) {
                        DeviceTally& apart = takenApart[count.Key];
                        apart.Added += ours.Added - before.Added;
                        apart.Taken += ours.Taken - before.Taken;
                    }
                    ours.Kept = std::max(ours.Kept, held.Kept);
                    // A send that this device dated ahead gives way to its next one, which is kept later than it.
                    if (held.SentAt > now) ours.Kept = Tick(sync.Clock);
                }
            }
            for (const auto& [former, formerFork] : formerForks) {
                const DeviceTally* there = theirs->Devices.TryGet(former);
                DeviceTally* ours = shared.Devices.TryGet(former);
                if (!there || !ours || !IsReadable(*there)) continue;
                const std::vector<LoadedTally>* loads = sync.FormerLaunches.at(former).Loads.TryGet(count.Key);
                JoinOwn(*ours, HeldTo(*there, count.Most, count.CanFall, LatestTime),
                        PastAtFork(formerFork, loads && AreLoads(*loads) ? *loads : std::vector<LoadedTally>{}));
            }
            JoinRecord(shared, *theirs, count.Most, count.CanFall, latestSend, ownDevice, folded);
        }
        if (const std::vector<LoadedTally>* loads = ownLoads.TryGet(count.Key); !ownLeft.empty()) {
            const DeviceTally atLeft = OwnTally(shared, ownDevice);
            const bool isByLarger = JoinLeftForks(shared, ownDevice, ownBefore[index], ownLeft,
                                                  loads ? *loads : std::vector<LoadedTally>{}, count);
            if (!isByLarger) {
                const DeviceTally joined = OwnTally(shared, ownDevice);
                DeviceTally& apart = takenApart[count.Key];
                apart.Added += joined.Added - atLeft.Added;
                apart.Taken += joined.Taken - atLeft.Taken;
            }
        }
        for (size_t former = 0; former < formerLeft.size(); ++former) {
            const auto& [name, forks, loads] = formerLeft[former];
            if (!shared.Devices.contains(name)) continue;
            const std::vector<LoadedTally>* atLaunches = loads.TryGet(count.Key);
            JoinLeftForks(shared, name, formerBefore[former], forks,
                          atLaunches ? *atLaunches : std::vector<LoadedTally>{}, count);
        }
        const int64_t* gift = meetsAccount && count.CanFall ? gifts.TryGet(count.Key) : nullptr;
        if (gift && IsTally(*gift)) giftsLeft[index] = TakeGifts(shared, *gift, theirs, ownDevice, sync.Clock);
        if (joinsAccounts && count.CanFall && IsTally(startHere)) {
            giftsLeft[index] =
                KeepAccountGiftsSpent(shared, startHere, before[index], theirs, giftsSpentName, joinedName, sync.Clock);
        }
        if (theirs && settlesByStart && IsTally(theirs->Start)) {
            SettleAgainst(shared, theirs->Start, count.CanFall, ownDevice, sync.Clock);
        } else if (theirs) {
            Settle(shared, ownDevice, sync.Clock);
        } else if (const auto value = lastShared.find(count.Key); settlesByStart && value != lastShared.end()) {
            SettleAgainst(shared, value->second, count.CanFall, ownDevice, sync.Clock);
            if (sync.StartStamp.empty()) sync.StartStamp = copy.LastSync;
        } else if (isNew || record == CopyRecord::None) {
            // A copy of a build that kept no tallies, or a count that neither side kept yet: what the merge took from
            // the copy is where the count starts.
            Settle(shared, ownDevice, sync.Clock);
            shared.Start += std::max<int64_t>(count.Value - shared.Seen, 0);
        }
    }
    sync.Clock = std::max(sync.Clock, copyDeviceClock);
    if (record != CopyRecord::None) {
        TakeInSends(sync, copy, fork);
        // What moved files left that went apart from these files' launches is taken in once.
        for (const LeftFork& left : ownLeft) {
            for (const int64_t mark : left.left->Launches) {
                if (std::ranges::find(sync.Lineage, mark) == sync.Lineage.end()) PushMark(sync.Merged, mark);
            }
        }
        for (const auto& [former, forks, loads] : formerLeft) {
            NameLaunches& launches = sync.FormerLaunches.at(former);
            for (const LeftFork& left : forks) {
                for (const int64_t mark : left.left->Launches) {
                    if (std::ranges::find(launches.Lineage, mark) == launches.Lineage.end()) {
                        PushMark(launches.Merged, mark);
                    }
                }
            }
        }
        JoinLeft(sync.Left, copy.Left);
        // Of the counts that this device keeps only: a copy's others tell it nothing.
        for (auto& [name, branches] : sync.Left) {
            for (NameLeft& left : branches) {
                for (auto tally = left.Tallies.begin(); tally != left.Tallies.end();) {
                    tally = sync.Counts.contains(tally->first) ? std::next(tally) : left.Tallies.erase(tally);
                }
                for (auto loads = left.Loads.begin(); loads != left.Loads.end();) {
                    loads = sync.Counts.contains(loads->first) ? std::next(loads) : left.Loads.erase(loads);
                }
            }
        }
    }
    // Once a copy that holds anything of a name these files went on from is joined, their tally of it holds what the
    // copy does: its tallies at their launches no longer tell what they played apart from that copy.
    for (auto& [former, launches] : sync.FormerLaunches) {
        const bool isHeld = record != CopyRecord::None &&
                            (copy.Sends.contains(former) || std::ranges::any_of(copy.Counts, [&](const auto& count) {
                                 return count.second.Devices.contains(former);
                             }));
        if (isHeld) launches.Loads.clear();
    }
    if (meetsAccount) KeepGiftsElsewhereSpent(sync, copy, giftsElsewhere);
    bool tookOwn = false;
    for (size_t index = 0; index < counts.size(); ++index) {
        const Count& count = counts[index];
        SharedCount& shared = sync.Counts.at(count.Key);
        if (record != CopyRecord::None) JoinLeftBranches(shared, sync, count, folded);
        SetToTotal(shared, count);
        if (giftsLeft[index] > 0 && shared.Seen < before[index]) {
            sync.GiftsGone[count.Key.substr(Keys::Wallet.size())] =
                std::min(before[index] - shared.Seen, giftsLeft[index]);
        }
        shared.Exchanged = OwnTally(shared, sync.DeviceId);
        const bool isTaken =
            shared.Exchanged->Added != ownBefore[index].Added || shared.Exchanged->Taken != ownBefore[index].Taken;
        tookOwn |= isTaken;
        const DeviceTally* apart = takenApart.TryGet(count.Key);
        isAllTakenApart &= !isTaken || (apart && shared.Exchanged->Added == ownBefore[index].Added + apart->Added &&
                                        shared.Exchanged->Taken == ownBefore[index].Taken + apart->Taken);
    }
    // Of a name whose tally the join changed, the tallies at the launches no longer tell what these files played.
    for (auto& [former, launches] : sync.FormerLaunches) {
        const OrderedMap<std::string, DeviceTally>* atJoin = formerAtJoin.TryGet(former);
        if (!atJoin) continue;
        const bool isChanged = std::ranges::any_of(sync.Counts, [&](const auto& entry) {
            const DeviceTally* was = atJoin->TryGet(entry.first);
            const DeviceTally now = OwnTally(entry.second, former);
            return now.Added != (was ? was->Added : 0) || now.Taken != (was ? was->Taken : 0);
        });
        if (isChanged) launches.LineageLoads.clear();
    }
    // What the join took in of this device's own tallies was not played on these files since their launches: the
    // tallies at them hold it too, or, when it is not known where it went apart from them, they tell nothing more.
    if (tookOwn && isAllTakenApart && ownDevice == sync.DeviceId) {
        KeepLoadsAfterTaking(sync, takenApart);
    } else if (tookOwn) {
        sync.LineageLoads.clear();
        sync.LaunchLoads.clear();
    }
    sync.Launches.clear();
    sync.Loads.clear();
    if (std::ranges::none_of(sync.Counts, [](const auto& entry) { return entry.second.Unsettled > 0; })) {
        sync.LastShared.clear();
    }
    ForgetEnded(sync, counts);
    KeepOwnTallies(source);
}

}  // namespace Quarn::Corvane::SharedCounts
