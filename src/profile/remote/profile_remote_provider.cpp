#include "profile/remote/profile_remote_provider.h"

#include "app/app_managers.h"
#include "foundation/diagnostics/errors.h"
#include "online/auth/auth_manager.h"
#include "online/services/profile_service.h"
#include "profile/imports/legacy_profile.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/profile_model.h"
#include "serialization/json/json_api.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* LegacyStamp = "legacy_hash_dummy";

}  // namespace

Task<bool> ProfileRemoteProvider::Load(CancellationToken) {
    const AuthManager& auth = AppManagers::Auth();
    const std::string account = auth.GetUserId();
    _prepared = nullptr;
    if (!auth.IsAllowToSyncToCloud()) {
        if (auth.GetLinks().empty()) _knownAccount = account;
        _isPrepared = true;
        co_return false;
    }

    _knownAccount.reset();
    const auto response = co_await AppServices::Instance().Profile().GetProfile();
    _isPrepared = true;
    if (!response->IsSuccess && response->StatusCode != InternalHttpStatusCode::NOT_FOUND) co_return false;
    if (!response->IsSuccess || response->Profile.empty()) {
        _knownAccount = account;
        co_return false;
    }
    Payload payload = Read(response->Version, response->Profile);
    if (!payload.isFromNewerBuild) _knownAccount = account;
    _prepared = std::move(payload.migrate);
    co_return _prepared || !payload.isFromNewerBuild;
}

Task<ProfilePtr> ProfileRemoteProvider::Migrate(CancellationToken) {
    const std::function<ProfilePtr()> migrate = std::exchange(_prepared, nullptr);
    co_return migrate ? migrate() : nullptr;
}

ProfilePtr ProfileRemoteProvider::GenerateRemoteProfile(int version, std::string_view data) const {
    const Payload payload = Read(version, data);
    return payload.migrate ? payload.migrate() : nullptr;
}

ProfileRemoteProvider::Payload ProfileRemoteProvider::Read(int version, std::string_view data) const {
    if (version < 0 || version > CurrentVersion) return {.isFromNewerBuild = true};
    try {
        if (version == CurrentVersion) return ReadModels(data);
        return {[state = ParseJsonObject(data)] {
            const ProfilePtr profile = ProfileLegacyModelMigrator::FromState(*state);
            profile->CloudSync().LastSync = LegacyStamp;
            return profile;
        }};
    } catch (...) {
        ReportProfileFailure(_logger,
                             version == CurrentVersion ? "[ProfileRemoteProvider]::Read Profile Failed"
                                                       : "[ProfileLegacyRemoteProvider]::Read Profile Failed",
                             std::current_exception());
        return {};
    }
}

ProfileRemoteProvider::Payload ProfileRemoteProvider::ReadModels(std::string_view data) const {
    const JsonDictPtr storedModels = ParseJsonObject(data);
    const auto profile = std::make_shared<ProfileModel>();
    Payload payload{[profile] { return profile; }};
    for (const auto& model : std::vector(profile->Models())) {
        const JsonValue& stored = (*storedModels)[model->Identifier()];
        if (stored.IsNull()) continue;
        const ModelLocalStreamer& streamer = _streamers->at(&model->GetType());
        if (auto read = streamer.FromStoredData(JsonApi::ReflectionDeserializeDom<ModelStoredData>(stored))) {
            profile->Replace(std::move(read));
        } else {
            payload.isFromNewerBuild = true;
        }
    }
    return payload;
}

bool ProfileRemoteProvider::CanWrite() const {
    const AuthManager& auth = AppManagers::Auth();
    return auth.IsAllowToSyncToCloud() && _knownAccount == auth.GetUserId();
}

std::string ProfileRemoteProvider::GenerateRemoteData(const ProfileModel& profile) const {
    OrderedMap<std::string, ModelStoredData> storedModels;
    for (const auto& model : profile.Models()) {
        storedModels.emplace(model->Identifier(), _streamers->at(&model->GetType()).GetStoredModel(*model));
    }
    return JsonApi::Serialize(storedModels);
}

// The new stamp is the hash of a text that holds the old one, so it names this very write.
Task<> ProfileRemoteProvider::Write(ProfilePtr profile, CancellationToken, ProfileOrigin) {
    if (!CanWrite()) throw ProfileWriteNotYetAllowed("The server's copy has not been read.");
    CloudSyncModel& sync = profile->CloudSync();
    if (sync.LastSync.empty()) sync.LastSync = CloudSyncModel::DefaultValue;
    std::string data = GenerateRemoteData(*profile);
    const std::string stamp = ProfileHash::CalculateHash(data);
    for (size_t at = 0; (at = data.find(sync.LastSync, at)) != std::string::npos; at += stamp.size()) {
        data.replace(at, sync.LastSync.size(), stamp);
    }

    const auto response = co_await AppServices::Instance().Profile().StoreProfile({std::move(data), CurrentVersion});
    if (!response->IsSuccess) throw CorvaneException(response->RawResponse);
    sync.SetLastSync(stamp);
}

}  // namespace Quarn::Corvane
