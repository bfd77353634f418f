#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"
#include "engine/reflection/reflected.h"

// What the content service serves, and the names by which the client asks for it. Game data is addressed by content:
// the key of a manifest or an object is the SHA-1 of its bytes, in lower-case hexadecimal.

namespace Quarn::Corvane {

/// One build of the client.
struct ClientIdentifier {
    static constexpr const char* DefaultVariant = "default";

    bool IsVariant() const { return Variant != DefaultVariant; }
    ClientIdentifier WithVariant(std::string variant) const;
    ClientIdentifier WithoutVariant() const { return WithVariant(DefaultVariant); }
    /// Leaves the secret out.
    std::string ToString() const;
    bool operator==(const ClientIdentifier&) const = default;

    std::string Game;
    std::string Version;
    std::string Platform;
    std::string Secret;
    std::string Variant = DefaultVariant;
};

/// The experiment that a player takes part in.
struct ClientExperiment {
    QUARN_VALUE(ClientExperiment)

    static ClientExperiment Default() { return {}; }
    std::string ToString() const { return Experiment + "/" + Variant; }
    bool operator==(const ClientExperiment&) const = default;

    std::string Experiment = "default";
    std::string Variant = "default";
};

QUARN_ENUM(ManifestLifecycle, unknown, planned, testing, development, qa, production, deprecated, canceled, retired);

/// The remote asset catalog that one build must use.
struct BundlesVersion {
    QUARN_VALUE(BundlesVersion)

    std::string BuildIdentifier;
    std::string ContentTag;
};

/// What the service says about one build of the client.
struct ClientManifest : Record {
    QUARN_RECORD(ClientManifest, Record)

    std::string Game;
    std::string Secret;
    std::string Version;
    std::string Platform;
    ManifestLifecycle Lifecycle = ManifestLifecycle::unknown;
    std::string Gamedata;  ///< The key of the game data to use, or a reference to it.
    std::vector<BundlesVersion> Bundles;
    OrderedMap<std::string, std::string> Services;  ///< Base addresses by name.
    OrderedMap<std::string, std::string> Metadata;

    bool IsValid() const;
    /// Empty for a build that is not listed.
    std::string GetBundlesContentTag(std::string_view buildId) const;
};

namespace ManifestExtensions {

/// The fallback serves without a manifest, without the key, and for a number that does not parse, which is logged.
std::string GetMetadata(const std::shared_ptr<ClientManifest>& manifest, std::string_view key,
                        std::string_view fallback);
int GetMetadata(const std::shared_ptr<ClientManifest>& manifest, std::string_view key, int fallback);
double GetMetadata(const std::shared_ptr<ClientManifest>& manifest, std::string_view key, double fallback);

}  // namespace ManifestExtensions

/// One version of the game data.
struct GamedataIdentifier {
    std::string ToString() const { return Game + "/" + Key; }
    bool operator==(const GamedataIdentifier&) const = default;

    std::string Game;
    std::string Key;  ///< Its manifest's, or a reference that is still to be resolved.
};

struct GamedataObjectIdentifier {
    std::string ToString() const { return File + "@" + Hash; }
    bool operator==(const GamedataObjectIdentifier&) const = default;

    std::string Game;
    std::string Set;  ///< The key of the manifest that lists it.
    std::string Name;
    std::string File;
    std::string Hash;
};

struct GamedataManifestObject {
    QUARN_VALUE(GamedataManifestObject)

    std::string Filename;
    std::string Key;
};

struct GamedataManifest : Record {
    QUARN_RECORD(GamedataManifest, Record)

    std::string Game;
    std::string Version;
    std::string BuiltForVariant;
    std::string BuiltForExperiment;
    OrderedMap<std::string, GamedataManifestObject> Objects;

    const std::string& Variant() const { return BuiltForVariant.empty() ? BuiltForExperiment : BuiltForVariant; }
    bool IsValid() const { return !Game.empty() && !Version.empty(); }
};

struct GamedataSet {
    /// In the manifest's order.
    std::vector<GamedataObjectIdentifier> Objects() const;

    GamedataIdentifier Identifier;
    std::shared_ptr<GamedataManifest> Manifest;
};

struct GamedataObject {
    GamedataObjectIdentifier Identifier;
    std::string Text;
};

using GamedataObjects = std::vector<GamedataObject>;

/// Where a name such as "master/1.0.0" points now.
struct GamedataReference {
    QUARN_VALUE(GamedataReference)

    std::string ToString() const;
    bool operator==(const GamedataReference&) const = default;

    std::string Reference;
    std::string Version;
    std::string Branch;
    DateTime LastModified;
};

struct GamedataReferenceIndex {
    QUARN_VALUE(GamedataReferenceIndex)

    std::vector<GamedataReference> References;
};

/// The game data that the last update applied. It counts only for the client version that it names.
struct PinnedGamedata {
    QUARN_VALUE(PinnedGamedata)

    std::string Version;
    std::string Key;
    std::optional<ClientExperiment> Experiment;
};

/// Game data by branch and version.
class GamedataReferenceIdentifier {
public:
    static constexpr const char* DefaultBranch = "master";

    /// Takes a key, which is then of the default branch and the given version, or "branch/version".
    GamedataReferenceIdentifier(std::string_view reference, std::string_view version);
    static bool IsValidSHA1(std::string_view text);

    const std::string& Branch() const { return _branch; }
    const std::string& Version() const { return _version; }
    /// Empty unless it was made from a key.
    const std::string& Reference() const { return _reference; }
    std::string ToString() const { return _branch + "/" + _version + "/"; }
    bool operator==(const GamedataReferenceIdentifier& other) const {
        return _branch == other._branch && _version == other._version;
    }

private:
    std::string _branch;
    std::string _version;
    std::string _reference;
};

}  // namespace Quarn::Corvane
