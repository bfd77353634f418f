/*
 * Gives the profile's models and the records of the shared counts their stored form, and holds the
 * short methods that read and change them. The describe blocks decide what reaches a file: a
 * member without a line there lasts for the session only. A setter writes its member, raises its
 * event if it has one, and then calls NotifyChanges, so listeners see the new value and what they
 * change is saved in the same frame. Settings also take a time stamp before that, by which changes
 * from several devices can be put in order.
 */
#include <algorithm>

#include "app/app_core.h"
#include "foundation/math/math_utils.h"
#include "foundation/time/date_time_utils.h"
#include "platform/crypto.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/rate_app_model.h"
#include "profile/models/settings_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_model.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {

// These lookups are const, yet the references they return are not: holding a const ProfileModel
// does not keep its models from being changed.
IdentityModel& ProfileModel::Identity() const { return Get<IdentityModel>(); }
UserStatsModel& ProfileModel::Stats() const { return Get<UserStatsModel>(); }
CloudSyncModel& ProfileModel::CloudSync() const { return Get<CloudSyncModel>(); }
DataConsentModel& ProfileModel::DataConsent() const { return Get<DataConsentModel>(); }
SettingsModel& ProfileModel::Settings() const { return Get<SettingsModel>(); }
RateAppModel& ProfileModel::RateApp() const { return Get<RateAppModel>(); }

// The comparison is exact: an empty region, or "DE" in capitals, still allows the rewards.
bool ProfileModel::AllowsSocialRewards() const { return DataConsent().Region != "de"; }

QUARN_DESCRIBE(IdentityModel) {
    QUARN_FIELD(ProfileID, SerializedAs("profileID"));
    QUARN_FIELD(CreationDate, SerializedAs("creationDate"));
    QUARN_FIELD(Device, SerializedAs("device"));
    QUARN_FIELD(GameVersion, SerializedAs("gameVersion"));
    QUARN_FIELD(PreviousGameVersion, SerializedAs("previousGameVersion"));
    QUARN_FIELD(FormerUserIds, SerializedAs("formerUserIds"));
}

// Inserts the id at its sorted place, so that the binary searches here and in IsFormerUserId work.
// It does not call NotifyChanges: a caller that gets true still has to have the model saved.
bool IdentityModel::AddFormerUserId(std::string_view id) {
    constexpr size_t MostLength = 64;
    // One to 64 ASCII letters, digits, hyphens or underscores. The ranges are spelled out so that
    // the locale has no say in it.
    const bool isPlain = !id.empty() && id.size() <= MostLength && std::ranges::all_of(id, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
    // The first entry not less than the id: either the id itself, which makes it a duplicate, or
    // the place where it belongs.
    const auto place = std::ranges::lower_bound(FormerUserIds, id);
    if (!isPlain || (place != FormerUserIds.end() && *place == id)) return false;
    FormerUserIds.emplace(place, id);
    // The first ones in order stay, so that two devices keep the same ones whichever learns of an account first.
    if (FormerUserIds.size() > MostFormerUserIds) FormerUserIds.pop_back();
    // The id may be the very one just dropped. With 32 kept, one that sorts after them all goes in
    // as the 33rd and is popped again, so the answer is false; one that sorts earlier stays and
    // pushes out the last.
    return std::ranges::binary_search(FormerUserIds, id);
}

// Relies on the list being sorted: an entry put in out of order could be missed.
bool IdentityModel::IsFormerUserId(std::string_view id) const { return std::ranges::binary_search(FormerUserIds, id); }

QUARN_DESCRIBE(UserStatsModel) {
    QUARN_FIELD(TotalRuns, SerializedAs("totalRuns"));
    QUARN_FIELD(TotalIAPs, SerializedAs("totalIAPs"));
    QUARN_FIELD(TotalTimeInRuns, SerializedAs("totalTimeInRuns"));
    QUARN_FIELD(Highscore, SerializedAs("highscore"));
    QUARN_FIELD(LastStoredDailyLogin, SerializedAs("lastStoredDailyLogin"));
    QUARN_FIELD(NumSessions, SerializedAs("numSessions"));
    QUARN_FIELD(OwnTallies, SerializedAs("ownTallies"));
}

int UserStatsModel::CurrentRun() const { return MathUtils::SaturatedAdd(TotalRuns, 1); }

void UserStatsModel::AddTotalIAPs() {
    TotalIAPs = MathUtils::SaturatedAdd(TotalIAPs, 1);
    NotifyChanges();
}

void UserStatsModel::AddTotalRuns(int value) {
    TotalRuns = MathUtils::SaturatedAdd(TotalRuns, value);
    NotifyChanges();
}

// The highscore only rises. At 500, a call with 500 or 450 returns before the event and the save.
void UserStatsModel::SetHighscore(int64_t value) {
    if (value <= Highscore) return;
    Highscore = value;
    OnHighScoreChanged.Raise(value);
    NotifyChanges();
}

void UserStatsModel::SetNumSessions(int value) {
    NumSessions = value;
    NotifyChanges();
}

void UserStatsModel::AddSession() { SetNumSessions(MathUtils::SaturatedAdd(NumSessions, 1)); }

QUARN_DESCRIBE(RateAppModel) {
    QUARN_FIELD(AskAfterRunNumber, SerializedAs("askAfterRunNumber"));
    QUARN_FIELD(HasRated, SerializedAs("hasRated"));
    QUARN_FIELD(NeverAskForRating, SerializedAs("neverAskForRating"));
}

void RateAppModel::SetHasRated() {
    HasRated = true;
    NotifyChanges();
}

void RateAppModel::SetNeverAskAgain() {
    NeverAskForRating = true;
    NotifyChanges();
}

void RateAppModel::SetAskAfterRunNumber(int value) {
    AskAfterRunNumber = value;
    NotifyChanges();
}

QUARN_DESCRIBE_VALUE(DeviceTally) {
    QUARN_FIELD(Added, SerializedAs("added"));
    QUARN_FIELD(Taken, SerializedAs("taken"));
    QUARN_FIELD(Kept, SerializedAs("kept"));
    // A tally that was never sent has 0 here and in SentFrom, so both are left out of the file and
    // read back as 0.
    QUARN_FIELD(SentAt, SerializedAs("sentAt"), IgnoreIfDefault());
    QUARN_FIELD(SentFrom, SerializedAs("sentFrom"), IgnoreIfDefault());
}

QUARN_DESCRIBE_VALUE(LoadedTally) {
    QUARN_FIELD(WrittenAt, SerializedAs("writtenAt"));
    QUARN_FIELD(Added, SerializedAs("added"));
    QUARN_FIELD(Taken, SerializedAs("taken"));
    QUARN_FIELD(Launch, SerializedAs("launch"), IgnoreIfDefault());
}

QUARN_DESCRIBE_VALUE(LaunchesSent) {
    QUARN_FIELD(Kept, SerializedAs("kept"));
    QUARN_FIELD(Launches, SerializedAs("launches"));
}

QUARN_DESCRIBE_VALUE(NameLeft) {
    QUARN_FIELD(Launches, SerializedAs("launches"));
    QUARN_FIELD(Tallies, SerializedAs("tallies"));
    QUARN_FIELD(Loads, SerializedAs("loads"), IgnoreIfDefault());
    QUARN_FIELD(Merged, SerializedAs("merged"), IgnoreIfDefault());
}

QUARN_DESCRIBE_VALUE(NumberedAtLaunch) {
    QUARN_FIELD(Launch, SerializedAs("launch"));
    QUARN_FIELD(Last, SerializedAs("last"));
}

QUARN_DESCRIBE_VALUE(NameLaunches) {
    QUARN_FIELD(Lineage, SerializedAs("lineage"), IgnoreIfDefault());
    QUARN_FIELD(Merged, SerializedAs("merged"), IgnoreIfDefault());
    QUARN_FIELD(Loads, SerializedAs("loads"), IgnoreIfDefault());
    QUARN_FIELD(LineageLoads, SerializedAs("lineageLoads"), IgnoreIfDefault());
}

QUARN_DESCRIBE_VALUE(SharedCount) {
    QUARN_FIELD(Start, SerializedAs("start"));
    QUARN_FIELD(Forgiven, SerializedAs("forgiven"));
    QUARN_FIELD(Dropped, SerializedAs("dropped"), IgnoreIfDefault());
    QUARN_FIELD(Seen, SerializedAs("seen"));
    QUARN_FIELD(Unsettled, SerializedAs("unsettled"));
    QUARN_FIELD(Devices, SerializedAs("devices"));
    // Described so that older files can still be read. Once the sum has moved into Devices and
    // this is empty, nothing is written for it.
    QUARN_FIELD(Folded, SerializedAs("folded"), IgnoreIfDefault());
}

// With a Start of 100, Forgiven 5, Dropped 10, one device at 50 added and 20 taken and another at
// 30 taken, the total is 95 + 30 - 30 = 95. Seen and Unsettled are this device's bookkeeping and
// stay out. Folded is not added either: its sum counts through its entry in Devices.
int64_t SharedCount::Total() const {
    int64_t total = Start + Forgiven - Dropped;
    for (const auto& [device, tally] : Devices) total += tally.Added - tally.Taken;
    return total;
}

QUARN_DESCRIBE_VALUE(OwnCount) {
    QUARN_FIELD(Seen, SerializedAs("seen"));
    QUARN_FIELD(Unsettled, SerializedAs("unsettled"));
    QUARN_FIELD(Tally, SerializedAs("tally"));
    QUARN_FIELD(Sent, SerializedAs("sent"), IgnoreIfDefault());
    QUARN_FIELD(Loads, SerializedAs("loads"));
    QUARN_FIELD(LineageLoads, SerializedAs("lineageLoads"), IgnoreIfDefault());
    // Start, like Sent and Gift, is optional so that none and zero stay apart: an empty one is
    // left out, while a start of 0 is a known start.
    QUARN_FIELD(Start, SerializedAs("start"), IgnoreIfDefault());
    QUARN_FIELD(Gift, SerializedAs("gift"), IgnoreIfDefault());
    QUARN_FIELD(Former, SerializedAs("former"), IgnoreIfDefault());
}

QUARN_DESCRIBE_VALUE(OwnTallyRecord) {
    QUARN_FIELD(DeviceId, SerializedAs("deviceId"));
    QUARN_FIELD(Installation, SerializedAs("installation"));
    QUARN_FIELD(Counts, SerializedAs("counts"));
    QUARN_FIELD(Launches, SerializedAs("launches"));
    QUARN_FIELD(Lineage, SerializedAs("lineage"), IgnoreIfDefault());
    QUARN_FIELD(Merged, SerializedAs("merged"), IgnoreIfDefault());
    QUARN_FIELD(LastBox, SerializedAs("lastBox"));
    QUARN_FIELD(SentBox, SerializedAs("sentBox"));
    QUARN_FIELD(BoxesAtLaunches, SerializedAs("boxesAtLaunches"), IgnoreIfDefault());
    QUARN_FIELD(FormerLaunches, SerializedAs("formerLaunches"), IgnoreIfDefault());
}

// Sending has no line here, so a new session begins with it at UnknownSent, whatever upload was
// under way.
QUARN_DESCRIBE_VALUE(BoxNumbers) {
    QUARN_FIELD(IsOn, SerializedAs("isOn"));
    QUARN_FIELD(Last, SerializedAs("last"));
    QUARN_FIELD(Sent, SerializedAs("sent"));
    QUARN_FIELD(Seen, SerializedAs("seen"));
    QUARN_FIELD(AtLaunches, SerializedAs("atLaunches"), IgnoreIfDefault());
}

// State that must outlive a launch needs a line here. IsRecordLost, IsLaunchKept, LaunchMark and
// JoinsAccountOf have none on purpose: they describe the current launch and must start from their
// defaults.
QUARN_DESCRIBE(CloudSyncModel) {
    QUARN_FIELD(LastSync, SerializedAs("lastSync"));
    QUARN_FIELD(DeviceId, SerializedAs("deviceId"));
    QUARN_FIELD(Installation, SerializedAs("installation"));
    QUARN_FIELD(Counts, SerializedAs("counts"));
    QUARN_FIELD(FoldedNames, SerializedAs("foldedNames"), IgnoreIfDefault());
    QUARN_FIELD(Boxes, SerializedAs("boxes"));
    QUARN_FIELD(Clock, SerializedAs("clock"));
    QUARN_FIELD(Launches, SerializedAs("launches"));
    QUARN_FIELD(Loads, SerializedAs("loads"));
    QUARN_FIELD(Lineage, SerializedAs("lineage"), IgnoreIfDefault());
    QUARN_FIELD(LineageLoads, SerializedAs("lineageLoads"), IgnoreIfDefault());
    QUARN_FIELD(Merged, SerializedAs("merged"), IgnoreIfDefault());
    QUARN_FIELD(Sends, SerializedAs("sends"), IgnoreIfDefault());
    QUARN_FIELD(Left, SerializedAs("left"), IgnoreIfDefault());
    QUARN_FIELD(Gifts, SerializedAs("gifts"));
    QUARN_FIELD(GiftsElsewhere, SerializedAs("giftsElsewhere"), IgnoreIfDefault());
    QUARN_FIELD(StartStamp, SerializedAs("startStamp"), IgnoreIfDefault());
    QUARN_FIELD(LastShared, SerializedAs("lastShared"), IgnoreIfDefault());
    QUARN_FIELD(FormerNames, SerializedAs("formerNames"), IgnoreIfDefault());
    QUARN_FIELD(FormerLaunches, SerializedAs("formerLaunches"), IgnoreIfDefault());
}

// Equal stamps mean that there is nothing to merge, so pass only the stamp of a copy whose content
// this profile already holds.
void CloudSyncModel::SetLastSync(std::string hash) {
    LastSync = std::move(hash);
    NotifyChanges();
}

// The stamp covers the exact bytes: the same data written with other spacing or field order gets
// another one.
std::string ProfileHash::CalculateHash(std::string_view data) { return Crypto::HashText(HashAlgorithm::Sha1, data); }

QUARN_DESCRIBE(DataConsentModel) {
    QUARN_FIELD(Age);
    QUARN_FIELD(RegistrationDate);
    QUARN_FIELD(Consent);
    QUARN_FIELD(ATTAuthorizationStatus);
    QUARN_FIELD(Region);
}

// The age and its day belong together, as GetAge counts on from that day. An age of 0 reads as
// none declared in HasAgeData.
void DataConsentModel::SetAge(int value) {
    Age = value;
    RegistrationDate = DateTime::Today();
    NotifyChanges();
}

int DataConsentModel::GetAge() const {
    // The minimum date stands for no known day; counting from it would add all the years since
    // then.
    if (RegistrationDate == DateTime::MinValue()) return Age;
    const DateTime today = AppCore::Time().ClientToday();
    // A day that is today or still ahead, as after the clock was set back, adds nothing, so the
    // result never falls below the declared age. An age of 65 declared three and a half years ago
    // gives 68: HighestAge does not cap it.
    return RegistrationDate >= today ? Age : Age + DateTimeExtensions::GetYears(today - RegistrationDate);
}

// Raises the event even when the status is the same as before, so listeners must bear repeats.
void DataConsentModel::SetConsent(ConsentStatus status) {
    Consent = status;
    OnConsentStatusChanged.RaiseGuarded();
    NotifyChanges();
}

bool DataConsentModel::IsConsentGiven() const {
    using enum ATTrackingManagerAuthorizationStatus;
    // Only a platform refusal overrules the player. NotDetermined and NotSupported pass, so where
    // there is no such prompt the player's own answer decides.
    return Consent == ConsentStatus::Given && ATTAuthorizationStatus != Restricted && ATTAuthorizationStatus != Denied;
}

void DataConsentModel::SetATTAuthorizationStatus(ATTrackingManagerAuthorizationStatus status) {
    // A status reported again unchanged causes no save.
    if (status == ATTAuthorizationStatus) return;
    ATTAuthorizationStatus = status;
    NotifyChanges();
}

QUARN_DESCRIBE(SettingsModel) {
    QUARN_FIELD(MusicEnabled);
    QUARN_FIELD(SelectedMusic);
    QUARN_FIELD(SelectedMusicVersion);
    QUARN_FIELD(SoundEnabled);
    QUARN_FIELD(RemindersEnabled);
    QUARN_FIELD(TopRunFriendsVisible);
    QUARN_FIELD(ChangeTimes);
}

// After every change that this device knows of, even one from a device whose clock is ahead: a change made after
// another is the later one, whatever the clocks say.
void SettingsModel::Stamp(std::string_view setting) {
    int64_t stamp = AppCore::Time().ServerTime().ToUniversalTime().ToUnixMilliseconds();
    // Looks at the times of all settings, not just this one. If the server time is 1000 and
    // another setting was stamped 5000, this change gets 5001; at a server time of 9000 it gets
    // 9000.
    for (const auto& [key, time] : ChangeTimes) stamp = std::max(stamp, time + 1);
    // Once the cap is reached, further changes get equal times and no longer sort after one
    // another.
    ChangeTimes[std::string(setting)] = std::min(stamp, LatestChangeTime);
}

// Stamps even when the value stays the same, so confirming a choice makes it the latest one. The
// stamp comes before NotifyChanges, so that value and time are saved together.
void SettingsModel::SetMusicEnabled(bool enabled) {
    MusicEnabled = enabled;
    Stamp(Music);
    NotifyChanges();
}

// Listeners run after the stamp, so they find both the new tune and its time in place. An empty
// key is stored as no selection.
void SettingsModel::SetSelectedMusic(std::optional<std::string> key) {
    SelectedMusic = std::move(key);
    Stamp(Tune);
    OnSelectedMusicChanged.Raise();
    NotifyChanges();
}

void SettingsModel::SetSoundEnabled(bool enabled) {
    SoundEnabled = enabled;
    Stamp(Sound);
    NotifyChanges();
}

void SettingsModel::SetRemindersEnabled(bool enabled) {
    RemindersEnabled = enabled;
    Stamp(Reminders);
    NotifyChanges();
}

// Each setting is stamped under its own key, so changing this one leaves the times of the others
// as they were.
void SettingsModel::SetTopRunFriendsVisible(bool visible) {
    TopRunFriendsVisible = visible;
    Stamp(FriendsVisible);
    NotifyChanges();
}

}  // namespace Quarn::Corvane
