/*
 * Builds the preset environments and loads the pair that describes the running build. A load
 * parses both JSON files on a worker, links the client to the build when their ids agree, puts the
 * build into a shared service and raises an event. Requests are answered from that service, or
 * wait for the event while it is empty. The build keeps only the client's id in its file, so the
 * link has to be made again after each read.
 */
#include "app/environment/environments.h"

#include <fmt/ranges.h>

#include "engine/core/services.h"
#include "engine/reflection/describe.h"
#include "foundation/text/strings.h"
#include "serialization/json/json_attributes.h"
#include "serialization/json/wire_json.h"
#include "serialization/storage/asset_reader.h"

namespace Quarn::Corvane {
namespace {

// The factories below name their default by its position in these lists, so a reordering can
// change a default.
constexpr std::string_view Minifications[] = {"none", "proguard", "gradle"};
constexpr std::string_view Compressions[] = {"Default", "LZ4", "LZ4HC"};
constexpr std::string_view ScriptingImplementations[] = {"JustInTime", "AheadOfTime", "Interpreted"};
constexpr std::string_view AndroidSignings[] = {"development", "upload"};
constexpr const char* LatestTools = "LATEST";
constexpr const char* AppleTeam = "QUARNGAMES";
constexpr const char* AppleAccount = "builds@quarn.example";

// Lives in a service and not in a handler, which lets the static functions of `EnvironmentHandler`
// reach it and the result outlast the handler that loaded it.
struct LoadedEnvironment {
    std::shared_ptr<BuildEnvironment> cached;
    Event<BuildEnvironment*> onLoaded;
};

template <class Environment>
std::shared_ptr<Environment> MakePreset(std::string id, int priority, std::string define) {
    // Sets what build and client presets have in common. Other fields keep the initial values from
    // their declarations.
    auto environment = std::make_shared<Environment>();
    environment->Id = std::move(id);
    environment->Priority = priority;
    environment->EnvironmentScriptingDefine = std::move(define);
    environment->BuiltInEnvironment = true;
    return environment;
}

std::shared_ptr<ClientEnvironment> Minified(std::shared_ptr<ClientEnvironment> environment) {
    // Changes the given object and returns the same pointer, so that it can wrap `MakePreset`.
    environment->AndroidMinification.SetId("proguard");
    return environment;
}

std::shared_ptr<BuildEnvironment> Signed(std::shared_ptr<BuildEnvironment> build, BuildEnvironment::Client client,
                                         std::string_view androidSigning, IOSSigning iosSigning) {
    // Goes through the setter so that the client's id is stored along with the client.
    build->SetClientEnvironment(std::move(client));
    build->androidSigning.SetId(androidSigning);
    build->iosSigning = std::move(iosSigning);
    build->xcodeVersion = LatestTools;
    return build;
}

// The reader is taken by value: the coroutine holds its own share, and the load can finish after
// the handler is destroyed.
Task<> LoadAndAnnounce(std::shared_ptr<const IAssetReader> reader) {
    const auto build = co_await RunOnWorker([reader] {
        auto environment =
            WireJson::Deserialize<BuildEnvironment>(reader->ReadString("environments/environment_build"));
        auto client = WireJson::Deserialize<ClientEnvironment>(reader->ReadString("environments/environment_client"));
        // Only a missing build is an error. A null client passes, and the build is then left
        // without one.
        if (!environment) throw std::runtime_error("The build environment is empty.");
        environment->TryMatchClientEnvironmentId(client);
        return environment;
    });
    // The cache is filled before the event is raised, so a listener that asks for the cached build
    // already finds it.
    Service<LoadedEnvironment>().cached = build;
    EnvironmentHandler::OnBuildEnvironmentLoaded().Raise(build.get());
}

}  // namespace

// Only the id is described, and reading it doesn't go through `SetId`. That is how an id outside
// the list can get in, for which `Index` returns -1.
QUARN_DESCRIBE_VALUE(BuildOption) { QUARN_FIELD(id); }

BuildOption::BuildOption(std::span<const std::string_view> values, int defaultIndex, std::string_view text)
    : _values(values), _defaultIndex(defaultIndex) {
    // `SetId` reads the list and the default index, so both have to be set by then.
    SetId(text);
}

BuildOption BuildOption::AndroidMinificationType(std::string_view id) { return {Minifications, 0, id}; }
BuildOption BuildOption::CompressionType(std::string_view id) { return {Compressions, 0, id}; }
// The default index 1 makes "AheadOfTime" the default; the other options default to their first
// entry.
BuildOption BuildOption::ScriptingImplementationType(std::string_view id) { return {ScriptingImplementations, 1, id}; }
BuildOption BuildOption::AndroidSigning(std::string_view id) { return {AndroidSignings, 0, id}; }

int BuildOption::Index() const {
    // Compares exactly, while `SetId` ignores case: for compression "LZ4" gives 1, but an id read
    // from a file as "lz4" gives -1.
    const auto found = std::ranges::find(_values, id);
    return found == _values.end() ? -1 : static_cast<int>(found - _values.begin());
}

void BuildOption::SetIndex(int index) {
    // The cast turns a negative index into a huge one, so a single comparison covers both ends.
    // With three values, -1 and 3 both give the default. The default index itself is not checked
    // and must be within the list.
    id = _values[static_cast<size_t>(index) < _values.size() ? index : _defaultIndex];
}

void BuildOption::SetId(std::string_view text) {
    const auto matches = [text](std::string_view value) { return IsEqualsIgnoreCasing(value, text); };
    // Without a match the search stops at the end, which gives the list's size as index, and
    // `SetIndex` turns that into the default. For compression "lz4hc" gives 2 and is stored as
    // "LZ4HC", while "zip" gives 3 and is stored as "Default".
    SetIndex(static_cast<int>(std::ranges::find_if(_values, matches) - _values.begin()));
}

QUARN_DESCRIBE_VALUE(IOSSigning) {
    QUARN_FIELD(id);
    QUARN_FIELD(profile);
    QUARN_FIELD(teamId);
    QUARN_FIELD(account);
    QUARN_FIELD(exportMethod);
}

// The values follow the order of the fields: id, profile, team, account, export method. The last
// has its own spelling, such as "ad-hoc" for the id "adhoc".
IOSSigning IOSSigning::Enterprise() { return {"enterprise", "enterprise", AppleTeam, AppleAccount, "enterprise"}; }
IOSSigning IOSSigning::AdHoc() { return {"adhoc", "adhoc", AppleTeam, AppleAccount, "ad-hoc"}; }
IOSSigning IOSSigning::Store() { return {"store", "store", AppleTeam, AppleAccount, "app-store"}; }

QUARN_DESCRIBE(BaseEnvironment) {
    QUARN_FIELD(Id, SerializedAs("id"));
    QUARN_FIELD(Priority, SerializedAs("priority"));
    QUARN_FIELD(BuiltInEnvironment, SerializedAs("builtInEnvironment"));
    QUARN_FIELD(EnvironmentScriptingDefine, SerializedAs("environmentScriptingDefine"));
}

std::string BaseEnvironment::ToString() const {
    return fmt::format("Id: {}\nPriority: {}\nScripting Define: {}\n", Id, Priority, EnvironmentScriptingDefine);
}

QUARN_DESCRIBE(ClientEnvironment) {
    QUARN_FIELD(IOSArchitecture, SerializedAs("iOSArchitecture"));
    QUARN_FIELD(ScriptingImplementation, SerializedAs("scriptingImplementation"));
    QUARN_FIELD(ShowDebugMenu, SerializedAs("showDebugMenu"));
    QUARN_FIELD(ShowDebugLabels, SerializedAs("showDebugLabels"));
    QUARN_FIELD(ScriptDebugging, SerializedAs("scriptDebugging"));
    QUARN_FIELD(WaitForManagedDebugger, SerializedAs("waitForManagedDebugger"));
    QUARN_FIELD(DevelopmentModeEnabled, SerializedAs("developmentModeEnabled"));
    QUARN_FIELD(Compression, SerializedAs("compression"));
    QUARN_FIELD(AdditionalScriptingDefines, SerializedAs("additionalScriptingDefines"));
    QUARN_FIELD(AndroidMinification, SerializedAs("androidMinification"));
}

std::shared_ptr<ClientEnvironment> ClientEnvironment::CreateDevelopmentEnvironment() {
    // Keeps the default minification "none", unlike the two presets below.
    return MakePreset<ClientEnvironment>("development", 10, "CLIENT_DEVELOPMENT");
}

std::shared_ptr<ClientEnvironment> ClientEnvironment::CreatePreReleaseEnvironment() {
    return Minified(MakePreset<ClientEnvironment>("prerelease", 20, "CLIENT_PRERELEASE"));
}

std::shared_ptr<ClientEnvironment> ClientEnvironment::CreateReleaseEnvironment() {
    return Minified(MakePreset<ClientEnvironment>("release", 30, "CLIENT_RELEASE"));
}

std::vector<std::string> ClientEnvironment::AllScriptingDefines() const {
    std::vector<std::string> defines = AdditionalScriptingDefines;
    // Works on a copy, so `AdditionalScriptingDefines` stays as it is. The environment's own
    // define goes in front.
    defines.insert(defines.begin(), EnvironmentScriptingDefine);
    return defines;
}

std::string ClientEnvironment::ToString() const {
    std::string text = Base::ToString();
    text += fmt::format("iOS Architecture: {}\n", IOSArchitecture);
    text += fmt::format("Scripting Implementation: {}\n", ScriptingImplementation.ToString());
    text += fmt::format("Show Debug Menu: {}\nShow Debug Labels: {}\n", ShowDebugMenu, ShowDebugLabels);
    text += fmt::format("Development Mode: {}\nScript Debugging: {}\n", DevelopmentModeEnabled, ScriptDebugging);
    // Waiting for a debugger is listed only when script debugging is on.
    if (ScriptDebugging) text += fmt::format("Wait For Managed Debugger: {}\n", WaitForManagedDebugger);
    text += fmt::format("Compression: {}\n", Compression.ToString());
    text += fmt::format("Android Minification: {}\nAdditional Scripting Defines:\n", AndroidMinification.ToString());
    for (const std::string& define : AdditionalScriptingDefines) text += fmt::format("\t{}\n", define);
    return text;
}

QUARN_DESCRIBE(BuildEnvironment) {
    // The linked client itself is not described, only its id. `TryMatchClientEnvironmentId`
    // restores the link after a read.
    QUARN_FIELD(ClientEnvironmentId, SerializedAs("clientEnvironment"));
    QUARN_FIELD(androidSigning);
    QUARN_FIELD(iosSigning);
    QUARN_FIELD(xcodeVersion);
    QUARN_FIELD(amazonApplicationIdentifier);
    QUARN_FIELD(androidApplicationIdentifier);
    QUARN_FIELD(iosApplicationIdentifier);
    QUARN_FIELD(tvosApplicationIdentifier);
    QUARN_FIELD(macosApplicationIdentifier);
    QUARN_FIELD(iosProvisioningProfileName);
    QUARN_FIELD(tvosProvisioningProfileName);
    QUARN_FIELD(macosProvisioningProfileName);
    QUARN_FIELD(productName);
}

std::shared_ptr<BuildEnvironment> BuildEnvironment::CreateEnterpriseEnvironment(Client client) {
    return Signed(MakePreset<BuildEnvironment>("enterprise", 10, "BUILD_ENTERPRISE"), std::move(client), "development",
                  IOSSigning::Enterprise());
}

std::shared_ptr<BuildEnvironment> BuildEnvironment::CreateAdHocEnvironment(Client client) {
    return Signed(MakePreset<BuildEnvironment>("adhoc", 20, "BUILD_ADHOC"), std::move(client), "development",
                  IOSSigning::AdHoc());
}

std::shared_ptr<BuildEnvironment> BuildEnvironment::CreateStoreEnvironment(Client client) {
    return Signed(MakePreset<BuildEnvironment>("store", 30, "BUILD_STORE"), std::move(client), "upload",
                  IOSSigning::Store());
}

void BuildEnvironment::SetClientEnvironment(Client client) {
    _client = std::move(client);
    // Keeps the id in step with the client. Setting a null client clears the id too.
    ClientEnvironmentId = _client ? _client->Id : "";
}

void BuildEnvironment::TryMatchClientEnvironmentId(const Client& client) {
    // On a mismatch nothing changes, so a build just read from its file keeps a null client, and
    // client requests pass that null on.
    if (client && client->Id == ClientEnvironmentId) _client = client;
}

const std::string& BuildEnvironment::XCodeVersion() {
    // Stores the fallback on first use, which is why this method isn't const. `ToString` shows the
    // same fallback without storing it.
    if (xcodeVersion.empty()) xcodeVersion = LatestTools;
    return xcodeVersion;
}

std::vector<std::string> BuildEnvironment::AllScriptingDefines() const {
    std::vector<std::string> defines = _client ? _client->AllScriptingDefines() : std::vector<std::string>();
    // The order is the build's define, the client's define, then the client's additional ones. A
    // store build with the release client and no additional defines gives
    // "BUILD_STORE,CLIENT_RELEASE" as its define string. Without a client only the build's define
    // remains.
    defines.insert(defines.begin(), EnvironmentScriptingDefine);
    return defines;
}

std::string BuildEnvironment::ScriptingDefineString() const {
    return fmt::to_string(fmt::join(AllScriptingDefines(), ","));
}

std::string BuildEnvironment::ToString() const {
    std::string text = Base::ToString();
    text += fmt::format("Product Name: {}\nClient Environment Id: {}\n", productName, ClientEnvironmentId);
    text += fmt::format("Android Distribution: {}\niOS Distribution: {}\n", androidSigning.ToString(), iosSigning.id);
    text += fmt::format("XCode Version: {}\n", xcodeVersion.empty() ? LatestTools : xcodeVersion);
    text += fmt::format("Android Identifier: {}\nAmazon Identifier: {}\n", androidApplicationIdentifier,
                        amazonApplicationIdentifier);
    text += fmt::format("iOS Identifier: {}\niOS Profile: {}\n", iosApplicationIdentifier, iosProvisioningProfileName);
    text +=
        fmt::format("tvOS Identifier: {}\ntvOS Profile: {}\n", tvosApplicationIdentifier, tvosProvisioningProfileName);
    text += fmt::format("macOS Identifier: {}\nmacOS Profile: {}\n", macosApplicationIdentifier,
                        macosProvisioningProfileName);
    return text;
}

void EnvironmentHandler::LoadEnvironments() {
    // Refuses both when a build is cached and while this handler's own load is running. After an
    // unload, a new load can start once the earlier one has ended.
    if (IsEnvironmentsLoaded() || !_loading.IsCompleted()) {
        _logger.Warning("Trying to load environments again when it's already loaded");
        return;
    }
    _loading = LoadAndAnnounce(_reader);
}

const std::shared_ptr<BuildEnvironment>& EnvironmentHandler::CachedBuildEnvironment() {
    return Service<LoadedEnvironment>().cached;
}

// Drops only the service's share. Callbacks receive raw pointers, so code that needs the build
// beyond an unload should hold the shared pointer.
void EnvironmentHandler::UnloadBuildEnvironment() { Service<LoadedEnvironment>().cached.reset(); }

Event<BuildEnvironment*>& EnvironmentHandler::OnBuildEnvironmentLoaded() {
    return Service<LoadedEnvironment>().onLoaded;
}

void EnvironmentHandler::RequestBuildEnvironment(const Tracked* owner,
                                                 std::function<void(BuildEnvironment*)> callback) {
    // The callback may run before this function returns, so the caller's state has to be ready for
    // it. A request made before the load has started waits as well.
    if (IsEnvironmentsLoaded()) {
        callback(CachedBuildEnvironment().get());
    } else {
        OnBuildEnvironmentLoaded().AddListener(owner, std::move(callback));
    }
}

void EnvironmentHandler::RequestClientEnvironment(const Tracked* owner,
                                                  std::function<void(ClientEnvironment*)> callback) {
    // `build` is never null here, since an empty one is neither cached nor announced. Its client
    // can be null, and the callback has to handle that.
    RequestBuildEnvironment(owner, [callback](BuildEnvironment* build) { callback(build->ClientEnvironment().get()); });
}

}  // namespace Quarn::Corvane
