#include "profile/merging/shared_counts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/reflection/enum.h"
#include "meta/economy/models/wallet_model.h"
#include "meta/events/achievements/achievement_models.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "platform/crypto.h"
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
    std::string Key;
    int64_t Value = 0;
    int64_t Most = MostOfInt;
    std::function<void(int64_t)> Set;
    bool CanFall = false;  ///< Only balances are spent: the other counts only rise.
};

void AddInt(std::vector<Count>& counts, std::string key, int& value, int64_t most = MostOfInt) {
    counts.push_back(
        {std::move(key), std::max(value, 0), most, [&value](int64_t total) { value = static_cast<int>(total); }});
}

std::vector<Count> CountsOf(ProfileModel& profile, const std::unordered_set<std::string>& summedAchievements,
                            int seasonTokens) {
    std::vector<Count> counts;
    WalletModel& wallet = profile.Wallet();
    for (auto& [type, amount] : wallet.Currencies) {
        if (!amount.IsPermanent()) continue;
        AddInt(counts, "wallet/" + EnumName(type), amount.Value);
        counts.back().CanFall = true;
    }
    for (auto& [id, opened] : wallet.LootBoxesOpened) AddInt(counts, "boxesOpened/" + id, opened);

    UserStatsModel& stats = profile.Stats();
    AddInt(counts, "stats/runs", stats.TotalRuns);
    AddInt(counts, "stats/purchases", stats.TotalIAPs);
    AddInt(counts, "stats/sessions", stats.NumSessions);
    // In whole seconds: a float does not hold the sum of tallies exactly.
    const float seconds = std::isfinite(stats.TotalTimeInRuns) ? std::max(stats.TotalTimeInRuns, 0.0f) : 0.0f;
    counts.push_back({"stats/secondsInRuns", static_cast<int64_t>(std::min<double>(seconds, MostOfInt)), MostOfInt,
                      [&stats](int64_t total) { stats.TotalTimeInRuns = static_cast<float>(total); }});

    for (const auto& state : profile.Achievements().Achievements) {
        if (state && summedAchievements.contains(state->Type)) {
            AddInt(counts, "achievements/" + state->Type, state->Progress);
        }
    }
    SeasonHuntModel& season = profile.SeasonHunt();
    if (!season.CurrentTimeSlotId.empty()) {
        AddInt(counts, "season/" + season.CurrentTimeSlotId + "/tokens", season.CollectedTokens, seasonTokens);
    }
    return counts;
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

}  // namespace

bool Keep(ProfileModel& profile, const std::unordered_set<std::string>& summedAchievements) {
    CloudSyncModel& sync = profile.CloudSync();
    const bool isFirst = sync.DeviceId.empty();
    if (isFirst) sync.DeviceId = NewDeviceId();
    bool hasChanged = isFirst;
    for (const Count& count : CountsOf(profile, summedAchievements, std::numeric_limits<int>::max())) {
        const auto [entry, isNew] = sync.Counts.try_emplace(count.Key);
        SharedCount& shared = entry->second;
        if (isNew && isFirst) shared.Start = shared.Seen = count.Value;
        if (shared.Seen == SharedCount::UnknownSeen) {
            shared.Seen = count.Value;
            hasChanged = true;
        }
        const int64_t change = count.Value - shared.Seen;
        if (change < 0 && !count.CanFall) {
            // Such as a model lost and begun again: no device's play lowered it.
            shared.Seen = count.Value;
            hasChanged = true;
        } else if (change != 0) {
            DeviceTally& own = shared.Devices[sync.DeviceId];
            (change > 0 ? own.Added : own.Taken) += std::abs(change);
            shared.Seen = count.Value;
        }
        hasChanged |= isNew || change != 0;
    }
    return ForgetOtherSeasons(profile) || hasChanged;
}

void Join(ProfileModel& source, const ProfileModel& other, const std::unordered_set<std::string>& summedAchievements,
          int seasonTokens) {
    CloudSyncModel& sync = source.CloudSync();
    const CloudSyncModel& theirs = other.CloudSync();
    const bool areTheirsKept = !theirs.DeviceId.empty();
    for (const Count& count : CountsOf(source, summedAchievements, std::max(seasonTokens, 0))) {
        const auto [entry, isNew] = sync.Counts.try_emplace(count.Key);
        const bool held = !isNew;
        SharedCount& shared = entry->second;
        shared.Seen = std::max<int64_t>(shared.Seen, 0);
        const SharedCount* their = areTheirsKept ? theirs.Counts.TryGet(count.Key) : nullptr;
        if (their) {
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
