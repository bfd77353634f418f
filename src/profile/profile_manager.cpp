#include "profile/profile_manager.h"

#include "analytics/crashlytics.h"
#include "app/app_core.h"
#include "app/app_manager_access.h"
#include "app/native_services.h"
#include "app/startup/bootstrap_runners.h"
#include "engine/core/time.h"
#include "platform/platform.h"
#include "profile/imports/import_providers.h"
#include "profile/local/profile_local_provider.h"
#include "profile/merging/model_mergers.h"
#include "profile/merging/shared_counts.h"
#include "profile/migration/model_migration.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/data_consent_model.h"
#include "profile/models/identity_model.h"
#include "profile/models/user_stats_model.h"
#include "profile/profile_save_processor.h"
#include "profile/remote/profile_remote_provider.h"

namespace Quarn::Corvane {

ProfileManager& AppManagers::Profiles() { return AppManager<ProfileManager>(); }

namespace {

/// Takes into this device's tallies what it added to the shared counts since they were last kept.
void KeepSharedCounts(ProfileModel& profile) {
    if (SharedCounts::Keep(profile, ProfileManager::SummedAchievementTypes(), Platform::Current().InstallationId())) {
        profile.CloudSync().NotifyChanges();
    }
}

/// The copy that goes to the server holds what this device added to the shared counts up to now, and every box that
/// it has numbered.
void PrepareUpload(ProfileModel& profile) {
    KeepSharedCounts(profile);
    // Last, as it writes this device's part of the record into the models that keep it.
    if (SharedCounts::Send(profile)) profile.CloudSync().NotifyChanges();
}

/// What counts as sent is what the server answered that it took: a game closed before the answer sent nothing.
void ConfirmUpload(ProfileModel& profile) {
    if (SharedCounts::Sent(profile)) profile.CloudSync().NotifyChanges();
}

}  // namespace

ProfileModel& CurrentProfile() {
    ProfileModel* profile = AppManagers::Profiles().Current();
    if (!profile) throw std::logic_error("There is no current profile yet.");
    return *profile;
}

ProfileManager::ProfileManager() : _modelPatchers(std::make_unique<ModelPatchers>()) {
    const std::shared_ptr<const ModelStreamers> streamers = CreateModelStreamers(_logger);
    _localProvider = std::make_unique<ProfileLocalProvider>(AppCore::PersistentPath() / "profile", streamers, _logger);
    _remoteProvider = std::make_unique<ProfileRemoteProvider>(streamers, _logger, LongestAnswer);
    _legacyLocalProvider = std::make_unique<ProfileLegacyLocalProvider>(*_localProvider, _logger);
    _brantelLocalProvider = std::make_unique<ProfileBrantelLocalProvider>(*_localProvider, _logger);
    _saveProcessor = std::make_unique<ProfileSaveProcessor>(
        *_localProvider, *_remoteProvider, [this] { return _remoteProvider->CanWrite(); }, _logger);
    _saveProcessor->OnModelSaved.AddListener(
        this, [this](ModelBase* model, bool isSaved) { OnModelSaved.Raise(model, isSaved); });
    _saveProcessor->OnRemoteSaved.AddListener(this, [this](bool isSaved) { OnRemoteSaved.Raise(isSaved); });
    _saveProcessor->BeforeRemoteWrite = PrepareUpload;
    _saveProcessor->AfterRemoteWrite = ConfirmUpload;
    _saveProcessor->OnLocalSavesFailing.AddListener(this, [this] { OnProgressAtRisk.Raise(); });
    _saveProcessor->OnLocalSavesRecovered.AddListener(this, [this] { OnProgressSafe.Raise(); });

    AppCore::LifeCycle().OnApplicationFocusEvent.AddListener(this, &ProfileManager::OnAppFocusChanged);
    AppCore::LifeCycle().OnApplicationQuitEvent.AddListener(this, &ProfileManager::OnAppQuit);
}

ProfileManager::~ProfileManager() = default;

Task<> ProfileManager::LoadProfile(CancellationToken token) {
    const ProfilePrioritizedProvider sources(
        {_localProvider.get(), _legacyLocalProvider.get(), _brantelLocalProvider.get()});
    ProfileProvider* source = co_await sources.Load(token);
    _preparedLocalProvider = source ? source : _localProvider.get();
    co_await _remoteProvider->Load(token);
}

bool ProfileManager::IsRemotePrepared() const { return _remoteProvider->IsPrepared(); }

Task<ProfilePtr> ProfileManager::ApplyMigration(CancellationToken token) {
    if (!_preparedLocalProvider) throw std::logic_error("The profile has not been loaded.");
    co_return co_await _preparedLocalProvider->Migrate(token);
}

void ProfileManager::SetActiveProfile(ProfilePtr profile) {
    _current = std::move(profile);
    ReportProfileId();
}

Task<> ProfileManager::MergeRemoteIfNeeded(CancellationToken token) {
    _lastRemote = co_await _remoteProvider->Migrate(token);
    ReplaceRefusedCopy();
    co_await TryToMerge(_lastRemote, token);
}

void ProfileManager::ReplaceRefusedCopy() {
    if (_remoteProvider->TakeRefusedCopy() && _current) _saveProcessor->RequestRemoteSave(_current);
}

void ProfileManager::ConfigureAsNewProfile() {
    GiveStarterItems();
    _hasStarterItems = true;
    for (const auto& model : _current->Models()) {
        model->Patch = _modelPatchers->GetLatest(model->GetType());
        model->MarkAsDirty();
    }
    ReportNewProfile();
}

void ProfileManager::ApplyPatches(const ProfilePtr& profile) const {
    if (!profile) return;
    for (const auto& model : profile->Models()) _modelPatchers->Patch(*model);
}

void ProfileManager::NotifyProfileLoaded() {
    for (const auto& model : CurrentProfile().Models()) {
        model->OnChanged.AddListener(this, &ProfileManager::OnModelChanged);
    }
    _current->DataConsent().OnConsentStatusChanged.AddListener(this, &ProfileManager::OnConsentChanged);
    if (BootstrapAsync* startUp = BootstrapAsync::Instance()) {
        startUp->BootstrapComplete.AddListener(this, &ProfileManager::IncreaseNumSessions);
    }
    // From here on, what this device adds to the counts is its own; a new account starts from its gifts.
    KeepSharedCounts(*_current);
    OnProfileLoaded.Raise(Current());
}

Task<ProfilePtr> ProfileManager::LoadRemoteAndMigrate(CancellationToken token) {
    _lastRemote = nullptr;
    _lastRemote = co_await _remoteProvider->LoadAndMigrate(token);
    ApplyPatches(_lastRemote);
    co_return _lastRemote;
}

Task<bool> ProfileManager::LoadRemoteMigrateAndMerge(CancellationToken token) {
    const ProfilePtr profile = co_await LoadRemoteAndMigrate(token);
    ReplaceRefusedCopy();
    if (!profile) co_return false;
    co_return co_await TryToMerge(profile, token);
}

Task<bool> ProfileManager::TryToMerge(ProfilePtr profile, CancellationToken token) {
    if (!profile) {
        _logger.Info("Not merging because no profile was provided");
        co_return false;
    }
    const std::string& stamp = profile->CloudSync().LastSync;
    if (!stamp.empty() && stamp == CurrentProfile().CloudSync().LastSync) {
        _logger.InfoFormat("Not merging remote profile because hash is the same as local {}.", stamp);
        _remoteProvider->ConfirmMerged();
        co_return false;
    }
    // Before the merge: a profile copied from another device must not take that device's play as its own.
    KeepSharedCounts(*_current);
    const bool isMerged = MergeProfiles(*_current, *profile, TakeMergeSnapshot(), _logger);
    _remoteProvider->ConfirmMerged();
    if (!isMerged) {
        // A made-up copy: this device's own profile takes its place on the server, and the other devices sync on.
        _saveProcessor->RequestRemoteSave(_current);
        co_return false;
    }
    ReportProfileId();
    co_await _localProvider->Write(_current, token, ProfileOrigin::FromDefault);
    // The merged profile holds what the server's copy lacks, and the other device waits for it.
    _saveProcessor->RequestRemoteSave(_current);
    if (!_current->CloudSync().GiftsGone.empty()) OnGiftsGone.Raise();
    co_return true;
}

void ProfileManager::Update() {
    CheckStorage();
    _saveProcessor->Update();
}

bool ProfileManager::IsProgressAtRisk() const { return _saveProcessor->IsFailingLocally(); }

void ProfileManager::CheckStorage() {
    const double now = Time::RealtimeSinceStartup();
    if (now < _nextStorageCheck) return;
    _nextStorageCheck = now + StorageCheckInterval;
    try {
        if (!Platform::Current().KeepLock()) {
            _logger.Error("Another copy of the game took the data folder after it had been deleted");
        }
        // The warning at the start covers the disk that is full already.
        const bool hasSpace = AppCore::StorageSpace().HasMinimumSpace();
        if (std::exchange(_hadMinimumSpace, hasSpace).value_or(false) && !hasSpace) OnProgressAtRisk.Raise();
    } catch (const IOException& error) {
        _logger.Warning(fmt::format("[ProfileManager]::Check Storage Failed - {}", error.what()));
    }
}

// A new account that was stored before it had its starter items would never get them.
bool ProfileManager::CanSave() const { return _current && (!_current->Identity().IsNewAccount || _hasStarterItems); }

void ProfileManager::ExecuteLocalSavePoint() {
    if (CanSave()) _saveProcessor->ExecuteLocalSavePoint(_current);
}

Task<> ProfileManager::WaitForLocalSaves() const {
    co_await WaitUntil([this] { return !_saveProcessor->IsSavingLocally(); });
}

void ProfileManager::ExecuteRemoteSavePoint() {
    if (CanSave()) _saveProcessor->ExecuteRemoteSavePoint(_current);
}

void ProfileManager::EnableRemoteSave(bool value) {
    _saveProcessor->EnableIf(RemoteWritePolicy::AfterLocal, value);
    _saveProcessor->SetRemoteSavesSoon(value);
}

std::string ProfileManager::GenerateRemoteData() const { return GenerateRemoteData(CurrentProfile()); }

std::string ProfileManager::GenerateRemoteData(const ProfileModel& profile) const {
    return _remoteProvider->GenerateRemoteData(profile);
}

ProfilePtr ProfileManager::GenerateRemoteProfile(int version, std::string_view data) const {
    return _remoteProvider->GenerateRemoteProfile(version, data);
}

void ProfileManager::DeleteAll() {
    DeleteLocal();
    DeleteLegacy();
    DeleteBrantel();
}

void ProfileManager::DeleteLocal() { _localProvider->Delete(); }
void ProfileManager::DeleteLegacy() { _legacyLocalProvider->Delete(); }
void ProfileManager::DeleteBrantel() { _brantelLocalProvider->Delete(); }
bool ProfileManager::HasLocal() const { return _localProvider->HasData(); }
bool ProfileManager::HasLegacy() { return _legacyLocalProvider->HasData(); }
bool ProfileManager::HasBrantel() { return _brantelLocalProvider->HasData(); }

void ProfileManager::IncreaseNumSessions() { _current->Stats().AddSession(); }

void ProfileManager::OnModelChanged(ModelBase* model) {
    OnAnyModelChanged.Raise(model);
    _saveProcessor->EnqueueLocalSave(_current, *model);
}

Task<> ProfileManager::OnAppFocusChanged(bool hasFocus) {
    if (!_current) co_return;
    if (!hasFocus) {
        _outOfFocusTime = Time::RealtimeSinceStartup();
        // The server too: the player may take up the other device next, and this one may not come back.
        ExecuteRemoteSavePoint();
        _saveProcessor->StartAll();
    } else if (Time::RealtimeSinceStartup() - _outOfFocusTime >= OutOfFocusSaveTolerance) {
        co_await LoadRemoteMigrateAndMerge(_focusOutSyncToken.Token());
    }
}

void ProfileManager::FinishLocalSaves() {
    ExecuteLocalSavePoint();
    _saveProcessor->FinishLocalSaves();
}

void ProfileManager::OnAppQuit() {
    _focusOutSyncToken.Cancel();
    FinishLocalSaves();
}

void ProfileManager::ReportProfileId() const {
    if (_current) FirebaseCrashlyticsWrapper::SetProfileId(_current->Identity().ProfileID);
}

}  // namespace Quarn::Corvane
