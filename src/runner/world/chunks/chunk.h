#pragma once

#include <memory>
#include <vector>

#include "foundation/math/vector3i.h"
#include "foundation/scene/cache_behavior.h"
#include "runner/world/chunks/asset_types.h"

namespace Quarn {
class Collider;
}

namespace Quarn::Corvane {

class Block;
class ChunkBlockRenderer;
class ChunkRandomizer;
class ChunkTrackHandler;
class CorvaneEntity;
class EventChannelFloat;
class QuarnRandom;
class RunnerCoreThemeAdapter;
class SectionConfig;
class ThemeConfig;
class TrackController;

/// Four cells along one edge of a chunk.
struct ChunkBoundarySlot {
    QUARN_VALUE(ChunkBoundarySlot)

    using SideType = Corvane::SideType;
    bool operator==(const ChunkBoundarySlot& other) const;

    SideType Side = SideType::Left;
    Vector3i Offset;
    Ref<BoundarySlotAssetType> Constraint;
};

/// A run of slots on one side that is dressed as one stretch.
struct BoundarySlotStreak {
    QUARN_VALUE(BoundarySlotStreak)

    bool operator==(const BoundarySlotStreak& other) const;

    SideType Side = SideType::Left;
    Vector3i StartOffset;
    Ref<BoundarySlotAssetType> Constraint;
    int Length = 0;  ///< In slots.
};

struct ChunkInfo {
    QUARN_VALUE(ChunkInfo)

    /// Free slots form streaks as long as they line up; a constrained one claims as many as a piece of its kind covers.
    void ComputeStreaks();

    Vector3i ExitAnchorOffset;  ///< The cell where the next chunk starts.
    bool SpawnBoundaryAssets = true;
    std::vector<ChunkBoundarySlot> BoundarySlots;
    std::vector<BoundarySlotStreak> BoundaryStreaks;
};

/// A pooled stretch of track. Each use goes: placed, prepared, spawned, dressed, despawned.
class Chunk : public CacheBehavior, public IMirrorableCallback {
    QUARN_OBJECT(Chunk, CacheBehavior)

public:
    /// Rearranges the chunk by its randomizers. `random` must outlive this use of the chunk.
    virtual void Prepare(QuarnRandom& random);
    virtual void Spawn();
    virtual void Despawn();
    void MirrorCallback() override;

    void DisableColliders();
    /// Those on active nodes only.
    void EnableColliders();
    void ToggleColliders();

    const ChunkInfo& Info() const { return _info; }
    /// Where it starts. Chunks have no parent, so this is a place in the world.
    float StartZ() const { return GetNode()->LocalPosition().z; }
    float Depth() const;
    Vector3 ExitAnchorWorldPosition() const;

    Chunk* Next() const { return _next; }
    void SetNext(Chunk* next);

    Corvane::ChunkBlockRenderer* ChunkBlockRenderer() const { return _chunkBlockRenderer; }
    const std::vector<Ref<Block>>& Blocks() const { return _blocks; }
    const std::vector<Ref<ChunkRandomizer>>& Randomizers() const { return _randomizers; }
    const std::vector<Ref<ChunkAssetPlacer>>& AssetPlacers() const { return _assetPlacers; }
    const std::vector<Ref<Collider>>& Colliders() const { return _colliders; }
    QuarnRandom* Random() const { return _random; }

    Ref<Chunk> Previous;
    std::shared_ptr<RunnerCoreThemeAdapter> Theme;

    Event<Chunk*> OnPrepared;
    Event<Chunk*> OnSpawned;
    Event<Chunk*> OnDespawned;
    Event<Chunk*> OnLogicSpawned;
    Event<Chunk*> OnGraphicsSpawnStarted;
    Event<Chunk*> OnGraphicsSpawned;
    Event<> NextChunkAssigned;

protected:
    void OnCreate() override;

private:
    friend class ChunkLayout;

    ChunkInfo _info;
    Ref<Corvane::ChunkBlockRenderer> _chunkBlockRenderer;
    Ref<Chunk> _next;
    QuarnRandom* _random = nullptr;
    bool _hasBoundaryBlocks = false;
    std::vector<Ref<Block>> _blocks;
    std::vector<Ref<ChunkRandomizer>> _randomizers;
    std::vector<Ref<ChunkAssetPlacer>> _assetPlacers;
    std::vector<Ref<Collider>> _colliders;
};

/// The chunk that routes are built from: it adds rails, entities and the pieces between kinds of boundary.
/// Content gives it a `layout` (docs/track.md).
class CorvaneChunk : public Chunk {
    QUARN_OBJECT(CorvaneChunk, Chunk)

public:
    using Chunk::Prepare;
    void Prepare(QuarnRandom& random, Corvane::ThemeConfig* themeConfig, SectionConfig* owningSection);
    void Spawn() override;
    /// Leaves every entity enabled for the next use.
    void Despawn() override;

    /// Recomputes where the shadows on the rails start and end.
    void RefreshTracks();
    void RefreshFinalTrack();
    /// For the kind of boundary on the left at that distance into the chunk.
    const BoundaryTrackInfo& GetBoundaryInfoAt(float depth) const;

    /// Orders chunks from the farthest to the nearest.
    std::partial_ordering CompareTo(const CorvaneChunk& other) const { return other.StartZ() <=> StartZ(); }

    Corvane::ThemeConfig* ThemeConfig() const { return _themeConfig; }
    SectionConfig* OwningSection() const { return _owningSection; }
    const std::vector<Ref<CorvaneEntity>>& Entities() const { return _entities; }
    /// The kind on the left that was dressed last.
    BoundarySlotAssetType* LastBoundaryType() const { return _lastBoundaryType; }
    bool GraphicsSpawned() const { return _graphicsSpawned; }

    std::vector<Ref<TrackController>> Tracks;  ///< In order along the track.

protected:
    void OnCreate() override;

private:
    friend class ChunkLayout;

    void ComputeTracks();
    TrackController* TrackBefore() const;
    TrackController* TrackAfter() const;
    void HandleOnGraphicsSpawned();
    void HandleBoundarySpawned(BoundarySlotAssetType* kind, Vector3 localPosition);
    void PlaceTransition(const BoundaryTransitionInfo& info, const BoundarySlotAssetType* neighbour, Vector3 position);

    Ref<ChunkTrackHandler> _trackHandler;
    Ref<Corvane::ThemeConfig> _themeConfig;
    Ref<SectionConfig> _owningSection;
    std::vector<Ref<CorvaneEntity>> _entities;
    Ref<BoundarySlotAssetType> _lastBoundaryType;
    bool _graphicsSpawned = false;
};

/// Reports where its chunk was placed, so that a flight can end there.
class LandingChunkHelper : public Component {
    QUARN_OBJECT(LandingChunkHelper, Component)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPrepared();

    Ref<EventChannelFloat> _landingPlacedEvent;
    Ref<Chunk> _chunk;
};

}  // namespace Quarn::Corvane
