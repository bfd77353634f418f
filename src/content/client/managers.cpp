#include "content/client/managers.h"

#include <algorithm>

#include "foundation/diagnostics/errors.h"

namespace Quarn::Corvane {
namespace {

std::vector<GamedataObjectIdentifier> SelectObjects(const GamedataSet& set,
                                                    const DefaultGamedataManager::ObjectNames& names) {
    const std::vector<GamedataObjectIdentifier> all = set.Objects();
    if (!names) return all;
    std::vector<GamedataObjectIdentifier> selected;
    for (const std::string& name : *names) {
        const auto found = std::ranges::find(all, name, &GamedataObjectIdentifier::Name);
        if (found == all.end()) throw ValidationException("Gamedata set does not contain object: " + name);
        selected.push_back(*found);
    }
    return selected;
}

/// Waits for all, then rethrows a real failure in preference to the cancellations that it caused.
Task<> WhenAllOrFault(std::vector<Task<>> tasks) {
    try {
        co_await WhenAll(tasks);
    } catch (const OperationCanceled&) {
        for (const Task<>& task : tasks) {
            if (!task.IsCanceled()) task.Result();
        }
        throw;
    }
}

}  // namespace

Task<std::shared_ptr<ClientManifest>> DefaultClientManifestManager::Load(ClientIdentifier id, CancellationToken token) {
    try {
        co_return Validated::Deserialize<ClientManifest>(co_await _stored.ReadClientManifest(id, token));
    } catch (const std::exception&) {
        token.ThrowIfCancellationRequested();
    }
    co_return Validated::Deserialize<ClientManifest>(_builtin.ReadClientManifest(id));
}

Task<std::shared_ptr<ClientManifest>> DefaultClientManifestManager::Pull(ClientIdentifier id, CancellationToken token) {
    const std::string bytes = co_await PullAnyVersion(id, token);
    const auto manifest = Validated::Deserialize<ClientManifest>(bytes);
    co_await _stored.WriteClientManifest(id, bytes, token);
    co_return manifest;
}

Task<std::string> DefaultClientManifestManager::PullAnyVersion(ClientIdentifier id, CancellationToken token) {
    try {
        co_return co_await _source.ReadClientManifest(id, token);
    } catch (const NotfoundException&) {
        if (!id.IsVariant()) throw;
    }
    co_return co_await _source.ReadClientManifest(id.WithoutVariant(), token);
}

DefaultGamedataManager::DefaultGamedataManager(Log logger, std::shared_ptr<ReferenceGamedataResolver> resolver,
                                               StoredGamedataReadWriter stored, BuiltinGamedataReader builtin,
                                               RemoteGamedataReader remote)
    : _logger(std::move(logger)),
      _resolver(std::move(resolver)),
      _stored(std::move(stored)),
      _builtin(std::move(builtin)),
      _remote(std::move(remote)) {}

Task<LoadedGamedata> DefaultGamedataManager::Load(GamedataIdentifier id, ObjectNames names, CancellationToken token) {
    const GamedataSet set = co_await LoadManifest(co_await _resolver->Resolve(id, token), token);
    std::vector<Task<GamedataObject>> loads;
    for (const GamedataObjectIdentifier& object : SelectObjects(set, names)) loads.push_back(LoadObject(object, token));
    co_return LoadedGamedata{set, co_await WhenAll(loads)};
}

Task<GamedataSet> DefaultGamedataManager::LoadManifest(GamedataIdentifier id, CancellationToken token) {
    try {
        co_return GamedataSet{id, Validated::Deserialize<GamedataManifest>(co_await _loader.ReadManifest(id, token))};
    } catch (const std::exception& error) {
        _logger.ErrorFormat("Failing loading gamedata manifest: {0}, error was: {1}", id.ToString(), error.what());
        throw;
    }
}

Task<GamedataObject> DefaultGamedataManager::LoadObject(GamedataObjectIdentifier id, CancellationToken token) {
    try {
        co_return GamedataObject{id, co_await _loader.ReadObject(id, token)};
    } catch (const std::exception& error) {
        _logger.ErrorFormat("Failing loading gamedata object: {0}, error was: {1}", id.ToString(), error.what());
        throw;
    }
}

Task<GamedataSet> DefaultGamedataManager::Pull(GamedataIdentifier id, CancellationToken token) {
    const GamedataSet set = co_await PullManifest(co_await _resolver->Resolve(id, token), token);
    const CancellationSource allPulls = CancellationSource::Linked({token});
    std::vector<Task<>> pulls;
    for (const GamedataObjectIdentifier& object : set.Objects()) pulls.push_back(PullObject(object, allPulls));
    co_await WhenAllOrFault(pulls);
    co_return set;
}

Task<GamedataSet> DefaultGamedataManager::PullManifest(GamedataIdentifier id, CancellationToken token) {
    try {
        co_return GamedataSet{id, Validated::Deserialize<GamedataManifest>(co_await _stored.ReadManifest(id, token))};
    } catch (const std::exception&) {
        LogStoreFailure("manifest", id.ToString());
    }
    try {
        const std::string bytes = co_await _source.ReadManifest(id, token);
        const GamedataSet set{id, Validated::Deserialize<GamedataManifest>(bytes)};
        co_await _stored.WriteManifest(id, bytes, token);
        co_return set;
    } catch (const std::exception&) {
        token.ThrowIfCancellationRequested();
        _logger.ErrorFormat("Failed reading gamedata manifest from sources: {0}", id.ToString());
        throw;
    }
}

Task<> DefaultGamedataManager::PullObject(GamedataObjectIdentifier id, CancellationSource allPulls) {
    const CancellationToken token = allPulls.Token();
    try {
        co_await _stored.ReadObject(id, token);
        co_return;
    } catch (const std::exception&) {
        LogStoreFailure("object", id.ToString());
    }
    try {
        co_await _stored.WriteObject(id, co_await _source.ReadObject(id, token), token);
    } catch (const std::exception& error) {
        token.ThrowIfCancellationRequested();
        _logger.ErrorFormat("Failed reading source object: {0}, error was: {1}", id.ToString(), error.what());
        allPulls.Cancel();
        throw;
    }
}

void DefaultGamedataManager::LogStoreFailure(std::string_view kind, std::string_view name) const {
    try {
        throw;
    } catch (const NotfoundException&) {
        // The usual case: it has not been fetched yet.
    } catch (const ValidationException& error) {
        _logger.WarningFormat("Stored gamedata {} was invalid: {}, error was: {}", kind, name, error.what());
    } catch (const std::exception& error) {
        _logger.WarningFormat("No stored gamedata {} available: {}, error was: {}", kind, name, error.what());
    }
}

Task<> DefaultGamedataManager::Prune(GamedataIdentifier id, CancellationToken token) {
    const GamedataIdentifier resolved = co_await _resolver->Resolve(id, token);
    std::optional<GamedataSet> keep;
    try {
        keep = co_await LoadManifest(resolved, token);
    } catch (const UnavailableException&) {
        // The device does not have that set, so there is nothing to keep.
    }
    if (!keep && !co_await IsMissingFromStore(resolved, token)) {
        // Without the set's list the store cannot tell what belongs to it, and may hold all that this device has.
        _logger.WarningFormat("Not pruning stored gamedata: the manifest of {0} is unreadable", resolved.ToString());
        co_return;
    }
    co_await _stored.Prune(keep, token);
}

Task<bool> DefaultGamedataManager::IsMissingFromStore(GamedataIdentifier id, CancellationToken token) {
    try {
        co_await _stored.ReadManifest(std::move(id), token);
    } catch (const NotfoundException&) {
        co_return true;
    } catch (const std::exception&) {
        token.ThrowIfCancellationRequested();
    }
    co_return false;
}

Task<> DefaultStateManager::Clear(const std::string& key, CancellationToken token) {
    _cache[key].reset();
    return _storage->Delete(key, std::move(token));
}

void DefaultStateManager::ReadFile(const std::string& key, const std::function<void(std::string_view)>& parse) const {
    try {
        const std::string text = _storage->ReadStream(key)->ReadToEnd();
        if (text.empty()) return _logger.Warning("Configuration file was empty: " + key + ", returning fallback");
        parse(text);
    } catch (const FileNotFoundException&) {
        // It has never been written.
    } catch (const ParsingException&) {
        _logger.Warning("Configuration file is not valid json: " + key + ", returning fallback");
    } catch (const std::exception& error) {
        _logger.Error("Error reading configuration: " + key + ", returning fallback");
        _logger.Exception(error);
    }
}

}  // namespace Quarn::Corvane
