#pragma once

#include <deque>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Quarn::Corvane {

class Chunk;
class SpawnPool;

/// Keeps the chunks that make up the track, end to end in order, and the anchor where the next one goes.
class ChunkBuilder {
public:
    static constexpr float DefaultCleanupDistance = 300.0f;

    explicit ChunkBuilder(SpawnPool& chunkPool);

    void Prepare(Vector3 startPosition) { _nextAnchorPosition = startPosition; }
    /// Appends an instance of the template at the anchor.
    Chunk* BeginChunkPlacement(Chunk* original);
    /// Inserts it after the earliest chunk that ends at or beyond that z and begins its section; later chunks move on.
    Chunk* BeginChunkInsertPlacement(Chunk* original, float preferredPosition);
    /// Moves the anchor to the end of the track. Follows every placement, once the chunk is prepared.
    void FinishChunkPlacement();

    void CleanupPassedChunks(float observerPosition);
    void CleanAllChunks();
    void WorldReposition(float amount);

    // Each gives null when there is none. A border between two chunks belongs to neither.
    Chunk* FindPreviousChunk(Vector3 position) const;
    Chunk* FindCurrentChunk(Vector3 position) const;
    Chunk* FindNextChunk(Vector3 position) const;

    const std::deque<Ref<Chunk>>& Chunks() const { return _chunks; }
    Chunk* LastChunk() const { return _chunks.empty() ? nullptr : _chunks.back().Get(); }
    Vector3 NextAnchorPosition() const { return _nextAnchorPosition; }

    float CleanupDistance = DefaultCleanupDistance;  ///< How far behind the observer a chunk must end to be removed.

private:
    size_t InsertionIndex(float preferredPosition) const;
    Chunk* PlaceAt(size_t index, Chunk* original);
    void DespawnFirst();

    Vector3 _nextAnchorPosition{0.0f};
    Ref<SpawnPool> _chunkPool;
    std::deque<Ref<Chunk>> _chunks;
};

}  // namespace Quarn::Corvane
