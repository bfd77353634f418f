#include "content/client/local_sources.h"

#include "content/client/documents.h"
#include "engine/text/parsing.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* ManifestFile = "manifest.json";

std::string KeyOf(const ClientIdentifier& id) { return fmt::format("{0}.{1}.{2}", id.Game, id.Version, id.Platform); }

std::string KeyOf(const GamedataObjectIdentifier& id) { return id.Hash + "-" + id.Name; }

std::string ReadStored(const IStorage& storage, const std::string& key, std::string_view kind, std::string_view name) {
    try {
        return storage.ReadStream(key)->ReadToEnd();
    } catch (const FileNotFoundException&) {
        throw NotfoundException(fmt::format("Stored {} not found: {}", kind, name));
    }
}

std::optional<std::string> TryLoad(const AssetReader& reader, const std::string& path, const Log& logger) {
    try {
        return reader.ReadStream(path)->ReadToEnd();
    } catch (const FileNotFoundException&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        logger.Exception(error);
        return std::nullopt;
    }
}

}  // namespace

Task<std::string> StoredClientManifestReader::ReadClientManifest(const ClientIdentifier& id,
                                                                 CancellationToken token) const {
    return RunOnWorker([storage = _storage, id, token] {
        token.ThrowIfCancellationRequested();
        return ReadStored(*storage, KeyOf(id), "client manifest", id.ToString());
    });
}

Task<> StoredClientManifestReader::WriteClientManifest(const ClientIdentifier& id, std::string bytes,
                                                       CancellationToken token) {
    return _storage->WriteTransactional(KeyOf(id), Convert::ToStream(std::move(bytes)), std::move(token));
}

Task<std::string> StoredGamedataReadWriter::ReadManifest(GamedataIdentifier id, CancellationToken token) {
    return RunOnWorker([storage = _manifestStorage, id, token] {
        token.ThrowIfCancellationRequested();
        std::string bytes = ReadStored(*storage, id.Key, "gamedata manifest", id.ToString());
        Validated::CheckHash(bytes, id.Key, "Stored gamedata manifest");
        return bytes;
    });
}

Task<std::string> StoredGamedataReadWriter::ReadObject(GamedataObjectIdentifier id, CancellationToken token) {
    return RunOnWorker([storage = _objectStorage, id, token] {
        token.ThrowIfCancellationRequested();
        std::string bytes = ReadStored(*storage, KeyOf(id), "gamedata object", id.ToString());
        Validated::CheckHash(bytes, id.Hash, "Stored gamedata object");
        return bytes;
    });
}

Task<> StoredGamedataReadWriter::WriteManifest(const GamedataIdentifier& id, std::string bytes,
                                               CancellationToken token) {
    return _manifestStorage->WriteTransactional(id.Key, Convert::ToStream(std::move(bytes)), std::move(token));
}

Task<> StoredGamedataReadWriter::WriteObject(const GamedataObjectIdentifier& id, std::string bytes,
                                             CancellationToken token) {
    return _objectStorage->WriteTransactional(KeyOf(id), Convert::ToStream(std::move(bytes)), std::move(token));
}

Task<> StoredGamedataReadWriter::Prune(const std::optional<GamedataSet>& keep, CancellationToken token) {
    std::vector<std::string> manifests;
    std::vector<std::string> objects;
    if (keep) {
        manifests.push_back(keep->Identifier.Key);
        for (const GamedataObjectIdentifier& object : keep->Objects()) objects.push_back(KeyOf(object));
    }
    return WhenAll({_manifestStorage->Prune(manifests, token), _objectStorage->Prune(objects, token)});
}

std::string BuiltinClientsManifestReader::ReadClientManifest(const ClientIdentifier& id) const {
    try {
        return _reader.ReadString(ManifestFile);
    } catch (const FileNotFoundException&) {
        throw NotfoundException("Client manifest not found streaming assets: " + id.ToString());
    }
}

void BuiltinGamedataReader::EnsureLoaded() {
    if (std::exchange(_loaded, true)) return;
    if (std::optional<std::string> bytes = TryLoad(_reader, ManifestFile, _logger)) {
        _manifestRaw = std::move(*bytes);
        _manifestHash = Validated::CalculateSHA1(_manifestRaw);
    }
}

std::string BuiltinGamedataReader::ReadManifestKey() {
    EnsureLoaded();
    if (_manifestHash.empty()) throw NotfoundException("No built-in gamedata available");
    return _manifestHash;
}

Task<std::string> BuiltinGamedataReader::ReadManifest(GamedataIdentifier id, CancellationToken) {
    EnsureLoaded();
    if (_manifestHash.empty() || id.Key != _manifestHash) {
        throw NotfoundException(
            fmt::format("Built-in manifest hash mismatch, expected {}, got {}", id.Key, _manifestHash));
    }
    co_return _manifestRaw;
}

Task<std::string> BuiltinGamedataReader::ReadObject(GamedataObjectIdentifier id, CancellationToken token) {
    return RunOnWorker([reader = _reader, logger = _logger, id, token] {
        token.ThrowIfCancellationRequested();
        const std::string path = AsciiLower(Paths::Filename(id.File));
        std::optional<std::string> bytes = TryLoad(reader, path, logger);
        if (!bytes) throw NotfoundException("Built-in gamedata object not found at path: " + path);
        if (const std::string hash = Validated::CalculateSHA1(*bytes); hash != id.Hash) {
            throw NotfoundException(fmt::format(
                "Built-in gamedata object hash mismatch at path: {}, expected {}, got {}", path, id.Hash, hash));
        }
        return std::move(*bytes);
    });
}

}  // namespace Quarn::Corvane
