#pragma once

#include <memory>
#include <vector>

#include "runner/world/chunks/asset_types.h"

namespace Quarn::Corvane {

class Block;
class Chunk;
class QuarnRandom;
class RunnerCoreThemeAdapter;
class SpawnPool;
class ThemedAsset;
struct BoundarySlotStreak;

/// Dresses its chunk with the current city's art, and returns that to its pool when the chunk is despawned.
class ChunkBlockRenderer : public Component {
    QUARN_OBJECT(ChunkBlockRenderer, Component)

public:
    void Initialize(Chunk* chunk);

    /// A job for the work queue that places one piece a step: blocks, boundaries, then placers.
    /// Queue it for `DressingOwner()`, so that it ends when the chunk is despawned.
    Routine SpawnBlockAssets(std::shared_ptr<RunnerCoreThemeAdapter> theme, Ref<SpawnPool> pool, QuarnRandom* random);
    const Tracked* DressingOwner() const { return &_use; }

    ThemedAsset* SpawnAsset(ThemedAsset* original, Vector3 localPosition, Node* parent);
    void CleanupBlockAssets();

    ConstraintPair Constraints;  ///< Those of the chunk's section.
    /// For each boundary piece: its kind, and its place in the chunk.
    Event<BoundarySlotAssetType*, Vector3> BoundarySpawned;

private:
    void DressBlock(const Block& block);
    /// Places one piece and returns the cells it covers; 0 when the rest of the streak must stay bare.
    int DressBoundary(const BoundarySlotStreak& streak, int cellsDone);
    void DressPlacer(const ChunkAssetPlacer& placer);
    void DressNestedPlacers();
    void RandomizeAndQueuePlacers(ThemedAsset& asset);
    ThemedAsset* PieceFor(const ChunkAssetPlacer& placer) const;

    Ref<Chunk> _chunk;
    Ref<SpawnPool> _blockPool;
    std::shared_ptr<RunnerCoreThemeAdapter> _theme;
    QuarnRandom* _random = nullptr;
    std::vector<Ref<ThemedAsset>> _spawnedAssets;
    std::vector<Ref<ChunkAssetPlacer>> _nestedPlacers;
    Scope _use;
};

}  // namespace Quarn::Corvane
