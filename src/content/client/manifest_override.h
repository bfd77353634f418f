#pragma once

#include "content/client/records.h"

namespace Quarn::Corvane {

/// Values to use in place of a client manifest's, while they are being edited.
struct MutableClientManifestOverride {
    QUARN_VALUE(MutableClientManifestOverride)

    /// Only when all are filled in.
    bool IsEnabled() const;
    bool IsEqual(const MutableClientManifestOverride& other) const { return *this == other; }
    bool operator==(const MutableClientManifestOverride&) const = default;

    std::string Game;
    std::string Secret;
    std::string Version;
    std::string Platform;
    std::string Lifecycle;
    std::string GameData;
    std::string AssetBundle;
};

class ClientManifestOverride {
public:
    using Texts = OrderedMap<std::string, std::string>;

    ClientManifestOverride() = default;
    explicit ClientManifestOverride(MutableClientManifestOverride values) : _values(std::move(values)) {}

    const MutableClientManifestOverride& Values() const { return _values; }
    /// When any value is set.
    bool IsEnabled() const { return _values != MutableClientManifestOverride(); }

    /// Each gives the served value where the override is empty or makes no sense.
    static std::string Apply(const std::string& override, const std::string& value) {
        return override.empty() ? value : override;
    }
    static ManifestLifecycle Apply(std::string_view override, ManifestLifecycle lifecycle);
    static Texts Apply(const Texts& override, Texts values);

private:
    MutableClientManifestOverride _values;
};

/// Keeps and saves an override for tools. The game itself uses each manifest as it is served.
class ClientManifestOverrideHandler {
public:
    static constexpr const char* StorageFolder = "bastion";
    static constexpr const char* StorageFilename = "manifestoverride";
    /// The name under which the platform's credential store keeps the override's secret.
    static constexpr const char* SecretCredential = "bastion.manifestoverride.secret";

    const std::optional<Corvane::ClientManifestOverride>& ClientManifestOverride() const { return _override; }
    /// A failure to write is logged; the override is current all the same. The secret is not written to the file.
    void SaveOverride(const MutableClientManifestOverride& values);

private:
    std::optional<Corvane::ClientManifestOverride> _override;
};

}  // namespace Quarn::Corvane
