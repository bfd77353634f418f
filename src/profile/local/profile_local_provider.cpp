/*
 * Reads a stored profile into models, writes models back as file texts, and asks several loaders
 * in turn for a profile. A load recovers the journal, checks the marker and reads one file per
 * streamer on a worker, then writes back the models that reading left dirty. `Load` keeps the
 * result in `_preparedProfile`, which `Migrate` completes or, when null, replaces with a new
 * account, so a stored profile is used only if `Load` ran first. Both `Write` overloads go through
 * `WriteTogether`, which stages texts in the shared folder and flushes them on a worker.
 */
#include "profile/local/profile_local_provider.h"

#include <algorithm>

#include "engine/core/guid.h"
#include "engine/reflection/type_info.h"
#include "profile/local/profile_folder.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/models/identity_model.h"

namespace Quarn::Corvane {
namespace {

// Null stands for a missing file and for an unreadable one, but only the unreadable one goes to
// `KeepUnread`, so that a later write does not destroy it. A text that yields no model takes that
// path too, without a report.
std::shared_ptr<ModelBase> ReadModel(ProfileFolder& folder, const ModelLocalStreamer& streamer, const Log& logger) {
    try {
        const std::string text = folder.Read(streamer.FileName());
        if (text.empty()) return nullptr;
        if (std::shared_ptr<ModelBase> model = streamer.FromFileText(text)) return model;
    } catch (...) {
        ReportProfileFailure(logger, "[ModelLocalStreamer]::Read::" + streamer.FileName(), std::current_exception());
    }
    folder.KeepUnread(streamer.FileName());
    return nullptr;
}

ProfilePtr ReadProfile(ProfileFolder& folder, const ModelStreamers& streamers, const Log& logger) {
    try {
        folder.RecoverJournal();
    } catch (...) {
        // Reading goes on after this, so a failed recovery costs a report and not the whole
        // profile.
        ReportProfileFailure(logger, "[ProfileLocalProvider]::Read Journal Failed", std::current_exception());
    }
    if (!folder.HasMarker()) return nullptr;
    auto profile = std::make_shared<ProfileModel>();
    std::vector<std::string> lost;  ///< The models whose files could not be read, by identifier.
    bool isWalletLost = false;
    const TypeInfo* wallet = TypeInfo::Find("WalletModel", &ModelBase::StaticType());
    for (const auto& [type, streamer] : streamers) {
        if (std::shared_ptr<ModelBase> model = ReadModel(folder, streamer, logger)) {
            profile->Replace(std::move(model));
        } else {
            isWalletLost |= type == wallet;
            // Nothing was replaced for this type, so the profile still holds its default model,
            // which gives the identifier. A file that is merely missing counts as lost too.
            for (const auto& model : profile->Models()) {
                if (&model->GetType() == type) lost.emplace_back(model->Identifier());
            }
        }
    }
    const bool isWhole = lost.empty();
    // Without a record of the shared counts, lost or from a build that kept none, what the counts hold may hold the
    // server's tallies too: only a join with them tells what is this device's.
    CloudSyncModel& sync = profile->CloudSync();
    sync.IsRecordLost = sync.DeviceId.empty();
    if (!sync.IsRecordLost)
        sync.FilesWrittenAt = std::max<int64_t>(sync.LastSaved.ToUniversalTime().ToUnixMilliseconds(), 0);
    // The server's copy may have what was lost here. With the stamp in place it would be overwritten, not merged.
    if ((!isWhole || sync.IsRecordLost) && !sync.LastSync.empty()) {
        if (sync.IsRecordLost) sync.LastShared = std::move(sync.LastSync);
        // A moved-from string has no promised content, so the clear is needed after the move as
        // well.
        sync.LastSync.clear();
        // Being dirty, the model is among those that `LoadAndMigrate` writes back before it
        // returns the profile.
        sync.MarkAsDirty();
    }
    sync.LostModels = std::move(lost);
    if (isWalletLost) sync.ForgetSeenBoxes();
    return profile;
}

}  // namespace

// `ProfileLocalProvider::Load` calls `LoadAndMigrate`, so that class needs its own override: with
// this one the two would call each other without end.
Task<ProfilePtr> ProfileProvider::LoadAndMigrate(CancellationToken token) {
    if (!co_await Load(token)) co_return nullptr;
    co_return co_await Migrate(token);
}

Task<ProfileProvider*> ProfilePrioritizedProvider::Load(CancellationToken token) const {
    // The loop runs over a copy, so a change to `_loaders` while a loader is awaited cannot
    // invalidate it. An exception from a loader ends the search.
    for (ProfileProvider* loader : std::vector(_loaders)) {
        if (co_await loader->Load(token)) co_return loader;
    }
    co_return nullptr;
}

Task<ProfilePtr> ProfilePrioritizedProvider::LoadAndMigrate(CancellationToken token) const {
    for (ProfileProvider* loader : std::vector(_loaders)) {
        if (ProfilePtr profile = co_await loader->LoadAndMigrate(token)) co_return profile;
    }
    co_return nullptr;
}

ProfileLocalProvider::ProfileLocalProvider(std::filesystem::path folder,
                                           std::shared_ptr<const ModelStreamers> streamers, Log logger)
    : _folder(std::make_shared<ProfileFolder>(std::move(folder))),
      _streamers(std::move(streamers)),
      _logger(std::move(logger)) {}

Task<ProfilePtr> ProfileLocalProvider::LoadAndMigrate(CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const ProfilePtr profile = co_await RunOnWorker([folder = _folder, streamers = _streamers, logger = _logger] {
        return ReadProfile(*folder, *streamers, logger);
    });
    if (!profile) co_return nullptr;

    std::vector<std::shared_ptr<ModelBase>> migrated;
    for (const auto& model : profile->Models()) {
        if (model->Dirty) migrated.push_back(model);
    }
    if (migrated.empty()) co_return profile;
    // A failed write-back does not fail the load: the model stays dirty for a later write.
    for (const auto& [model, error] : co_await WriteTogether(migrated)) {
        ReportProfileFailure(_logger, fmt::format("[ModelLocalStreamer]::Write::{}", model->FileName()), error);
    }
    co_return profile;
}

Task<bool> ProfileLocalProvider::Load(CancellationToken token) {
    _preparedProfile = co_await LoadAndMigrate(token);
    co_return _preparedProfile != nullptr;
}

Task<ProfilePtr> ProfileLocalProvider::Migrate(CancellationToken) {
    // A stored profile that has only lost its identity file is no new account: it has had its starter items.
    if (!_preparedProfile) {
        _preparedProfile = std::make_shared<ProfileModel>();
        _preparedProfile->Identity().IsNewAccount = true;
    }
    IdentityModel& identity = _preparedProfile->Identity();
    // The new id is only marked dirty here; storing it is left to a later write.
    if (identity.ProfileID.empty()) {
        identity.ProfileID = Guid::NewGuid().ToString();
        identity.MarkAsDirty();
    }
    co_return _preparedProfile;
}

Task<> ProfileLocalProvider::Write(std::shared_ptr<ModelBase> model, CancellationToken) {
    const Failures failures = co_await WriteTogether({model});
    if (!failures.empty()) std::rethrow_exception(failures.begin()->second);
}

Task<> ProfileLocalProvider::Write(ProfilePtr profile, CancellationToken, ProfileOrigin origin) {
    const Failures failures = co_await WriteTogether(profile->Models(), origin);
    if (failures.empty()) co_return;
    // One report stands for the whole write. The map is ordered by address, so which model's error
    // it shows is arbitrary.
    ReportProfileFailure(_logger, "[ProfileLocalProvider]::Write Profile Failed", failures.begin()->second);
}

Task<ProfileLocalProvider::Failures> ProfileLocalProvider::WriteTogether(std::vector<std::shared_ptr<ModelBase>> models,
                                                                         ProfileOrigin origin) {
    Failures failures;
    ProfileFolder::Texts texts;
    for (const auto& model : models) {
        try {
            model->LastSaved = DateTime::UtcNow();
            texts.emplace(model->FileName(), _streamers->at(&model->GetType()).ToFileText(*model));
            // Cleared before the disk work is awaited, so that a change made meanwhile marks the
            // model dirty again and is not lost.
            model->Dirty = false;
        } catch (...) {
            failures[model.get()] = std::current_exception();
        }
    }
    _folder->Stage(std::move(texts));

    const ProfileFolder::Failures failedFiles =
        co_await RunOnWorker([folder = _folder, origin] { return folder->Flush(origin); });
    for (const auto& model : models) {
        auto failed = failedFiles.find(std::string(model->FileName()));
        // Without the marker the next load finds no profile, so its failure counts against each
        // model: if only `profile_flag.json` failed, two models written together both end up
        // failed and dirty.
        if (failed == failedFiles.end()) failed = failedFiles.find(ProfileFolder::ProfileExistenceFlagFile);
        // `emplace` keeps an error already recorded while taking the text.
        if (failed != failedFiles.end()) failures.emplace(model.get(), failed->second);
        if (failures.contains(model.get())) model->Dirty = true;
    }
    co_return failures;
}

bool ProfileLocalProvider::HasData() const { return _folder->HasMarker(); }

void ProfileLocalProvider::Delete() {
    std::vector<std::string> files;
    for (const auto& [type, streamer] : *_streamers) files.push_back(streamer.FileName());
    _folder->Delete(files);
}

}  // namespace Quarn::Corvane
