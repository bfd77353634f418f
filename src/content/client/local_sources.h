#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/client/records.h"
#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "serialization/storage/asset_reader.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {

/// A source of game data. A read gives the bytes, which match their key, or throws.
class IGamedataReader : public Tracked {
public:
    virtual ~IGamedataReader() = default;

    virtual Task<std::string> ReadManifest(GamedataIdentifier id, CancellationToken token) = 0;
    virtual Task<std::string> ReadObject(GamedataObjectIdentifier id, CancellationToken token) = 0;
};

/// Asks the second source whenever the first fails, and then forgets that failure.
class PrioritizedGamedataReader final : public IGamedataReader {
public:
    PrioritizedGamedataReader(IGamedataReader& first, IGamedataReader& second) : _first(first), _second(second) {}

    Task<std::string> ReadManifest(GamedataIdentifier id, CancellationToken token) override {
        return Read(&IGamedataReader::ReadManifest, std::move(id), std::move(token));
    }
    Task<std::string> ReadObject(GamedataObjectIdentifier id, CancellationToken token) override {
        return Read(&IGamedataReader::ReadObject, std::move(id), std::move(token));
    }

private:
    template <class Id>
    Task<std::string> Read(Task<std::string> (IGamedataReader::*read)(Id, CancellationToken), Id id,
                           CancellationToken token) {
        try {
            co_return co_await (_first.*read)(id, token);
        } catch (const std::exception&) {
            token.ThrowIfCancellationRequested();
        }
        co_return co_await (_second.*read)(id, token);
    }

    IGamedataReader& _first;
    IGamedataReader& _second;
};

/// The last client manifest that was downloaded: one for each game, version and platform, whatever the variant.
class StoredClientManifestReader {
public:
    explicit StoredClientManifestReader(std::shared_ptr<IStorage> storage) : _storage(std::move(storage)) {}

    Task<std::string> ReadClientManifest(const ClientIdentifier& id, CancellationToken token) const;
    Task<> WriteClientManifest(const ClientIdentifier& id, std::string bytes, CancellationToken token);

private:
    std::shared_ptr<IStorage> _storage;
};

/// Downloaded game data. A file that was damaged on the disk fails with `ValidationException`, and is fetched again.
class StoredGamedataReadWriter final : public IGamedataReader {
public:
    StoredGamedataReadWriter(std::shared_ptr<IStorage> manifests, std::shared_ptr<IStorage> objects)
        : _manifestStorage(std::move(manifests)), _objectStorage(std::move(objects)) {}

    Task<std::string> ReadManifest(GamedataIdentifier id, CancellationToken token) override;
    Task<std::string> ReadObject(GamedataObjectIdentifier id, CancellationToken token) override;
    Task<> WriteManifest(const GamedataIdentifier& id, std::string bytes, CancellationToken token);
    Task<> WriteObject(const GamedataObjectIdentifier& id, std::string bytes, CancellationToken token);
    /// Deletes all but that set.
    Task<> Prune(const std::optional<GamedataSet>& keep, CancellationToken token);

private:
    std::shared_ptr<IStorage> _manifestStorage;
    std::shared_ptr<IStorage> _objectStorage;
};

/// The one client manifest that ships with the game.
class BuiltinClientsManifestReader {
public:
    explicit BuiltinClientsManifestReader(AssetReader reader) : _reader(std::move(reader)) {}

    std::string ReadClientManifest(const ClientIdentifier& id) const;

private:
    AssetReader _reader;
};

/// The set that ships with the game. Whatever it cannot give fails with `NotfoundException`.
class BuiltinGamedataReader final : public IGamedataReader {
public:
    BuiltinGamedataReader(Log logger, AssetReader reader) : _logger(std::move(logger)), _reader(std::move(reader)) {}

    std::string ReadManifestKey();
    Task<std::string> ReadManifest(GamedataIdentifier id, CancellationToken token) override;
    Task<std::string> ReadObject(GamedataObjectIdentifier id, CancellationToken token) override;

private:
    void EnsureLoaded();

    Log _logger;
    AssetReader _reader;
    bool _loaded = false;
    std::string _manifestRaw;
    std::string _manifestHash;  ///< Empty when the package has no game data.
};

}  // namespace Quarn::Corvane
