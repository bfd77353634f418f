#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/app_managers.h"
#include "foundation/diagnostics/logging.h"
#include "profile/merging/device_names.h"
#include "profile/merging/shared_counts.h"
#include "profile/profile_model.h"
#include "profile/profile_provider.h"

namespace Quarn::Corvane {

enum class CurrencyType : int32_t;
class ModelPatchers;
class ProfileImportProvider;
class ProfileLocalProvider;
class ProfileRemoteProvider;
class ProfileSaveProcessor;
struct MergeGameSnapshot;

/// Owns the current profile: loads it, merges the server's copy into it, and saves every change.
class ProfileManager : public Tracked {
public:
    /// Seconds out of focus after which the server's copy is merged again.
    static constexpr double OutOfFocusSaveTolerance = 3600.0;

    /// The shared counts of an honest profile at most: one for each of the game's currencies, kinds of boxes and
    /// achievements that count what was done, four of the stats and the season's tokens, some 40 with today's data.
    static constexpr size_t MostCounts = 64;
    /// In the server's answer, one name of a count with its tally: a device's 32 digits and four numbers at their
    /// bounds with their keys come to some 160 bytes, as a model's text is quoted within the payload, which is quoted
    /// within the answer.
    static constexpr size_t MostBytesPerName = 192;
    /// One device's last send in the record of the sends: its name, its time and the marks of its launches, quoted so.
    static constexpr size_t MostBytesPerSend = 384;
    /// All of an honest copy but the names of its counts, which the game data bounds: some 30 KB in a new one.
    static constexpr size_t MostBytesBesideNames = 8 << 20;
    /// The longest answer with the server's copy that is read, in bytes. Only the names of the counts let an honest
    /// copy grow beyond what the game data bounds: each count, the record of the boxes seen and that of the sends hold
    /// at most `DeviceNames::Most` of them. A longer answer is refused before it is read, as parsing it could take all
    /// the memory there is.
    static constexpr size_t LongestAnswer =
        ((MostCounts + 1) * MostBytesPerName + MostBytesPerSend) * DeviceNames::Most + MostBytesBesideNames;

    ProfileManager();
    ~ProfileManager();

    /// Null until the start-up activates one. A merge keeps the profile and its model objects.
    ProfileModel* Current() const { return _current.get(); }
    /// The last profile read from the server, or null.
    const ProfilePtr& LastRemote() const { return _lastRemote; }
    ProfileLocalProvider& LocalProvider() { return *_localProvider; }

    // The start-up calls these in this order.

    /// Picks the first local source that holds a profile, and reads the server's copy.
    Task<> LoadProfile(CancellationToken token = {});
    bool IsLocalPrepared() const { return _preparedLocalProvider != nullptr; }
    bool IsRemotePrepared() const;
    /// The local profile in the current model classes; a new account when there was none.
    Task<ProfilePtr> ApplyMigration(CancellationToken token = {});
    void SetActiveProfile(ProfilePtr profile);
    Task<> MergeRemoteIfNeeded(CancellationToken token = {});
    /// Gives a new account its starter items.
    void ConfigureAsNewProfile();
    void ApplyPatches(const ProfilePtr& profile) const;
    /// From here on every change of a model is saved.
    void NotifyProfileLoaded();

    /// Null without a copy on the server.
    Task<ProfilePtr> LoadRemoteAndMigrate(CancellationToken token = {});
    /// These two say whether a merge happened.
    Task<bool> LoadRemoteMigrateAndMerge(CancellationToken token = {});
    /// After a link that moved this device onto an account that was already the player's: `userId` is the account it
    /// played under until then, whose entries in the competitions are the player's own, and the next merge joins the
    /// two accounts' counts.
    void KeepFormerAccount(std::string_view userId);
    /// By currency, in the currencies' order: how far the merges since this was last called lowered this device's
    /// balances by the rule that an account has one set of starting gifts.
    std::vector<std::pair<CurrencyType, int>> TakeGiftsGone();
    Task<bool> TryToMerge(ProfilePtr profile, CancellationToken token = {});
    void NotifyProfileMerged() { OnProfileMerged.Raise(Current()); }

    void Update();
    /// Queues every dirty model for saving.
    void ExecuteLocalSavePoint();
    /// Ends when nothing is queued or being written any more, whether or not the saves succeeded.
    Task<> WaitForLocalSaves() const;
    /// A local save point, and returns once its files are written: for the moment the game closes.
    void FinishLocalSaves();
    /// A local save point, and then the whole profile for the server.
    void ExecuteRemoteSavePoint();
    /// Brackets a run. It has an effect only where remote saves follow every local one.
    void EnableRemoteSave(bool value);

    /// The text that the server would get for the current profile, or for that one.
    std::string GenerateRemoteData() const;
    std::string GenerateRemoteData(const ProfileModel& profile) const;
    ProfilePtr GenerateRemoteProfile(int version, std::string_view data) const;

    void DeleteAll();
    void DeleteLocal();
    void DeleteLegacy();
    void DeleteBrantel();
    bool HasLocal() const;
    bool HasLegacy();
    bool HasBrantel();

    void IncreaseNumSessions();

    Event<ProfileModel*> OnProfileLoaded;
    /// Only after the merge of a sign-in.
    Event<ProfileModel*> OnProfileMerged;
    Event<ModelBase*> OnAnyModelChanged;
    /// Both say whether the save succeeded.
    Event<ModelBase*, bool> OnModelSaved;
    Event<bool> OnRemoteSaved;
    /// Raised when saves start to fail, now and then while they go on failing, and when the disk runs nearly full:
    /// the player should free some space.
    Event<> OnProgressAtRisk;
    /// Raised when the saves that had failed are written.
    Event<> OnProgressSafe;
    /// Raised after a merge that lowered a balance of this device's by the rule that an account has one set of
    /// starting gifts (`TakeGiftsGone`), by whatever led to it: a link, a launch or the game's coming back to the
    /// front.
    Event<> OnGiftsGone;
    /// Whether saves fail now.
    bool IsProgressAtRisk() const;

    /// Real seconds between two looks at the free space and at the data folder's lock.
    static constexpr double StorageCheckInterval = 10.0;

    /// What the merge of a copy from the server may take, as the game and its data stand now.
    static MergeGameSnapshot TakeMergeSnapshot();
    /// The achievements whose progress counts what was done, and so is a sum over the player's devices, rather than
    /// what is owned, a streak, or the best of a run.
    static SharedCounts::SummedAchievements SummedAchievementTypes();

private:
    /// After a load that refused the server's copy unread: this device's profile is written in its place, so that the
    /// devices sync on.
    void ReplaceRefusedCopy();
    void GiveStarterItems();
    void ReportProfileId() const;
    void ReportNewProfile() const;
    bool CanSave() const;
    void OnModelChanged(ModelBase* model);
    void OnConsentChanged() const;
    Task<> OnAppFocusChanged(bool hasFocus);
    void OnAppQuit();
    /// Warns when the free space falls below the minimum, and takes the data folder's lock again when it has gone.
    void CheckStorage();

    Log _logger{LogChannels::Engine("ProfileManager", LogLevel::Error | LogLevel::Warning)};
    std::unique_ptr<ModelPatchers> _modelPatchers;
    std::unique_ptr<ProfileLocalProvider> _localProvider;
    std::unique_ptr<ProfileRemoteProvider> _remoteProvider;
    std::unique_ptr<ProfileImportProvider> _legacyLocalProvider;
    std::unique_ptr<ProfileImportProvider> _brantelLocalProvider;
    std::unique_ptr<ProfileSaveProcessor> _saveProcessor;
    ProfileProvider* _preparedLocalProvider = nullptr;

    ProfilePtr _current;
    ProfilePtr _lastRemote;
    bool _hasStarterItems = false;
    double _outOfFocusTime = 0.0;  ///< Real seconds since the start.
    double _nextStorageCheck = 0.0;
    std::optional<bool> _hadMinimumSpace;
    CancellationSource _focusOutSyncToken;
};

}  // namespace Quarn::Corvane
