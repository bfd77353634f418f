#pragma once

#include <memory>
#include <string>

#include "content/client/manifest_override.h"
#include "content/client/records.h"
#include "engine/core/task.h"
#include "foundation/diagnostics/errors.h"
#include "foundation/diagnostics/logging.h"
#include "platform/http_client.h"
#include "serialization/json/json_document.h"

namespace Quarn::Corvane {

class DefaultBastionService;
struct CorvaneGameData;

/// Neither what is stored nor what the game was installed with can be read: only installing the game again helps.
class DamagedInstallException : public CorvaneException {
public:
    using CorvaneException::CorvaneException;
};

/// The game's way to its content. Start-up calls `Initialize`, `SetupClientManifest` and `StartBackgroundLoading`, and
/// waits for `WhenDataReady`. Game data that was downloaded and turns out unusable gives way to the built-in set.
class BastionHelperAsync : public Tracked {
public:
    BastionHelperAsync();
    ~BastionHelperAsync();
    static BastionHelperAsync& Instance();

    void Initialize(const HttpClient& httpClient);
    /// Fetches the manifest of that experiment. When that fails, the stored or the built-in one serves, and when
    /// neither can be read it throws `DamagedInstallException`.
    Task<> SetupClientManifest(std::string experiment, std::string variant);
    /// Downloads the manifest's game data if it is new, then reads whatever is current.
    void StartBackgroundLoading();

    /// Null until `SetupClientManifest` has finished.
    const std::shared_ptr<ClientManifest>& Manifest() const { return _manifest; }
    bool DataVersionFileLoaded() const { return _manifest != nullptr; }
    /// The game server's address: the command line's, else the manifest's if it is https. May be empty.
    std::string MetaServiceUrl() const;
    Corvane::ClientManifestOverrideHandler& ClientManifestOverrideHandler() { return _overrideHandler; }

    bool DataReady() const { return _dataReady; }
    /// The background load. It throws `DamagedInstallException` when not even the built-in game data can be read.
    Task<> WhenDataReady() const;
    /// Of the game data that was last read.
    const ClientExperiment& Experiment() const { return _experiment; }
    std::string GetGameDataHash() const;
    GamedataReferenceIdentifier GetGamedataReferenceIdentifier() const;

    /// The root that the background load made. It is handed out once.
    Task<std::shared_ptr<CorvaneGameData>> FirstTimeDeserializeGameData();
    Task<GamedataObjects> LoadGameData();
    /// Parses and maps on a worker. Throws for an object that is no JSON, a missing section or a dangling key.
    Task<std::shared_ptr<CorvaneGameData>> DeserializeGameData(GamedataObjects objects);
    /// Hands the root to the `GameDataManager`.
    void ApplyGameData(std::shared_ptr<CorvaneGameData> data);

private:
    /// Null where the command line names the server.
    const std::string* ManifestServiceUrl() const;
    DefaultBastionService& Client() const;
    Task<std::shared_ptr<ClientManifest>> UpdateOrLoadManifest(ClientExperiment experiment);
    Task<> LoadBackground();
    Task<> UpdateGameData();
    Task<GamedataObjects> LoadBuiltinGameData();
    /// From a catch block.
    void LogAndReport(const char* context, const std::exception& error) const;

    Log _logger;
    std::unique_ptr<DefaultBastionService> _service;
    CancellationSource _refreshCancellationToken;
    Corvane::ClientManifestOverrideHandler _overrideHandler;
    std::shared_ptr<ClientManifest> _manifest;
    ClientExperiment _experiment;
    Task<> _backgroundLoad;
    /// Kept apart from the load's task, which so never ends in an error that nobody awaits.
    std::exception_ptr _loadFailure;
    std::shared_ptr<CorvaneGameData> _firstData;
    bool _dataUpdatedNeeded = false;
    bool _dataReady = false;
};

}  // namespace Quarn::Corvane
