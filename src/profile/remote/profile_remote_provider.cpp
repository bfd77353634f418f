/*
 * Fetches, converts and stores the server's copy of the profile, and bars writes that could
 * destroy a copy this device has not merged. `Load` fetches and parses, `Migrate` hands the result
 * over, and `ConfirmMerged` must follow once that result is in the current profile; then
 * `CanWrite` lets `Write` through. Permission is tied to a user id, which moves from
 * `_preparedAccount` to `_handedOutAccount` to `_knownAccount` along those steps. When the server
 * has no copy, or an overlong one was refused, `Load` grants permission directly.
 */
#include "profile/remote/profile_remote_provider.h"

#include "app/app_managers.h"
#include "foundation/diagnostics/errors.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "online/auth/auth_manager.h"
#include "online/services/profile_service.h"
#include "profile/imports/legacy_profile.h"
#include "profile/models/cloud_sync_model.h"
#include "profile/profile_model.h"
#include "serialization/json/json_api.h"

namespace Quarn::Corvane {
namespace {

// Put into `LastSync` of a profile built from an older payload, over whatever the migrator left
// there.
constexpr const char* LegacyStamp = "legacy_hash_dummy";

/// An answer of the form `{"profile": "", ...}`.
bool SaysThereIsNone(std::string_view answer) {
    const JsonDictPtr body = JsonDict::Deserialize(answer);
    const JsonValue* profile = body->Find("profile");
    // A missing key or a value that is not a string gives false, so `{}` does not count as word
    // that no copy exists.
    return profile && profile->AsString() && profile->AsString()->empty();
}

}  // namespace

Task<bool> ProfileRemoteProvider::Load(CancellationToken) {
    const AuthManager& auth = AppManagers::Auth();
    // Taken before the request is awaited, so the result belongs to the user who asked even if
    // another has signed in meanwhile.
    const std::string account = auth.GetUserId();
    _prepared = nullptr;
    _preparedAccount.reset();
    _isRefused = false;
    if (!auth.IsAllowToSyncToCloud()) {
        // An account without links has no server copy to lose. `CanWrite` still stays false until
        // syncing is allowed.
        if (auth.GetLinks().empty()) _knownAccount = account;
        _isPrepared = true;
        co_return false;
    }

    // Withdrawn before the await, so that no write can pass while the server's copy is being
    // fetched.
    _knownAccount.reset();
    const auto response = co_await AppServices::Instance().Profile().GetProfile(_longestAnswer);
    _isPrepared = true;
    _isRefused = response->IsTooLarge();
    if (_isRefused) {
        // No honest profile of any device is that long: this device's own takes its place.
        _logger.ErrorFormat(
            "[ProfileRemoteProvider]::Read Profile Failed - The server's copy is longer than the {} bytes that an "
            "honest profile can reach, and was refused unread; this device's profile is written in its place.",
            _longestAnswer);
        _knownAccount = account;
        co_return false;
    }
    if (response->TransportFailure == HttpFailure::CutShort || response->TransportFailure == HttpFailure::Overran) {
        _logger.ErrorFormat(
            "[ProfileRemoteProvider]::Read Profile Failed - The server's answer {} the length that it declared, and "
            "was not used.",
            response->TransportFailure == HttpFailure::CutShort ? "was cut short of" : "ran on past");
    }
    // After any failure but "not found", `_knownAccount` stays empty and writes stay barred until
    // a later `Load` settles the matter.
    if (!response->IsSuccess && response->StatusCode != InternalHttpStatusCode::NOT_FOUND) co_return false;
    if (!response->IsSuccess || response->Profile.empty()) {
        // Only an answer that says so means that there is no copy: an empty or hollow one may hide a real copy.
        if (!response->IsSuccess || SaysThereIsNone(response->RawResponse)) {
            _knownAccount = account;
        } else {
            _logger.Error("[ProfileRemoteProvider]::Read Profile Failed - The server's answer names no profile.");
        }
        co_return false;
    }
    Payload payload = Read(response->Version, response->Profile);
    // A copy that could be read just in part is still handed over, but without an account, so
    // `ConfirmMerged` cannot open the way for a write that would drop the unread models.
    if (payload.migrate && !payload.isFromNewerBuild) _preparedAccount = account;
    _prepared = std::move(payload.migrate);
    // Version 3 gives false, as nothing was read. A damaged version 2 gives true, though `Migrate`
    // then returns null. A version 2 copy with some unreadable models gives true and a profile.
    co_return _prepared || !payload.isFromNewerBuild;
}

Task<ProfilePtr> ProfileRemoteProvider::Migrate(CancellationToken) {
    const std::function<ProfilePtr()> migrate = std::exchange(_prepared, nullptr);
    // Overwritten on each call: a second `Migrate` without a new `Load` returns null and also
    // clears the account that `ConfirmMerged` needs.
    _handedOutAccount = std::exchange(_preparedAccount, std::nullopt);
    co_return migrate ? migrate() : nullptr;
}

void ProfileRemoteProvider::ConfirmMerged() {
    const std::optional<std::string> account = std::exchange(_handedOutAccount, std::nullopt);
    // The user may have changed since `Migrate`; a merge for one account must not permit writes to
    // another's copy.
    if (account && account == AppManagers::Auth().GetUserId()) _knownAccount = account;
}

ProfilePtr ProfileRemoteProvider::GenerateRemoteProfile(int version, std::string_view data) const {
    const Payload payload = Read(version, data);
    return payload.migrate ? payload.migrate() : nullptr;
}

ProfileRemoteProvider::Payload ProfileRemoteProvider::Read(int version, std::string_view data) const {
    // Versions 0 and 1 take the older form below, 2 the current one. Any other version yields no
    // profile and is marked as newer.
    if (version < 0 || version > CurrentVersion) return {.isFromNewerBuild = true};
    try {
        if (version == CurrentVersion) return ReadModels(data);
        // Parsed now, so that malformed data is caught below. Building the profile waits until the
        // function is called, and what that throws reaches its caller instead.
        return {[state = ParseJsonObject(data)] {
            const ProfilePtr profile = ProfileLegacyModelMigrator::FromState(*state);
            profile->CloudSync().LastSync = LegacyStamp;
            return profile;
        }};
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (version == CurrentVersion) {
            ReportProfileFailure(_logger, "[ProfileRemoteProvider]::Read Profile Failed", error);
        } else {
            constexpr const char* Context = "[ProfileLegacyRemoteProvider]::Read Profile Failed";
            _logger.ErrorFormat("{} - {}", Context, MessageOf(error));
            NonFatalErrors::Report(CorvaneException(Context, error));
        }
        return {};
    }
}

ProfileRemoteProvider::Payload ProfileRemoteProvider::ReadModels(std::string_view data) const {
    const JsonDictPtr storedModels = ParseJsonObject(data);
    const auto profile = std::make_shared<ProfileModel>();
    Payload payload{[profile] { return profile; }};
    // Walks a copy of the list, since `Replace` alters the profile's models during the loop.
    for (const auto& model : std::vector(profile->Models())) {
        const JsonValue& stored = (*storedModels)[model->Identifier()];
        // A null entry leaves the model that the new profile was created with.
        if (stored.IsNull()) continue;
        const ModelLocalStreamer& streamer = _streamers->at(&model->GetType());
        if (auto read = streamer.FromStoredData(JsonApi::ReflectionDeserializeDom<ModelStoredData>(stored))) {
            profile->Replace(std::move(read));
        } else {
            // The streamer gave nothing for this model. The others are still read, but the mark
            // keeps `Load` from recording the account.
            payload.isFromNewerBuild = true;
        }
    }
    return payload;
}

bool ProfileRemoteProvider::CanWrite() const {
    const AuthManager& auth = AppManagers::Auth();
    // An empty `_knownAccount` equals no id, so this is false before a copy has been settled, and
    // again after a change of user.
    return auth.IsAllowToSyncToCloud() && _knownAccount == auth.GetUserId();
}

ProfileRemoteProvider::StoredModels ProfileRemoteProvider::GetStoredModels(const ProfileModel& profile) const {
    StoredModels storedModels;
    for (const auto& model : profile.Models()) {
        storedModels.emplace(model->Identifier(), _streamers->at(&model->GetType()).GetStoredModel(*model));
    }
    return storedModels;
}

std::string ProfileRemoteProvider::GenerateRemoteData(const ProfileModel& profile) const {
    // Holds the profile's stamp as it is, whereas `Write` sends a new one.
    return JsonApi::Serialize(GetStoredModels(profile));
}

// The new stamp is the hash of a text that holds the old one, so it names this very write. It goes into the stamp's
// own field only: the old stamp may be any text, such as "0", that other models hold too.
Task<> ProfileRemoteProvider::Write(ProfilePtr profile, CancellationToken, ProfileOrigin) {
    if (!CanWrite()) throw ProfileWriteNotYetAllowed("The server's copy has not been read.");
    CloudSyncModel& sync = profile->CloudSync();
    if (sync.LastSync.empty()) sync.LastSync = CloudSyncModel::DefaultValue;
    StoredModels storedModels = GetStoredModels(*profile);
    const std::string stamp = ProfileHash::CalculateHash(JsonApi::Serialize(storedModels));
    // The new stamp is in the profile just long enough to store the sync model. The old one
    // returns before the await, so that during the request, or after a failed one, the profile
    // does not claim a sync that never happened.
    const std::string previous = std::exchange(sync.LastSync, stamp);
    try {
        storedModels.at(sync.Identifier()) = _streamers->at(&sync.GetType()).GetStoredModel(sync);
    } catch (...) {
        sync.LastSync = previous;
        throw;
    }
    sync.LastSync = previous;

    const auto response =
        co_await AppServices::Instance().Profile().StoreProfile({JsonApi::Serialize(storedModels), CurrentVersion});
    if (!response->IsSuccess) throw CorvaneException(response->RawResponse);
    // Reached only after the server has accepted the data, so the profile and the server's copy
    // now carry the same stamp.
    sync.SetLastSync(stamp);
}

}  // namespace Quarn::Corvane
