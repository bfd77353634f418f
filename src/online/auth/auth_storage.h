#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "online/auth/auth_records.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {

/// Where the device's one identity lives between launches.
class IAuthStorage : public Tracked {
public:
    virtual ~IAuthStorage() = default;

    /// The invalid identity when there is none, or it cannot be parsed.
    virtual Task<AuthStoredIdentity> FetchIdentity(CancellationToken ct) = 0;
    virtual Task<> StoreIdentity(AuthStoredIdentity identity, CancellationToken ct) = 0;
    virtual Task<> Clear(CancellationToken ct) = 0;
};

/// Keeps the identity in the platform's protected storage, and moves one there that an earlier installation left as a
/// plain file. Writes take effect in the order in which they were started.
class AuthPersistentStorage : public IAuthStorage {
public:
    AuthPersistentStorage(Log logger, std::shared_ptr<IStorage> storage, const std::string& workspace);

    Task<AuthStoredIdentity> FetchIdentity(CancellationToken ct) override;
    Task<> StoreIdentity(AuthStoredIdentity identity, CancellationToken ct) override;
    Task<> Clear(CancellationToken ct) override;

private:
    /// Removes the document when there is none to write.
    Task<> Write(std::optional<std::string> document, CancellationToken ct);

    Log _logger;
    std::shared_ptr<IStorage> _storage;
    std::string _credentialName;
    AsyncSemaphore _writeTurn{1};
};

/// Reads its inner storage once.
class AuthCachingStorage : public IAuthStorage {
public:
    explicit AuthCachingStorage(std::shared_ptr<IAuthStorage> storage) : _storage(std::move(storage)) {}

    Task<AuthStoredIdentity> FetchIdentity(CancellationToken ct) override;
    Task<> StoreIdentity(AuthStoredIdentity identity, CancellationToken ct) override;
    Task<> Clear(CancellationToken ct) override;

private:
    std::shared_ptr<IAuthStorage> _storage;
    std::optional<AuthStoredIdentity> _identity;
};

/// Falls back to a second source while the primary has no identity, and clears that source once its identity is safe
/// in the primary.
class AuthMigratingStorage : public IAuthStorage {
public:
    AuthMigratingStorage(std::shared_ptr<IAuthStorage> primary, std::shared_ptr<IAuthStorage> migrateFrom)
        : _sourcePrimary(std::move(primary)), _sourceMigrateFrom(std::move(migrateFrom)) {}

    Task<AuthStoredIdentity> FetchIdentity(CancellationToken ct) override;
    Task<> StoreIdentity(AuthStoredIdentity identity, CancellationToken ct) override;
    Task<> Clear(CancellationToken ct) override;

private:
    std::shared_ptr<IAuthStorage> _sourcePrimary;
    std::shared_ptr<IAuthStorage> _sourceMigrateFrom;
    std::string _importedUserId;
};

/// Reads the older game version's authentication file. It never writes, and an unreadable file gives no identity.
class LegacyAuthMigrationStorage : public IAuthStorage {
public:
    static constexpr const char* AuthFile = "auth_storage.json";

    LegacyAuthMigrationStorage();

    Task<AuthStoredIdentity> FetchIdentity(CancellationToken ct) override;
    Task<> StoreIdentity(AuthStoredIdentity, CancellationToken) override { return {}; }
    Task<> Clear(CancellationToken ct) override;

private:
    FileStorage _storage;
};

class IStorageBuilder {
public:
    virtual ~IStorageBuilder() = default;
    virtual std::shared_ptr<IAuthStorage> Build(const Log& logger) const = 0;
};

class PersistentStorageBuilder : public IStorageBuilder {
public:
    std::shared_ptr<IAuthStorage> Build(const Log& logger) const override;

    std::string Workspace = "default";
};

class StaticStorageBuilder : public IStorageBuilder {
public:
    explicit StaticStorageBuilder(std::shared_ptr<IAuthStorage> storage) : Storage(std::move(storage)) {}
    std::shared_ptr<IAuthStorage> Build(const Log&) const override { return Storage; }

    std::shared_ptr<IAuthStorage> Storage;
};

}  // namespace Quarn::Corvane
