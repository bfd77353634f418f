/*
 * Decides which manifest and game data the game uses, and keeps that decision across runs in three
 * stored records: the experiment, an override and a pin. An update first pulls the manifest for
 * the target variant, then stages its game data and finally applies it by writing the pin. Loading
 * reads these records afresh each time, so a changed pin or override takes effect with the next
 * load. The builder at the end checks its inputs and makes the service.
 */
#include "content/client/bastion_service.h"

#include "engine/text/parsing.h"
#include "platform/platform.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* ExperimentKey = "experiment";
constexpr const char* OverrideKey = "override";
constexpr const char* PinnedKey = "pinned";

AssetReader BuiltinFolder(const DefaultBastionSettings& settings, std::string_view folder) {
    return AssetReader::MakeScoped(settings.BuiltinPath).ScopeTo(folder);
}

}  // namespace

// `Default` has no spelling of its own and comes out as "standalone".
std::string DefaultBastionSettingsPlatform::ToString(Kind kind) {
    if (kind == Kind::Android) return "android";
    return kind == Kind::IOS ? "ios" : "standalone";
}

QUARN_DESCRIBE(DefaultBastionSettings) {
    type.Attribute(SettingsAttribute("quarn.bastion.default"));
    QUARN_FIELD(Game);
    QUARN_FIELD(Secret);
    QUARN_FIELD(Version);
    QUARN_FIELD(Platform);
    QUARN_FIELD(ForcedGamedataReference);
    QUARN_FIELD(PersistantPath);
    QUARN_FIELD(BuiltinPath);
    QUARN_FIELD(HostnameManifests);
    QUARN_FIELD(HostnameGamedata);
    QUARN_FIELD(HostnameGamedataReferences);
}

// The field `Platform` hides the class of that name in here, hence the qualified name.
DefaultBastionSettings::DefaultBastionSettings() : Version(Quarn::Platform::AppVersion()) {}

// A text field missing from this list would be ignored in a merge. Since blank values are skipped,
// a merge can replace a text but cannot empty it.
void DefaultBastionSettings::MergeSettings(const DefaultBastionSettings& other) {
    for (const auto text :
         {&Self::Game, &Self::Secret, &Self::Version, &Self::ForcedGamedataReference, &Self::PersistantPath,
          &Self::BuiltinPath, &Self::HostnameManifests, &Self::HostnameGamedata, &Self::HostnameGamedataReferences}) {
        if (!IsBlank(other.*text)) this->*text = other.*text;
    }
    if (other.Platform != DefaultBastionSettingsPlatform::Kind::Default) Platform = other.Platform;
}

ClientIdentifier DefaultBastionSettings::MakeClientIdentifier() const {
    return {Game, Version, DefaultBastionSettingsPlatform::ToString(Platform), Secret};
}

std::optional<GamedataIdentifier> DefaultBastionSettings::MakeForcedGamedataIdentifier() const {
    if (IsBlank(ForcedGamedataReference)) return std::nullopt;
    return GamedataIdentifier{Game, ForcedGamedataReference};
}

// Members are initialized in the order of their declaration, and some depend on earlier ones: the
// managers use the storage and the downloader, `_experimentTarget` is read through
// `_stateManager`, and `_gamedataLatest` copies `_gamedataForced`. Keep that order in the header.
// The stored experiment of an earlier run is thereby the target from the start.
DefaultBastionService::DefaultBastionService(const DefaultBastionSettings& settings, const Log& logger,
                                             std::shared_ptr<IHttpRequester> requester)
    : _logger(logger),
      _identifier(settings.MakeClientIdentifier()),
      _storage(logger, Paths::Join({Platform::Current().DataFolder(), settings.PersistantPath})),
      _downloader(std::make_shared<HttpDownloader>(logger, std::move(requester))),
      _gamedataResolver(
          std::make_shared<ReferenceGamedataResolver>(logger, _downloader, settings.HostnameGamedataReferences)),
      _manifestManager(StoredClientManifestReader(_storage.Create({"client", "manifest"})),
                       BuiltinClientsManifestReader(BuiltinFolder(settings, "client")),
                       RemoteClientManifestReader(_downloader, settings.HostnameManifests)),
      _gamedataManager(
          logger, _gamedataResolver,
          StoredGamedataReadWriter(_storage.Create({"gamedata", "manifest"}), _storage.Create({"gamedata", "objects"})),
          BuiltinGamedataReader(logger, BuiltinFolder(settings, "gamedata")),
          RemoteGamedataReader(_downloader, settings.HostnameGamedata)),
      _stateManager(logger, _storage.Create({"configuration"})),
      _experimentTarget(_stateManager.Read<ClientExperiment>(ExperimentKey).value_or(ClientExperiment::Default())),
      _gamedataForced(settings.MakeForcedGamedataIdentifier()),
      _gamedataLatest(_gamedataForced) {}

Task<std::shared_ptr<ClientManifest>> DefaultBastionService::LoadManifest(CancellationToken token) {
    const auto manifest = co_await _manifestManager.Load(_identifier.WithVariant(_experimentTarget.Variant), token);
    // Only fills a gap, so a forced reference or the result of an earlier update is not
    // overwritten by an older stored manifest.
    if (!_gamedataLatest && !IsBlank(manifest->Gamedata)) _gamedataLatest = {_identifier.Game, manifest->Gamedata};
    co_return manifest;
}

Task<DefaultBastionService::ManifestUpdate> DefaultBastionService::UpdateManifest(CancellationToken token) {
    const auto manifest = co_await _manifestManager.Pull(_identifier.WithVariant(_experimentTarget.Variant), token);
    std::optional<GamedataIdentifier> wanted;
    if (_gamedataForced) {
        // A reference has to be resolved before it can be compared with the key of the current
        // data. `_gamedataLatest` keeps the reference itself.
        wanted = co_await _gamedataResolver->Resolve(*_gamedataForced, token);
    } else if (!manifest->Gamedata.empty()) {
        wanted = {_identifier.Game, manifest->Gamedata};
    }
    _gamedataLatest = _gamedataForced ? _gamedataForced : wanted;
    // With "a" pinned and "b" in the manifest this is true; with "b" in both it is false. If no
    // current data can be found, any wanted set counts as a change.
    co_return ManifestUpdate{manifest, ReadCurrentGamedataIdentifier() != wanted};
}

DefaultBastionService::CurrentGamedata DefaultBastionService::ReadCurrentGamedataKey() {
    const auto overriding = _stateManager.Read<GamedataReference>(OverrideKey);
    if (overriding && !overriding->Reference.empty()) return {overriding->Reference, {}, GamedataOrigin::Override};

    const auto pinned = _stateManager.Read<PinnedGamedata>(PinnedKey);
    // A pin counts only for the application version that wrote it. One written by 1.4 is passed
    // over in 1.5, so an upgraded game starts from the data it was installed with until a new pin
    // is written.
    if (pinned && pinned->Version == _identifier.Version && !pinned->Key.empty()) {
        // A pin that names no experiment stands for the default one.
        return {pinned->Key, pinned->Experiment.value_or(ClientExperiment::Default()), GamedataOrigin::Pinned};
    }
    return {_gamedataManager.ReadManifestKey(), {}, GamedataOrigin::Static};
}

std::optional<GamedataIdentifier> DefaultBastionService::ReadCurrentGamedataIdentifier() {
    try {
        return GamedataIdentifier{_identifier.Game, ReadCurrentGamedataKey().Key};
    } catch (const UnavailableException&) {
        return std::nullopt;
    }
}

Task<GamedataObjects> DefaultBastionService::LoadGamedata(ObjectNames names, CancellationToken token) {
    const CurrentGamedata current = ReadCurrentGamedataKey();
    const GamedataIdentifier id{_identifier.Game, current.Key};
    // An override is only a key in the stored state and has not gone through staging, so its data
    // is pulled before it is loaded.
    if (current.Origin == GamedataOrigin::Override) co_await _gamedataManager.Pull(id, token);
    LoadedGamedata loaded = co_await _gamedataManager.Load(id, names, token);
    // Set after the load has succeeded; when it throws, these still describe the set loaded
    // before.
    _gamedataLoaded = loaded.Set.Identifier;
    _experimentLoaded = current.Experiment;
    if (!_gamedataLatest) _gamedataLatest = _gamedataLoaded;
    // A member of a local variable is not moved on its own, so without `std::move` the objects
    // would be copied.
    co_return std::move(loaded.Objects);
}

// The staged members change only after the pull, so a failed download leaves an earlier staged set
// ready to apply.
Task<GamedataSet> DefaultBastionService::StageGamedataUpdate(CancellationToken token) {
    if (!_gamedataLatest) throw BastionException("No pending gamedata update");
    if (_gamedataLatest == _gamedataStaged) throw BastionException("Update is already staged");
    const GamedataSet set = co_await _gamedataManager.Pull(*_gamedataLatest, token);
    _gamedataStaged = set.Identifier;
    _experimentStaged = _experimentTarget;
    // The pin should name the variant that the data was really made for. If the target is "b" but
    // the set's manifest has another variant, the experiment is kept and its variant recorded as
    // the default.
    if (set.Manifest->Variant() != _experimentTarget.Variant)
        _experimentStaged.Variant = ClientIdentifier::DefaultVariant;
    co_return set;
}

Task<> DefaultBastionService::ApplyGamedataUpdate(CancellationToken token) {
    if (!_gamedataStaged) throw BastionException("No staged gamedata update");
    // A copy, because `_gamedataStaged` is reset below while the key is still needed for the pin
    // and the pruning.
    const GamedataIdentifier staged = *_gamedataStaged;
    // The pin is written before pruning. The other way round, a failed write could leave the old
    // pin pointing to data that has just been removed.
    co_await _stateManager.Write(PinnedKey, PinnedGamedata{_identifier.Version, staged.Key, _experimentStaged}, token);
    try {
        co_await _gamedataManager.Prune(staged, token);
    } catch (const std::exception& error) {
        // The new pin is already in force, so leftover data is no reason to fail the update.
        _logger.WarningFormat("failed pruning gamedata while apply update for: {0}", staged.ToString());
        _logger.Exception(error);
    }
    // Reached only when the pin is written; if the write throws, the set stays staged and applying
    // can be tried again.
    _gamedataStaged.reset();
}

// This is no coroutine: the target changes as soon as it is called, while the stored record is the
// returned task's work. Await it before relying on the record.
Task<> DefaultBastionService::SetExperiment(ClientExperiment experiment, CancellationToken token) {
    _experimentTarget = std::move(experiment);
    return _stateManager.Write(ExperimentKey, _experimentTarget, std::move(token));
}

// Leaves the pin alone, so game data already pinned for an experiment stays current.
Task<> DefaultBastionService::ClearExperiment(CancellationToken token) {
    _experimentTarget = ClientExperiment::Default();
    return _stateManager.Clear(ExperimentKey, std::move(token));
}

Task<> DefaultBastionService::ClearOverride(CancellationToken token) {
    return _stateManager.Clear(OverrideKey, std::move(token));
}

Task<> DefaultBastionService::ClearPinned(CancellationToken token) {
    return _stateManager.Clear(PinnedKey, std::move(token));
}

std::unique_ptr<DefaultBastionService> DefaultBastionBuilder::FromLoadSettings(
    const Log& logger, std::shared_ptr<IHttpRequester> requester) {
    return FromSettings(Settings::Fetch<DefaultBastionSettings>(), logger, std::move(requester));
}

std::unique_ptr<DefaultBastionService> DefaultBastionBuilder::FromSettings(
    const std::shared_ptr<DefaultBastionSettings>& settings, const Log& logger,
    std::shared_ptr<IHttpRequester> requester) {
    // Checked here because the settings are dereferenced below.
    if (!settings) throw std::invalid_argument("DefaultBastionSettings cannot be null");
    if (!requester) throw std::invalid_argument("IHttpRequester cannot be null");
    return std::make_unique<DefaultBastionService>(*settings, logger, std::move(requester));
}

}  // namespace Quarn::Corvane
