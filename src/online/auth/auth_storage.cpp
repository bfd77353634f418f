#include "online/auth/auth_storage.h"

#include "app/app_core.h"
#include "engine/reflection/describe.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "online/auth/auth_json.h"
#include "platform/platform.h"
#include "serialization/json/json_api.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* IdentityKey = "identity";
constexpr std::string_view LegacyLogTag = "auth";

struct LegacyAuthLink {
    QUARN_VALUE(LegacyAuthLink)
    std::string id;
    std::string provider = "invalid";
};

struct LegacyAuthUser : Record {
    QUARN_RECORD(LegacyAuthUser, Record)
    std::string id;
    std::vector<LegacyAuthLink> links;
};

struct LegacyAuthToken : Record {
    QUARN_RECORD(LegacyAuthToken, Record)
    std::string Data;
};

struct LegacyAuthStoredData : Record {
    QUARN_RECORD(LegacyAuthStoredData, Record)
    std::shared_ptr<LegacyAuthUser> legacyAuthUser;
    std::shared_ptr<LegacyAuthToken> legacyAuthRefreshToken;
    std::shared_ptr<LegacyAuthToken> legacyAuthIdentityToken;
    DateTime Expiration;
};

QUARN_DESCRIBE_VALUE(LegacyAuthLink) {
    QUARN_FIELD(id);
    QUARN_FIELD(provider, SerializedAs("type"));
}

QUARN_DESCRIBE(LegacyAuthUser) {
    QUARN_FIELD(id);
    QUARN_FIELD(links);
}

QUARN_DESCRIBE(LegacyAuthToken) { QUARN_FIELD(Data); }

QUARN_DESCRIBE(LegacyAuthStoredData) {
    QUARN_FIELD(legacyAuthUser, SerializedAs("User"));
    QUARN_FIELD(legacyAuthRefreshToken, SerializedAs("RefreshToken"));
    QUARN_FIELD(legacyAuthIdentityToken, SerializedAs("IdentityToken"));
    QUARN_FIELD(Expiration);
}

AuthStoredIdentity ParseLegacyFile(const std::string& text) {
    // The strict parser checks first, because the game's own would quote the tokens in its error.
    WireJson::Parse(text);
    const auto data = JsonApi::Deserialize<LegacyAuthStoredData>(text);
    if (!data || !data->legacyAuthUser) {
        EngineLog::Error(LegacyLogTag, "[LegacyAuthMigrationStorage] Corrupted legacy auth file");
        return {};
    }
    AuthStoredIdentity identity{{data->legacyAuthUser->id}};
    for (const LegacyAuthLink& link : data->legacyAuthUser->links) {
        identity.User.Links.push_back({AuthProvider(link.provider), link.id});
    }
    if (data->legacyAuthRefreshToken) identity.RefreshToken = {data->legacyAuthRefreshToken->Data};
    if (data->legacyAuthIdentityToken) {
        identity.IdentityToken = {data->legacyAuthIdentityToken->Data, data->Expiration.ToUniversalTime()};
    }
    return identity;
}

}  // namespace

AuthPersistentStorage::AuthPersistentStorage(Log logger, std::shared_ptr<IStorage> storage,
                                             const std::string& workspace)
    : _logger(std::move(logger)), _storage(std::move(storage)), _credentialName(workspace + "/" + IdentityKey) {}

Task<AuthStoredIdentity> AuthPersistentStorage::FetchIdentity(CancellationToken ct) {
    std::optional<std::string> document = Platform::Current().Credentials().Get(_credentialName);
    const bool isInPlainFile = !document && _storage->Exists(IdentityKey);
    if (isInPlainFile) document = Convert::ToString(co_await _storage->ReadStream(IdentityKey, ct));
    if (!document) co_return {};

    AuthStoredIdentity identity;
    try {
        identity = AuthJson::Deserialize<AuthStoredIdentity>(*document);
    } catch (const ParseException& error) {
        _logger.ErrorFormat("Failed parsing stored identity, error was: ({})", error.what());
        co_return {};
    }
    if (isInPlainFile) {
        co_await StoreIdentity(identity, ct);
        co_await _storage->Delete(IdentityKey, ct);
    }
    co_return identity;
}

Task<> AuthPersistentStorage::StoreIdentity(AuthStoredIdentity identity, CancellationToken ct) {
    return Write(AuthJson::Serialize(identity), ct);
}

Task<> AuthPersistentStorage::Clear(CancellationToken ct) {
    co_await Write(std::nullopt, ct);
    co_await _storage->Clear(ct);
}

Task<> AuthPersistentStorage::Write(std::optional<std::string> document, CancellationToken ct) {
    co_await _writeTurn.WaitAsync(ct);
    try {
        co_await RunOnWorker([store = &Platform::Current().Credentials(), name = _credentialName, document] {
            document ? store->Set(name, *document) : store->Remove(name);
        });
    } catch (...) {
        _writeTurn.Release();
        throw;
    }
    _writeTurn.Release();
}

Task<AuthStoredIdentity> AuthCachingStorage::FetchIdentity(CancellationToken ct) {
    if (!_identity) {
        AuthStoredIdentity fetched = co_await _storage->FetchIdentity(ct);
        // One that was stored meanwhile is newer.
        if (!_identity) _identity = std::move(fetched);
    }
    co_return *_identity;
}

Task<> AuthCachingStorage::StoreIdentity(AuthStoredIdentity identity, CancellationToken ct) {
    _identity = identity;
    return _storage->StoreIdentity(std::move(identity), ct);
}

Task<> AuthCachingStorage::Clear(CancellationToken ct) {
    _identity.reset();
    return _storage->Clear(ct);
}

Task<AuthStoredIdentity> AuthMigratingStorage::FetchIdentity(CancellationToken ct) {
    AuthStoredIdentity identity = co_await _sourcePrimary->FetchIdentity(ct);
    if (identity.IsValid()) co_return identity;
    identity = co_await _sourceMigrateFrom->FetchIdentity(ct);
    if (!identity.IsValid()) co_return {};
    _importedUserId = identity.User.ID;
    co_return identity;
}

Task<> AuthMigratingStorage::StoreIdentity(AuthStoredIdentity identity, CancellationToken ct) {
    co_await _sourcePrimary->StoreIdentity(identity, ct);
    if (_importedUserId.empty() || identity.User.ID != _importedUserId) co_return;
    _importedUserId.clear();
    co_await _sourceMigrateFrom->Clear(ct);
}

Task<> AuthMigratingStorage::Clear(CancellationToken ct) {
    return WhenAll({_sourcePrimary->Clear(ct), _sourceMigrateFrom->Clear(ct)});
}

LegacyAuthMigrationStorage::LegacyAuthMigrationStorage() : _storage(AppCore::PersistentPath() / "Quince") {}

Task<AuthStoredIdentity> LegacyAuthMigrationStorage::FetchIdentity(CancellationToken ct) {
    try {
        if (_storage.Exists(AuthFile)) {
            co_return ParseLegacyFile(Convert::ToString(co_await _storage.ReadStream(AuthFile, ct)));
        }
    } catch (const std::exception& error) {
        const std::string message = "[LegacyAuthMigrationStorage] Cannot load local storage.";
        EngineLog::Error(LegacyLogTag, "{} {}", message, error.what());
        NonFatalErrors::Report(CorvaneException(message, std::current_exception()));
    }
    co_return {};
}

Task<> LegacyAuthMigrationStorage::Clear(CancellationToken ct) {
    return _storage.Exists(AuthFile) ? _storage.Delete(AuthFile, ct) : Task<>();
}

std::shared_ptr<IAuthStorage> PersistentStorageBuilder::Build(const Log& logger) const {
    const FileStorageFactory factory(logger, AppCore::PersistentPath());
    return std::make_shared<AuthPersistentStorage>(logger, factory.Create({"auth", Workspace}), Workspace);
}

}  // namespace Quarn::Corvane
