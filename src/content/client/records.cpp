#include "content/client/records.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "serialization/json/json_attributes.h"
#include "serialization/json/json_document.h"

namespace Quarn::Corvane {
namespace {

template <class Number>
Number NumberFrom(const std::shared_ptr<ClientManifest>& manifest, std::string_view key, Number fallback) {
    const std::string* text = manifest ? manifest->Metadata.TryGet(key) : nullptr;
    if (!text) return fallback;
    const JsonValue value(*text);
    std::optional<Number> number;
    if constexpr (std::is_integral_v<Number>) {
        number = value.ToInt();
    } else {
        number = value.ToDouble();
    }
    if (!number) EngineLog::Info("bastion", "Failed to parse metadata: {} with value: {}", key, *text);
    return number.value_or(fallback);
}

}  // namespace

QUARN_DESCRIBE(ClientManifest) {
    QUARN_FIELD(Game, SerializedAs("game"));
    QUARN_FIELD(Secret, SerializedAs("secret"));
    QUARN_FIELD(Version, SerializedAs("version"));
    QUARN_FIELD(Platform, SerializedAs("platform"));
    QUARN_FIELD(Lifecycle, SerializedAs("lifecycle"));
    QUARN_FIELD(Gamedata, SerializedAs("gamedata"));
    QUARN_FIELD(Bundles, SerializedAs("addressables"));
    QUARN_FIELD(Services, SerializedAs("services"));
    QUARN_FIELD(Metadata, SerializedAs("metadata"));
}

QUARN_DESCRIBE(GamedataManifest) {
    QUARN_FIELD(Game, SerializedAs("game"));
    QUARN_FIELD(Version, SerializedAs("version"));
    QUARN_FIELD(BuiltForVariant, SerializedAs("variant"));
    QUARN_FIELD(BuiltForExperiment, SerializedAs("experiment"));
    QUARN_FIELD(Objects, SerializedAs("objects"));
}

QUARN_DESCRIBE_VALUE(ClientExperiment) {
    QUARN_FIELD(Experiment, SerializedAs("experiment"));
    QUARN_FIELD(Variant, SerializedAs("variant"));
}

QUARN_DESCRIBE_VALUE(BundlesVersion) {
    QUARN_FIELD(BuildIdentifier, SerializedAs("buildIdentifier"));
    QUARN_FIELD(ContentTag, SerializedAs("contentTag"));
}

QUARN_DESCRIBE_VALUE(GamedataManifestObject) {
    QUARN_FIELD(Filename, SerializedAs("filename"));
    QUARN_FIELD(Key, SerializedAs("key"));
}

QUARN_DESCRIBE_VALUE(GamedataReference) {
    QUARN_FIELD(Reference, SerializedAs("reference"));
    QUARN_FIELD(Version, SerializedAs("version"));
    QUARN_FIELD(Branch, SerializedAs("branch"));
    QUARN_FIELD(LastModified, SerializedAs("lastModified"));
}

QUARN_DESCRIBE_VALUE(GamedataReferenceIndex) { QUARN_FIELD(References); }

QUARN_DESCRIBE_VALUE(PinnedGamedata) {
    QUARN_FIELD(Version, SerializedAs("version"));
    QUARN_FIELD(Key, SerializedAs("key"));
    QUARN_FIELD(Experiment, SerializedAs("experiment"));
}

ClientIdentifier ClientIdentifier::WithVariant(std::string variant) const {
    return {Game, Version, Platform, Secret, std::move(variant)};
}

std::string ClientIdentifier::ToString() const {
    return fmt::format("{}/{}/{} ({})", Game, Version, Platform, Variant);
}

bool ClientManifest::IsValid() const {
    return !Game.empty() && !Secret.empty() && !Version.empty() && !Platform.empty() &&
           Lifecycle != ManifestLifecycle::unknown;
}

std::string ClientManifest::GetBundlesContentTag(std::string_view buildId) const {
    const auto found = std::ranges::find(Bundles, buildId, &BundlesVersion::BuildIdentifier);
    return found == Bundles.end() ? "" : found->ContentTag;
}

std::string ManifestExtensions::GetMetadata(const std::shared_ptr<ClientManifest>& manifest, std::string_view key,
                                            std::string_view fallback) {
    const std::string* text = manifest ? manifest->Metadata.TryGet(key) : nullptr;
    return text ? *text : std::string(fallback);
}

int ManifestExtensions::GetMetadata(const std::shared_ptr<ClientManifest>& manifest, std::string_view key,
                                    int fallback) {
    return NumberFrom(manifest, key, fallback);
}

double ManifestExtensions::GetMetadata(const std::shared_ptr<ClientManifest>& manifest, std::string_view key,
                                       double fallback) {
    return NumberFrom(manifest, key, fallback);
}

std::vector<GamedataObjectIdentifier> GamedataSet::Objects() const {
    std::vector<GamedataObjectIdentifier> objects;
    for (const auto& [name, object] : Manifest->Objects) {
        objects.push_back({Identifier.Game, Identifier.Key, name, object.Filename, object.Key});
    }
    return objects;
}

std::string GamedataReference::ToString() const {
    return fmt::format("{0} {1}/{2} ({3})", Reference, Branch, Version, LastModified.ToString());
}

GamedataReferenceIdentifier::GamedataReferenceIdentifier(std::string_view reference, std::string_view version) {
    if (IsValidSHA1(reference)) {
        _branch = DefaultBranch;
        _version = version;
        _reference = reference;
        return;
    }
    const size_t slash = reference.rfind('/');
    const bool hasBranch = slash != std::string_view::npos;
    _version = hasBranch ? reference.substr(slash + 1) : reference;
    if (hasBranch && !version.empty()) {
        _branch = reference.substr(0, slash);
    } else {
        EngineLog::Error("bastion",
                         "The gamedata reference provided has a non-valid format {0}. Unable to get the branch name",
                         reference);
    }
}

bool GamedataReferenceIdentifier::IsValidSHA1(std::string_view text) {
    return text.size() == 40 && std::ranges::all_of(text, [](unsigned char digit) { return std::isxdigit(digit); });
}

}  // namespace Quarn::Corvane
