/*
 * Brings the save of an earlier game over into a profile in two steps. Load reads and parses the
 * file on a worker and keeps a callable in _prepared; Migrate later calls it, gives the profile an
 * ID if it has none, and writes it through the local provider. Migrate therefore yields null until
 * a Load has succeeded. The two derived classes supply only a path, an origin, an error context
 * and a parse function.
 */
#include "profile/imports/import_providers.h"

#include "app/app_core.h"
#include "engine/core/guid.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "profile/imports/brantel_save.h"
#include "profile/imports/legacy_profile.h"
#include "profile/local/profile_local_provider.h"
#include "profile/models/identity_model.h"

namespace Quarn::Corvane {
namespace {

// A tag "AB/12" gives the file name "cloudAB12"; an empty tag leaves just "cloud".
std::filesystem::path GetCloudsaveFilename() {
    std::string tag = Platform::Current().KeyValues().GetString("CloudSaveLastUsedBrantelTag");
    std::erase(tag, '/');  // It is part of a file's name, and must not lead out of the folder.
    return AppCore::PersistentPath() / "brantel" / "Save" / ("cloud" + tag);
}

}  // namespace

Task<bool> ProfileImportProvider::Load(CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!HasData()) co_return false;
    try {
        // The worker gets its own copy of the source, so it touches no member of the provider. An
        // empty file yields an empty callable, which makes Load return false without a report.
        _prepared = co_await RunOnWorker([source = _source] {
            const std::string bytes = Files::ReadAll(source.file);
            return bytes.empty() ? Migration() : source.parse(bytes);
        });
    } catch (...) {
        // The assignment did not take place, so after a failed first load _prepared is still
        // empty.
        ReportProfileFailure(_logger, _source.errorContext, std::current_exception());
    }
    co_return _prepared != nullptr;
}

Task<ProfilePtr> ProfileImportProvider::Migrate(CancellationToken token) {
    if (!_prepared) co_return nullptr;
    ProfilePtr profile;
    try {
        profile = _prepared();
    } catch (...) {
        ReportProfileFailure(_logger, _source.errorContext, std::current_exception());
    }
    // Failing here would stop every launch.
    if (!profile) co_return co_await _localProvider.Migrate(token);

    // Set before the write, so that the stored and the returned profile carry the same ID.
    if (profile->Identity().ProfileID.empty()) profile->Identity().ProfileID = Guid::NewGuid().ToString();
    co_await _localProvider.Write(profile, token, _source.origin);
    co_return profile;
}

bool ProfileImportProvider::HasData() const { return Files::Exists(_source.file); }
void ProfileImportProvider::Delete() { Files::Delete(_source.file); }

ProfileLegacyLocalProvider::ProfileLegacyLocalProvider(ProfileLocalProvider& localProvider, Log logger)
    : ProfileImportProvider({AppCore::PersistentPath() / "Quince" / LegacyFileName, ProfileOrigin::FromLegacy,
                             "[ProfileLegacyLocalStorage]::Read", Parse},
                            localProvider, std::move(logger)) {}

ProfileImportProvider::Migration ProfileLegacyLocalProvider::Parse(std::string_view bytes) {
    // A parse error throws here, within Load; the callable keeps the parsed document alive until
    // Migrate runs it.
    return [file = ParseJsonObject(bytes)] { return ProfileLegacyModelMigrator::FromFile(*file); };
}

ProfileBrantelLocalProvider::ProfileBrantelLocalProvider(ProfileLocalProvider& localProvider, Log logger)
    : ProfileImportProvider(
          {GetCloudsaveFilename(), ProfileOrigin::FromBrantl, "[ProfileBrantelLocalProvider]::Load", Parse},
          localProvider, std::move(logger)) {}

ProfileImportProvider::Migration ProfileBrantelLocalProvider::Parse(std::string_view bytes) {
    return [save = BrantelCloudSave::FromFile(bytes)] { return BrantelProfileMigrator::ToProfileModel(save); };
}

}  // namespace Quarn::Corvane
