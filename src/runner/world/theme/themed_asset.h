#pragma once

#include <optional>
#include <span>
#include <vector>

#include "runner/world/chunks/asset_types.h"

namespace Quarn {
class Material;
class Mesh;
class MeshRenderer;
class Model;
}  // namespace Quarn

namespace Quarn::Corvane {

class ChunkRandomizer;
class QuarnRandom;

/// The root of a pooled piece of a city's art.
class ThemedAsset : public Component {
    QUARN_OBJECT(ThemedAsset, Component)

public:
    /// At unit scale and unrotated.
    void PlaceAssetAtParent(Node* parent, Vector3 localPosition);
    void ApplyRandomizers(QuarnRandom& random);
    /// For a template that is still blank: shows the model's mesh of that name. Throws `ContentError` without one.
    virtual void TakeMeshes(const Model& model, const std::string& name);

    Event<> OnAssetSpawned;
    Event<> OnAssetDespawned;

private:
    std::optional<std::vector<Ref<ChunkRandomizer>>> _nestedRandomizers;
};

using ThemedAssets = std::span<const Ref<ThemedAsset>>;

namespace ThemedAssetExtensions {

/// The piece at that index, or a random one for any other index. Null, with an error, when there are no pieces.
ThemedAsset* Variant(ThemedAssets assets, int variant, QuarnRandom* random);

}  // namespace ThemedAssetExtensions

struct ThemedTrackConfiguration {
    QUARN_VALUE(ThemedTrackConfiguration)

    Corvane::TrackType TrackType = Corvane::TrackType::Invisible;
    Ref<Quarn::Mesh> Mesh;
    std::vector<Ref<Material>> Materials;  ///< None keeps the mesh's own.
};

/// One lane of one stretch of track, in any of its looks.
class ThemedTrack : public ThemedAsset {
    QUARN_OBJECT(ThemedTrack, ThemedAsset)

public:
    void SetType(TrackType trackType);
    /// Also takes the mesh of each look, which is named after its `TrackType`.
    void TakeMeshes(const Model& model, const std::string& name) override;

private:
    std::vector<ThemedTrackConfiguration> _configurations;
    Ref<MeshRenderer> _meshRenderer;
};

/// Paces a boundary piece: how far into a route it may first appear, and how soon again.
class BoundaryAssetConfig : public Component {
    QUARN_OBJECT(BoundaryAssetConfig, Component)

public:
    int FirstSpawn = 0;
    int FirstSpawnJitter = 0;
    int SpawnCooldown = 0;
    int SpawnCooldownJitter = 0;
};

}  // namespace Quarn::Corvane
