#pragma once

#include <any>
#include <map>
#include <optional>

#include "content/client/documents.h"
#include "content/client/remote_sources.h"

namespace Quarn::Corvane {

class DefaultClientManifestManager : public Tracked {
public:
    DefaultClientManifestManager(StoredClientManifestReader stored, BuiltinClientsManifestReader builtin,
                                 RemoteClientManifestReader source)
        : _stored(std::move(stored)), _builtin(std::move(builtin)), _source(std::move(source)) {}

    /// The stored manifest, or the built-in one when that is missing or damaged.
    Task<std::shared_ptr<ClientManifest>> Load(ClientIdentifier id, CancellationToken token);
    /// Downloads the variant's manifest, or the default one when the variant has none, and stores it if it is valid.
    Task<std::shared_ptr<ClientManifest>> Pull(ClientIdentifier id, CancellationToken token);

private:
    Task<std::string> PullAnyVersion(ClientIdentifier id, CancellationToken token);

    StoredClientManifestReader _stored;
    BuiltinClientsManifestReader _builtin;
    RemoteClientManifestReader _source;
};

struct LoadedGamedata {
    GamedataSet Set;
    GamedataObjects Objects;
};

/// Owns the sets of game data on the device.
class DefaultGamedataManager : public Tracked {
public:
    /// Nothing for all of a set's objects.
    using ObjectNames = std::optional<std::vector<std::string>>;

    DefaultGamedataManager(Log logger, std::shared_ptr<ReferenceGamedataResolver> resolver,
                           StoredGamedataReadWriter stored, BuiltinGamedataReader builtin, RemoteGamedataReader remote);
    DefaultGamedataManager(const DefaultGamedataManager&) = delete;

    /// From the store or the package; it downloads no game data.
    Task<LoadedGamedata> Load(GamedataIdentifier id, ObjectNames names, CancellationToken token);
    /// Fetches what the store lacks, from the package or else the service. What a failed pull fetched stays.
    Task<GamedataSet> Pull(GamedataIdentifier id, CancellationToken token);
    /// Leaves only that set in the store.
    Task<> Prune(GamedataIdentifier id, CancellationToken token);
    /// Of the built-in set.
    std::string ReadManifestKey() { return _builtin.ReadManifestKey(); }

private:
    Task<GamedataSet> LoadManifest(GamedataIdentifier id, CancellationToken token);
    Task<GamedataObject> LoadObject(GamedataObjectIdentifier id, CancellationToken token);
    Task<GamedataSet> PullManifest(GamedataIdentifier id, CancellationToken token);
    Task<> PullObject(GamedataObjectIdentifier id, CancellationSource allPulls);
    /// False also when it is there but cannot be read or fails its check.
    Task<bool> IsMissingFromStore(GamedataIdentifier id, CancellationToken token);
    /// From a catch block.
    void LogStoreFailure(std::string_view kind, std::string_view name) const;

    Log _logger;
    std::shared_ptr<ReferenceGamedataResolver> _resolver;
    StoredGamedataReadWriter _stored;
    BuiltinGamedataReader _builtin;
    RemoteGamedataReader _remote;
    PrioritizedGamedataReader _loader{_stored, _builtin};
    PrioritizedGamedataReader _source{_builtin, _remote};
};

/// The content client's few small entries, each a JSON file that is read at most once.
class DefaultStateManager {
public:
    DefaultStateManager(Log logger, std::shared_ptr<IStorage> storage)
        : _logger(std::move(logger)), _storage(std::move(storage)) {}

    /// Nothing for an entry that is missing, damaged or of another type.
    template <class T>
    std::optional<T> Read(const std::string& key) {
        if (!_cache.contains(key)) {
            ReadFile(key, [&](std::string_view text) {
                if (const auto value = BastionJson::Deserialize<std::optional<T>>(text)) _cache[key] = *value;
            });
        }
        const auto entry = _cache.find(key);
        const T* value = entry == _cache.end() ? nullptr : std::any_cast<T>(&entry->second);
        return value ? std::optional(*value) : std::nullopt;
    }

    /// Reads see the value at once, also when the file cannot be written.
    template <class T>
    Task<> Write(const std::string& key, const T& value, CancellationToken token) {
        _cache[key] = value;
        return _storage->WriteTransactional(key, Convert::ToStream(BastionJson::Serialize(value)), std::move(token));
    }

    /// Reads find nothing at once, also when the file cannot be deleted.
    Task<> Clear(const std::string& key, CancellationToken token);

private:
    void ReadFile(const std::string& key, const std::function<void(std::string_view)>& parse) const;

    Log _logger;
    std::shared_ptr<IStorage> _storage;
    std::map<std::string, std::any> _cache;
};

}  // namespace Quarn::Corvane
