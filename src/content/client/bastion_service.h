#pragma once

#include "content/client/managers.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {

struct DefaultBastionSettingsPlatform {
    QUARN_NESTED_ENUM(Kind, Default, Android, IOS, Standalone);

    static constexpr Kind Current = Kind::Android;
    /// As the service spells it.
    static std::string ToString(Kind kind);
};

/// How the content service is reached, and where its client keeps things.
struct DefaultBastionSettings : Record, ISettingsMergable<DefaultBastionSettings> {
    QUARN_RECORD(DefaultBastionSettings, Record)

    DefaultBastionSettings();

    std::string Game;
    std::string Secret;
    std::string Version;  ///< The application's, unless the file says otherwise.
    DefaultBastionSettingsPlatform::Kind Platform = DefaultBastionSettingsPlatform::Current;
    std::string ForcedGamedataReference;     ///< Game data to use in place of the manifest's.
    std::string PersistantPath = "bastion";  ///< Inside the data folder.
    std::string BuiltinPath = "bastion";     ///< Inside the packaged files.
    std::string HostnameManifests = "manifests.corvane.invalid";
    std::string HostnameGamedata = "gamedata.corvane.invalid";
    std::string HostnameGamedataReferences = "references.corvane.invalid";

    /// Takes what is not blank or `Default`.
    void MergeSettings(const DefaultBastionSettings& other) override;
    ClientIdentifier MakeClientIdentifier() const;
    std::optional<GamedataIdentifier> MakeForcedGamedataIdentifier() const;
};

enum class GamedataOrigin { Static, Pinned, Override };

/// The client of the content service. New game data goes from latest (the manifest names it) to staged (it is in the
/// store) to pinned (the next load reads it). Call one operation at a time.
class DefaultBastionService : public Tracked {
public:
    using ObjectNames = DefaultGamedataManager::ObjectNames;

    struct ManifestUpdate {
        std::shared_ptr<ClientManifest> Manifest;
        bool Changed;  ///< The game data to use is not the current one.
    };

    struct CurrentGamedata {
        std::string Key;
        ClientExperiment Experiment;
        GamedataOrigin Origin;
    };

    DefaultBastionService(const DefaultBastionSettings& settings, const Log& logger,
                          std::shared_ptr<IHttpRequester> requester);

    /// Without the network.
    Task<std::shared_ptr<ClientManifest>> LoadManifest(CancellationToken token = {});
    Task<ManifestUpdate> UpdateManifest(CancellationToken token = {});

    /// An override, else what is pinned for this version, else the built-in set.
    CurrentGamedata ReadCurrentGamedataKey();
    /// Nothing when there is no game data at all.
    std::optional<GamedataIdentifier> ReadCurrentGamedataIdentifier();
    Task<GamedataObjects> LoadGamedata(ObjectNames names = {}, CancellationToken token = {});
    /// Of the last load.
    const std::optional<GamedataIdentifier>& GamedataLoaded() const { return _gamedataLoaded; }
    const ClientExperiment& ExperimentLoaded() const { return _experimentLoaded; }

    Task<GamedataSet> StageGamedataUpdate(CancellationToken token = {});
    Task<> ApplyGamedataUpdate(CancellationToken token = {});

    /// Picks the manifest at once, and the game data with the next update.
    Task<> SetExperiment(ClientExperiment experiment, CancellationToken token = {});
    Task<> ClearExperiment(CancellationToken token = {});
    Task<> ClearOverride(CancellationToken token = {});
    Task<> ClearPinned(CancellationToken token = {});

private:
    Log _logger;
    ClientIdentifier _identifier;
    FileStorageFactory _storage;
    std::shared_ptr<HttpDownloader> _downloader;
    std::shared_ptr<ReferenceGamedataResolver> _gamedataResolver;
    DefaultClientManifestManager _manifestManager;
    DefaultGamedataManager _gamedataManager;
    DefaultStateManager _stateManager;

    ClientExperiment _experimentTarget;
    ClientExperiment _experimentStaged;
    ClientExperiment _experimentLoaded;
    std::optional<GamedataIdentifier> _gamedataForced;
    std::optional<GamedataIdentifier> _gamedataLatest;
    std::optional<GamedataIdentifier> _gamedataStaged;
    std::optional<GamedataIdentifier> _gamedataLoaded;
};

struct DefaultBastionBuilder {
    static std::unique_ptr<DefaultBastionService> FromLoadSettings(const Log& logger,
                                                                   std::shared_ptr<IHttpRequester> requester);
    /// Throws `std::invalid_argument` for null.
    static std::unique_ptr<DefaultBastionService> FromSettings(const std::shared_ptr<DefaultBastionSettings>& settings,
                                                               const Log& logger,
                                                               std::shared_ptr<IHttpRequester> requester);
};

}  // namespace Quarn::Corvane
