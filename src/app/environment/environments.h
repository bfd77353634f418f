#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/reflection/reflected.h"
#include "foundation/diagnostics/logging.h"

// How this build was made, as its pipeline wrote it to data/environments.

namespace Quarn::Corvane {

class IAssetReader;

/// One of a fixed list of ids. An unknown id or index gives the default.
class BuildOption {
    QUARN_VALUE(BuildOption)

    const std::string& ToString() const { return id; }
    /// -1 for an id from a file that is not in the list.
    int Index() const;
    void SetIndex(int index);
    /// Ignores letter case.
    void SetId(std::string_view text);
    bool operator==(const BuildOption& other) const { return id == other.id; }

    static BuildOption AndroidMinificationType(std::string_view id = {});
    static BuildOption CompressionType(std::string_view id = {});
    static BuildOption ScriptingImplementationType(std::string_view id = {});
    static BuildOption AndroidSigning(std::string_view id = {});

private:
    BuildOption(std::span<const std::string_view> values, int defaultIndex, std::string_view text);

    std::span<const std::string_view> _values;
    int _defaultIndex;
    std::string id;
};

struct IOSSigning {
    QUARN_VALUE(IOSSigning)

    static IOSSigning Enterprise();
    static IOSSigning AdHoc();
    static IOSSigning Store();
    bool operator==(const IOSSigning&) const = default;

    std::string id;
    std::string profile;
    std::string teamId;
    std::string account;
    std::string exportMethod;
};

struct BaseEnvironment : Record {
    QUARN_RECORD(BaseEnvironment, Record)

    /// A line per field, for build logs.
    virtual std::string ToString() const;

    std::string Id;
    int Priority = 0;
    bool BuiltInEnvironment = false;
    std::string EnvironmentScriptingDefine;
};

QUARN_ENUM(iOSArchitectureEnum, None, ARM64, Universal);

/// Development, pre-release or release, with its debug switches.
struct ClientEnvironment : BaseEnvironment {
    QUARN_RECORD(ClientEnvironment, BaseEnvironment)

    static std::shared_ptr<ClientEnvironment> CreateDevelopmentEnvironment();
    static std::shared_ptr<ClientEnvironment> CreatePreReleaseEnvironment();
    static std::shared_ptr<ClientEnvironment> CreateReleaseEnvironment();

    std::vector<std::string> AllScriptingDefines() const;
    std::string ToString() const override;

    iOSArchitectureEnum IOSArchitecture = iOSArchitectureEnum::Universal;
    BuildOption ScriptingImplementation = BuildOption::ScriptingImplementationType();
    bool ShowDebugMenu = false;
    bool ShowDebugLabels = false;
    bool ScriptDebugging = false;
    bool WaitForManagedDebugger = false;
    bool DevelopmentModeEnabled = false;
    BuildOption Compression = BuildOption::CompressionType();
    std::vector<std::string> AdditionalScriptingDefines;
    BuildOption AndroidMinification = BuildOption::AndroidMinificationType();
};

/// The distribution channel, signing and identifiers.
struct BuildEnvironment : BaseEnvironment {
    QUARN_RECORD(BuildEnvironment, BaseEnvironment)
    using Client = std::shared_ptr<Corvane::ClientEnvironment>;

    static std::shared_ptr<BuildEnvironment> CreateEnterpriseEnvironment(Client client);
    static std::shared_ptr<BuildEnvironment> CreateAdHocEnvironment(Client client);
    static std::shared_ptr<BuildEnvironment> CreateStoreEnvironment(Client client);

    /// Null until one with the id `ClientEnvironmentId` has been matched.
    const Client& ClientEnvironment() const { return _client; }
    void SetClientEnvironment(Client client);
    void TryMatchClientEnvironmentId(const Client& client);
    const std::string& XCodeVersion();
    std::vector<std::string> AllScriptingDefines() const;
    std::string ScriptingDefineString() const;
    std::string ToString() const override;

    std::string ClientEnvironmentId;
    BuildOption androidSigning = BuildOption::AndroidSigning();
    IOSSigning iosSigning;
    std::string xcodeVersion;
    std::string amazonApplicationIdentifier = "com.example.game";
    std::string androidApplicationIdentifier = "com.example.game";
    std::string iosApplicationIdentifier = "com.example.game";
    std::string tvosApplicationIdentifier = "com.example.game";
    std::string macosApplicationIdentifier = "com.example.game";
    std::string iosProvisioningProfileName = "Example";
    std::string tvosProvisioningProfileName = "Example";
    std::string macosProvisioningProfileName = "Example";
    std::string productName = "Example";

private:
    Client _client;
};

/// Reads both environment files once, on a worker, and hands them to whoever asks.
class EnvironmentHandler {
public:
    EnvironmentHandler(Log logger, std::shared_ptr<const IAssetReader> reader)
        : _logger(std::move(logger)), _reader(std::move(reader)) {}

    /// The load goes on when the handler is gone.
    void LoadEnvironments();

    static bool IsEnvironmentsLoaded() { return CachedBuildEnvironment() != nullptr; }
    static const std::shared_ptr<BuildEnvironment>& CachedBuildEnvironment();
    static void UnloadBuildEnvironment();
    static Event<BuildEnvironment*>& OnBuildEnvironmentLoaded();
    /// Calls back at once when loaded, else when the load ends, provided that the owner still lives.
    static void RequestBuildEnvironment(const Tracked* owner, std::function<void(BuildEnvironment*)> callback);
    /// The same; the callback gets null when the two files do not match.
    static void RequestClientEnvironment(const Tracked* owner, std::function<void(ClientEnvironment*)> callback);

private:
    Log _logger;
    std::shared_ptr<const IAssetReader> _reader;
    Task<> _loading;
};

}  // namespace Quarn::Corvane
