/*
 * Brings the manifest and the game data from the content service into the game, falling back step
 * by step to what was installed. The manifest comes first and settles the server address and
 * whether new game data must be downloaded. The background load then updates, reads and
 * deserializes the data, and keeps the finished root until it is fetched once and applied. A
 * failure of that load is stored and rethrown to those who wait for it. The tasks that talk to the
 * service share one cancellation source, which the destructor cancels.
 */
#include "content/bastion_helper.h"

#include "analytics/crashlytics.h"
#include "content/client/bastion_service.h"
#include "content/data/game_data.h"
#include "content/debug_settings.h"
#include "engine/core/services.h"
#include "online/http/http_requester.h"
#include "online/services/app_services.h"
#include "platform/http_message.h"
#include "platform/platform.h"
#include "serialization/json/json_api.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* GameServerService = "corvane-prod";

JsonDictPtr ParseRawData(const GamedataObjects& objects) {
    const JsonDictPtr document = JsonDict::EmptyDict();
    for (const GamedataObject& object : objects)
        document->Set(object.Identifier.Name, JsonApi::DeserializeDom(object.Text));
    return document;
}

/// The bearer token goes to the game server, so an address that came in a download must not send it in the clear.
bool IsSecure(const std::string& url) {
    const std::optional<Url> parsed = Url::TryParse(url);
    return parsed && parsed->scheme == "https";
}

/// The readers of all other sections take them for granted.
bool IsOptionalSection(std::string_view name) { return name == "ageGroups" || name == "userIngameCommunication"; }

// The sections are checked before the mapping, so the error names the one that is absent or is no
// dictionary. The names come from the reflected fields of `CorvaneGameData`, so a new field there
// is required at once unless `IsOptionalSection` lists it.
std::shared_ptr<CorvaneGameData> DeserializeParsedData(const JsonDictPtr& document) {
    for (const JsonFieldInfo& section :
         JsonClassInfo::GetJsonTypeReflection(CorvaneGameData::StaticType()).CachedSerializedFields()) {
        const std::string& name = section.SerializedName;
        if (!(*document)[name].AsDict() && !IsOptionalSection(name))
            throw ValidationException("The game data has no readable section " + name);
    }
    return JsonApi::ReflectionDeserializeDom<CorvaneGameData>(document);
}

}  // namespace

BastionHelperAsync::BastionHelperAsync() = default;

BastionHelperAsync::~BastionHelperAsync() { _refreshCancellationToken.Cancel(); }

BastionHelperAsync& BastionHelperAsync::Instance() { return Service<BastionHelperAsync>(); }

void BastionHelperAsync::Initialize(const HttpClient& httpClient) {
    _logger = Log(LogChannels::Engine("bastion", LogLevel::Error | LogLevel::Warning));
    const auto requester = std::make_shared<HttpRequester>(_logger, httpClient);
    // The secret is masked in its escaped form, and before the service gets the requester, so that
    // no request goes out unmasked.
    requester->MaskSecret(URL::EscapePath(Settings::Fetch<DefaultBastionSettings>()->Secret));
    _service = DefaultBastionBuilder::FromLoadSettings(_logger, requester);
}

DefaultBastionService& BastionHelperAsync::Client() const {
    if (!_service) throw BastionException("The content client has not been initialized.");
    return *_service;
}

Task<> BastionHelperAsync::SetupClientManifest(std::string experiment, std::string variant) {
    // The manifest must be stored before the lines below, because `ManifestServiceUrl` and
    // `MetaServiceUrl` read it from the member.
    _manifest = co_await UpdateOrLoadManifest({experiment, variant});
    if (const std::string* url = ManifestServiceUrl(); url && !IsSecure(*url)) {
        _logger.Error("The manifest's game server address is not https, and the game stays offline: " + *url);
    }
    AppServices::Instance().SetupEndpoint(MetaServiceUrl());
    FirebaseCrashlyticsWrapper::SetGameDataVersion(_manifest->Gamedata);
}

// With local game data chosen in the debug settings the network is left out, and
// `_dataUpdatedNeeded` keeps its value, false at the start. After a failed update, control simply
// falls out of the first block to the stored manifest, since a handler may not contain `co_await`.
Task<std::shared_ptr<ClientManifest>> BastionHelperAsync::UpdateOrLoadManifest(ClientExperiment experiment) {
    const CancellationToken token = _refreshCancellationToken.Token();
    if (Settings::Fetch<DebugInGameSettings>()->GameDataType != GameDataType::Local) {
        try {
            co_await Client().SetExperiment(experiment, token);
            const auto update = co_await Client().UpdateManifest(token);
            _dataUpdatedNeeded = update.Changed;
            co_return update.Manifest;
        } catch (const std::exception&) {
            // Being offline is normal, and the downloader has logged whatever else went wrong.
        }
    }
    DefaultBastionService& client = Client();
    try {
        // The inner `co_await` must stay: returning the task itself would let its errors pass
        // these handlers by.
        co_return co_await client.LoadManifest(token);
    } catch (const OperationCanceled&) {
        // Passed on as it is; the handler below would turn a cancelled load into a report of a
        // damaged install.
        throw;
    } catch (const std::exception&) {
        throw DamagedInstallException("Not even the built-in client manifest can be read.", std::current_exception());
    }
}

// One given on the command line may be plain http, as a server on this machine is.
std::string BastionHelperAsync::MetaServiceUrl() const {
    if (const std::string& chosen = Platform::Current().Options().serverUrl; !chosen.empty()) return chosen;
    const std::string* url = ManifestServiceUrl();
    return url && IsSecure(*url) ? *url : "";
}

const std::string* BastionHelperAsync::ManifestServiceUrl() const {
    if (!_manifest || !Platform::Current().Options().serverUrl.empty()) return nullptr;
    // The debug settings can swap the service name for another key of the manifest's list.
    const std::string service = Settings::Fetch<DebugInGameSettings>()->GetMetaServerKeyOverride(GameServerService);
    return _manifest->Services.TryGet(service);
}

void BastionHelperAsync::StartBackgroundLoading() { _backgroundLoad = LoadBackground(); }

// Each way to the game data ends in the built-in set, so a failure here means that even that cannot be read.
Task<> BastionHelperAsync::LoadBackground() {
    try {
        if (_dataUpdatedNeeded) co_await UpdateGameData();
        GamedataObjects objects = co_await LoadGameData();
        try {
            _firstData = co_await DeserializeGameData(std::move(objects));
        } catch (const std::exception& error) {
            // `_firstData` is still null after this, and that is what starts the second attempt
            // with the built-in set.
            LogAndReport("[BastionHelperAsync::LoadBackground] - Default Exception", error);
        }
        if (!_firstData) _firstData = co_await DeserializeGameData(co_await LoadBuiltinGameData());
        _dataReady = true;
    } catch (const OperationCanceled&) {
        _loadFailure = std::current_exception();
    } catch (...) {
        _loadFailure = std::make_exception_ptr(
            DamagedInstallException("Not even the built-in game data can be read.", std::current_exception()));
    }
}

// The load has to be started before this is awaited. The stored failure is not cleared, so later
// callers get it too.
Task<> BastionHelperAsync::WhenDataReady() const {
    co_await _backgroundLoad;
    if (_loadFailure) std::rethrow_exception(_loadFailure);
}

// Errors are logged and not passed on, because the data that is current can still be loaded
// without the update. Staging has to succeed before applying, and a failed download thus leaves
// the pinned set as it was.
Task<> BastionHelperAsync::UpdateGameData() {
    try {
        co_await Client().StageGamedataUpdate(_refreshCancellationToken.Token());
        co_await Client().ApplyGamedataUpdate(_refreshCancellationToken.Token());
    } catch (const OperationCanceled& error) {
        _logger.Warning(error.what());
    } catch (const TimeoutException& error) {
        _logger.Warning(error.what());
    } catch (const std::exception& error) {
        LogAndReport("[BastionHelperAsync::LoadBackground] - Default Exception", error);
    }
}

Task<GamedataObjects> BastionHelperAsync::LoadGameData() {
    const CancellationToken token = _refreshCancellationToken.Token();
    // The handlers cannot await, so this flag carries their decision out. A timeout, being offline
    // or missing data may be due to the chosen experiment or override, so these are cleared for
    // one more try; other errors go straight to the built-in set.
    bool reset = true;
    try {
        co_return co_await Client().LoadGamedata({}, token);
    } catch (const TimeoutException& error) {
        _logger.Error(error.what());
    } catch (const OfflineException& error) {
        _logger.Error(error.what());
    } catch (const NotfoundException& error) {
        LogAndReport("[BastionHelperAsync::LoadGameData] - Not Found Exception", error);
    } catch (const std::exception& error) {
        LogAndReport("[BastionHelperAsync::LoadGameData] - Default Exception", error);
        reset = false;
    }
    if (reset) {
        try {
            co_await WhenAll({Client().ClearExperiment(token), Client().ClearOverride(token)});
            // The pinned set is still there, so this reads it if it fits the version, and the
            // built-in one otherwise.
            co_return co_await Client().LoadGamedata({}, token);
        } catch (const std::exception& error) {
            _logger.Error(error.what());
        }
    }
    co_return co_await LoadBuiltinGameData();
}

// Without an override and a pin, `ReadCurrentGamedataKey` has only the static key left. Both are
// cleared in the stored state, so later loads skip the unusable data too.
Task<GamedataObjects> BastionHelperAsync::LoadBuiltinGameData() {
    const CancellationToken token = _refreshCancellationToken.Token();
    try {
        co_await WhenAll({Client().ClearOverride(token), Client().ClearPinned(token)});
    } catch (const IOException& error) {
        _logger.Error(error.what());
    }
    co_return co_await Client().LoadGamedata({}, token);
}

// Outside a handler `std::current_exception` is null, and the report would lose its cause.
void BastionHelperAsync::LogAndReport(const char* context, const std::exception& error) const {
    _logger.Error(error.what());
    FirebaseCrashlyticsWrapper::LogException(CorvaneException(context, std::current_exception()));
}

Task<std::shared_ptr<CorvaneGameData>> BastionHelperAsync::FirstTimeDeserializeGameData() {
    if (!_firstData) throw BastionException("No game data is waiting to be used.");
    // The root is moved out below, so a second call ends here as well as one that comes before the
    // load is done.
    co_return std::exchange(_firstData, nullptr);
}

Task<std::shared_ptr<CorvaneGameData>> BastionHelperAsync::DeserializeGameData(GamedataObjects objects) {
    // Taken from the service's last load, so a set must be deserialized before another one is
    // loaded.
    _experiment = Client().ExperimentLoaded();
    // The worker gets the objects by move and does not capture `this`, so it does not touch the
    // helper's members.
    return RunOnWorker([objects = std::move(objects)] { return DeserializeParsedData(ParseRawData(objects)); });
}

void BastionHelperAsync::ApplyGameData(std::shared_ptr<CorvaneGameData> data) {
    // The hash is read from the service now and not from `data`, so the root must be the one from
    // the latest load.
    GameDataManager::Instance().SetDataObject(std::move(data), GetGameDataHash(), !MetaServiceUrl().empty());
}

std::string BastionHelperAsync::GetGameDataHash() const {
    return _service && _service->GamedataLoaded() ? _service->GamedataLoaded()->Key : "";
}

GamedataReferenceIdentifier BastionHelperAsync::GetGamedataReferenceIdentifier() const {
    return {GetGameDataHash(), Platform::AppVersion()};
}

}  // namespace Quarn::Corvane
