#include "profile/merging/shared_counts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/reflection/enum.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "platform/crypto.h"
#include "profile/merging/waiting_boxes.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane::SharedCounts {
namespace {

constexpr int64_t MostOfInt = std::numeric_limits<int>::max();
/// Far beyond what a device adds to one count in a lifetime, and small enough that no sum of tallies overflows.
constexpr int64_t MostPerTally = int64_t{1} << 40;
/// Devices of one player; a copy that names more brings only the first of them.
constexpr size_t MostDevices = 32;
constexpr size_t MostDeviceIdLength = 64;

/// One count of the profile, read where it lives.
struct Count {
    Count(std::string key, int64_t value, int64_t most = MostOfInt) : Key(std::move(key)), Value(value), Most(most) {}

    std::string Key;
    int64_t Value = 0;
    int64_t Most = MostOfInt;
    std::function<void(int64_t)> Set;  ///< Empty for a profile that is only read.
    bool CanFall = false;              ///< Only balances are spent: the other counts only rise.
};

template <class Int>
void AddInt(std::vector<Count>& counts, std::string key, Int& value, int64_t most = MostOfInt) {
    Count& count = counts.emplace_back(std::move(key), std::max(value, 0), most);
    if constexpr (!std::is_const_v<Int>) count.Set = [&value](int64_t total) { value = static_cast<int>(total); };
}

/// The counts of `profile`; those of a profile that is only read cannot be set.
template <class Profile>
std::vector<Count> CountsOf(Profile& profile, const std::unordered_set<std::string>& summedAchievements,
                            int seasonTokens) {
    std::vector<Count> counts;
    auto& wallet = profile.Wallet();
    for (auto& [type, amount] : wallet.Currencies) {
        if (!amount.IsPermanent()) continue;
        AddInt(counts, "wallet/" + EnumName(type), amount.Value);
        counts.back().CanFall = true;
    }
    for (auto& [id, opened] : wallet.LootBoxesOpened) AddInt(counts, "boxesOpened/" + id, opened);

    auto& stats = profile.Stats();
    AddInt(counts, "stats/runs", stats.TotalRuns);
    AddInt(counts, "stats/purchases", stats.TotalIAPs);
    AddInt(counts, "stats/sessions", stats.NumSessions);
    // In whole seconds: a float does not hold the sum of tallies exactly.
    const float seconds = std::isfinite(stats.TotalTimeInRuns) ? std::max(stats.TotalTimeInRuns, 0.0f) : 0.0f;
    Count& time =
        counts.emplace_back("stats/secondsInRuns", static_cast<int64_t>(std::min<double>(seconds, MostOfInt)));
    if constexpr (!std::is_const_v<Profile>) {
        time.Set = [&stats](int64_t total) { stats.TotalTimeInRuns = static_cast<float>(total); };
    }

    for (const auto& state : profile.Achievements().Achievements) {
        if (state && summedAchievements.contains(state->Type)) {
            AddInt(counts, "achievements/" + state->Type, state->Progress);
        }
    }
    auto& season = profile.SeasonHunt();
    if (!season.CurrentTimeSlotId.empty()) {
        AddInt(counts, "season/" + season.CurrentTimeSlotId + "/tokens", season.CollectedTokens, seasonTokens);
    }
    return counts;
}

/// Takes into `device`'s tally what `value` changed since the count was last kept. Says whether anything changed.
bool Fold(SharedCount& shared, int64_t value, const std::string& device, bool canFall) {
    if (shared.Seen == SharedCount::UnknownSeen) shared.Seen = value;
    const int64_t change = value - std::exchange(shared.Seen, value);
    if (change == 0) return false;
    DeviceTally& tally = shared.Devices[device];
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

/// The tokens of a season that is over are of no use.
bool ForgetOtherSeasons(ProfileModel& profile) {
    const std::string current = "season/" + profile.SeasonHunt().CurrentTimeSlotId + "/";
    OrderedMap<std::string, SharedCount>& counts = profile.CloudSync().Counts;
    bool hasForgotten = false;
    for (auto count = counts.begin(); count != counts.end();) {
        const bool isOver = count->first.starts_with("season/") && !count->first.starts_with(current);
        hasForgotten |= isOver;
        count = isOver ? counts.erase(count) : std::next(count);
    }
    return hasForgotten;
}

bool IsTally(int64_t value) { return value >= 0 && value <= MostPerTally; }

/// Takes the larger of each part. This device's own tally is never taken from a copy: only its play raises it. Nor is
/// a device that took from a count that only rises.
void JoinInto(SharedCount& shared, const SharedCount& theirs, const std::string& ownDevice, bool canFall) {
    if (IsTally(theirs.Start)) shared.Start = std::max(shared.Start, theirs.Start);
    if (IsTally(theirs.Forgiven)) shared.Forgiven = std::max(shared.Forgiven, theirs.Forgiven);
    size_t looked = 0;
    for (const auto& [device, tally] : theirs.Devices) {
        if (++looked > MostDevices) break;
        if (device == ownDevice || device.empty() || device.size() > MostDeviceIdLength || !IsTally(tally.Added) ||
            !IsTally(tally.Taken) || (!canFall && tally.Taken > 0)) {
            continue;
        }
        if (!shared.Devices.contains(device) && shared.Devices.size() >= MostDevices) continue;
        DeviceTally& ours = shared.Devices[device];
        ours.Added = std::max(ours.Added, tally.Added);
        ours.Taken = std::max(ours.Taken, tally.Taken);
    }
}

/// What `Keep` does on the installation the profile was kept on.
bool KeepAsThisDevice(ProfileModel& profile, const std::unordered_set<std::string>& summedAchievements) {
    CloudSyncModel& sync = profile.CloudSync();
    const bool isFirst = sync.DeviceId.empty();
    if (isFirst) sync.DeviceId = NewDeviceId();
    bool hasChanged = isFirst;
    // Saved with the tallies, so that a box keeps its number.
    if (WaitingBoxes::Number(profile.Wallet().LootboxQueue, sync.Boxes, sync.DeviceId)) {
        profile.Wallet().NotifyChanges();
        hasChanged = true;
    }
    for (const Count& count : CountsOf(profile, summedAchievements, MostOfInt)) {
        const auto [entry, isNew] = sync.Counts.try_emplace(count.Key);
        if (isNew && isFirst) entry->second.Start = entry->second.Seen = count.Value;
        hasChanged |= Fold(entry->second, count.Value, sync.DeviceId, count.CanFall) || isNew;
    }
    return ForgetOtherSeasons(profile) || hasChanged;
}

}  // namespace

bool Keep(ProfileModel& profile, const std::unordered_set<std::string>& summedAchievements,
          std::string_view installation) {
    CloudSyncModel& sync = profile.CloudSync();
    bool hasMoved = false;
    if (!installation.empty()) {
        std::string stamp = ProfileHash::CalculateHash(installation);
        if (stamp != sync.Installation) {
            // Kept under no stamp, or a stamp of an older kind, the files may be as much a copy as not: two copies
            // that both kept the name would each lose the other's play, so the name goes to neither.
            if (!sync.DeviceId.empty()) {
                // What changed since the counts were last kept was done where the files come from, before they were
                // copied: it goes to that device, as it does there, and only what is done here from now on is ours.
                KeepAsThisDevice(profile, summedAchievements);
                sync.DeviceId = NewDeviceId();
                sync.Boxes.Last = 0;
            }
            sync.Installation = std::move(stamp);
            hasMoved = true;
        }
    }
    return KeepAsThisDevice(profile, summedAchievements) || hasMoved;
}

void Join(ProfileModel& source, const ProfileModel& other, const std::unordered_set<std::string>& summedAchievements,
          int seasonTokens) {
    CloudSyncModel& sync = source.CloudSync();
    const CloudSyncModel& theirs = other.CloudSync();
    const bool areTheirsKept = !theirs.DeviceId.empty();
    // The copy's own play since its device last kept its tallies, as that device would keep it.
    const bool isAnotherDevice =
        areTheirsKept && theirs.DeviceId != sync.DeviceId && theirs.DeviceId.size() <= MostDeviceIdLength;
    std::unordered_map<std::string, int64_t> theirValues;
    if (isAnotherDevice) {
        for (const Count& count : CountsOf(other, summedAchievements, MostOfInt)) {
            theirValues.emplace(count.Key, count.Value);
        }
    }
    for (const Count& count : CountsOf(source, summedAchievements, std::max(seasonTokens, 0))) {
        const auto [entry, isNew] = sync.Counts.try_emplace(count.Key);
        const bool held = !isNew;
        SharedCount& shared = entry->second;
        shared.Seen = std::max<int64_t>(shared.Seen, 0);
        const SharedCount* their = areTheirsKept ? theirs.Counts.TryGet(count.Key) : nullptr;
        const auto theirValue = theirValues.find(count.Key);
        if (theirValue != theirValues.end() && (their || !theirs.Counts.empty())) {
            SharedCount folded = their ? *their : SharedCount{};
            Fold(folded, theirValue->second, theirs.DeviceId, count.CanFall);
            JoinInto(shared, folded, sync.DeviceId, count.CanFall);
        } else if (their) {
            JoinInto(shared, *their, sync.DeviceId, count.CanFall);
        } else if (!held || !areTheirsKept) {
            // What the merge took from a copy that kept no tallies for it, or that neither side kept yet.
            shared.Start += std::max<int64_t>(count.Value - shared.Seen, 0);
        }
        int64_t total = shared.Total();
        if (total < 0) {
            shared.Forgiven -= total;
            total = 0;
        }
        total = std::min(total, count.Most);
        if (total != count.Value) count.Set(total);
        shared.Seen = total;
    }
    ForgetOtherSeasons(source);
}

}  // namespace Quarn::Corvane::SharedCounts
