/*
 * Dresses and places pooled pieces of a city's art. Blank templates first take their meshes from a
 * model by name, and content that lacks one is rejected with an exception. Placed pieces then get
 * their variation from randomizers, from the choice of a variant, or, for tracks, from the look
 * that fits the track type.
 */
#include "runner/world/theme/themed_asset.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "engine/render/level_of_detail.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"
#include "foundation/math/random.h"
#include "runner/world/chunks/randomizers.h"

namespace Quarn::Corvane {

namespace {

constexpr std::string_view LogTag = "Theme";

Mesh* RequireMesh(const Model& model, const std::string& name) {
    Mesh* mesh = model.FindMesh(name);
    if (!mesh) throw ContentError(fmt::format("{} has no mesh '{}'", model.AssetId(), name));
    return mesh;
}

/// A piece whose blank has a `LevelOfDetail` shows the model's mesh of that name with "Far" behind from afar. The
/// street's meshes are only drawn, so they stay only on the GPU once uploaded.
Mesh* TakeMesh(const Node& piece, const Model& model, const std::string& name) {
    Mesh* mesh = RequireMesh(model, name);
    mesh->KeepOnlyUploaded();
    if (auto* levels = piece.GetComponentInChildren<LevelOfDetail>(true)) {
        // For a piece named "Curb" the model must also hold "CurbFar"; a missing far mesh throws
        // just like a missing near one.
        Mesh* far = RequireMesh(model, name + "Far");
        far->KeepOnlyUploaded();
        levels->AddVersion(mesh, far);
    }
    return mesh;
}

}  // namespace

QUARN_DESCRIBE(ThemedAsset) {}

// Raises the event last, so listeners find the piece already in place.
void ThemedAsset::PlaceAssetAtParent(Node* parent, Vector3 localPosition) {
    GetNode()->SetParent(parent, false);
    GetNode()->SetLocalPose(localPosition, Math::Identity, Math::One);
    OnAssetSpawned.Raise();
}

// Searches the children on the first call only, so randomizers added later are not picked up. The
// optional tells "not searched yet" from "none found". All of them draw from the same generator,
// so their order affects the result.
void ThemedAsset::ApplyRandomizers(QuarnRandom& random) {
    if (!_nestedRandomizers) {
        const std::vector<ChunkRandomizer*> found = GetComponentsInChildren<ChunkRandomizer>(true);
        _nestedRandomizers.emplace(found.begin(), found.end());
    }
    for (ChunkRandomizer* randomizer : *_nestedRandomizers) {
        randomizer->Initialize();
        randomizer->ApplyRandomizer(random);
    }
}

void ThemedAsset::TakeMeshes(const Model& model, const std::string& name) {
    auto* renderer = GetComponentInChildren<MeshRenderer>(true);
    if (!renderer) throw ContentError(fmt::format("The blank piece for '{}' has no MeshRenderer", name));
    renderer->SetSharedMesh(TakeMesh(*GetNode(), model, name));
}

// With 3 pieces, variant 1 gives the second one, while -1 or 3 draws an index from 0 to 2. The
// draw uses the given generator, or `Random` when that is null.
ThemedAsset* ThemedAssetExtensions::Variant(ThemedAssets assets, int variant, QuarnRandom* random) {
    const int count = static_cast<int>(assets.size());
    if (count == 0) {
        EngineLog::Error(LogTag, "Invalid asset array. Possible AssetBundle issue.");
        return nullptr;
    }
    if (variant < 0 || variant >= count) variant = random ? random->Range(0, count) : Random::Range(0, count);
    return assets[variant];
}

QUARN_DESCRIBE_VALUE(ThemedTrackConfiguration) {
    QUARN_FIELD(TrackType);
    QUARN_FIELD(Mesh);
    QUARN_FIELD(Materials);
}

QUARN_DESCRIBE(ThemedTrack) {
    QUARN_FIELD(_configurations);
    QUARN_FIELD(_meshRenderer, Required);
}

// Every type but Invisible switches the node back on, as a pooled piece may have been hidden
// before. A type without a configuration logs an error and keeps the mesh and materials that were
// set.
void ThemedTrack::SetType(TrackType trackType) {
    GetNode()->SetActive(trackType != TrackType::Invisible);
    if (trackType == TrackType::Invisible) return;

    const auto look = std::ranges::find(_configurations, trackType, &ThemedTrackConfiguration::TrackType);
    if (look == _configurations.end()) {
        EngineLog::Error(LogTag, "No track config found for {}", trackType);
        return;
    }
    _meshRenderer->SetSharedMesh(look->Mesh);
    _meshRenderer->SetSharedMaterials(look->Materials);
}

// The base call comes first and throws when there is no renderer. Each visible type then needs a
// mesh named after its enum value, and a far one as well if the piece has a `LevelOfDetail`. The
// new entries go behind existing ones, and SetType takes the first match.
void ThemedTrack::TakeMeshes(const Model& model, const std::string& name) {
    ThemedAsset::TakeMeshes(model, name);
    for (const TrackType type : EnumValues<TrackType>()) {
        if (type != TrackType::Invisible)
            _configurations.push_back({type, TakeMesh(*GetNode(), model, EnumName(type)), {}});
    }
}

QUARN_DESCRIBE(BoundaryAssetConfig) {
    QUARN_FIELD(FirstSpawn);
    QUARN_FIELD(FirstSpawnJitter);
    QUARN_FIELD(SpawnCooldown);
    QUARN_FIELD(SpawnCooldownJitter);
}

}  // namespace Quarn::Corvane
