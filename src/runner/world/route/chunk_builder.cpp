/*
 * Keeps the placed chunks in order along the track, each starting at the exit anchor of the one
 * before. Chunks come from a pool, are appended or inserted, linked to both neighbours, and
 * returned from the front once the observer has left them behind. FinishChunkPlacement has to
 * follow a placement, because it records where the next appended chunk begins. The searches by
 * position rely on the order of the list.
 */
#include "runner/world/route/chunk_builder.h"

#include <ranges>

#include "foundation/pooling/spawn_pool.h"
#include "runner/world/chunks/chunk.h"

namespace Quarn::Corvane {

namespace {

float EndZ(const Chunk& chunk) { return chunk.StartZ() + chunk.Depth(); }

// Null for a chunk that is not a CorvaneChunk, so adjoining chunks of that kind count as one
// section.
const SectionConfig* SectionOf(const Chunk& chunk) {
    const auto* routed = dynamic_cast<const CorvaneChunk*>(&chunk);
    return routed ? routed->OwningSection() : nullptr;
}

}  // namespace

ChunkBuilder::ChunkBuilder(SpawnPool& chunkPool) : _chunkPool(&chunkPool) { chunkPool.dontReparent = true; }

Chunk* ChunkBuilder::BeginChunkPlacement(Chunk* original) { return PlaceAt(_chunks.size(), original); }

Chunk* ChunkBuilder::BeginChunkInsertPlacement(Chunk* original, float preferredPosition) {
    return PlaceAt(InsertionIndex(preferredPosition), original);
}

// Inserts behind a section's first chunk, never in front of it, so an insertion before an existing
// chunk always has a predecessor. With sections A, A, B ending at 100, 200, 300 and a preference
// of 150, the first A ends too early, the second begins no section, and B gives index 3, the end
// of the list.
size_t ChunkBuilder::InsertionIndex(float preferredPosition) const {
    for (size_t i = 0; i < _chunks.size(); ++i) {
        const bool beginsSection = i == 0 || SectionOf(*_chunks[i]) != SectionOf(*_chunks[i - 1]);
        if (beginsSection && EndZ(*_chunks[i]) >= preferredPosition) return i + 1;
    }
    return _chunks.size();
}

Chunk* ChunkBuilder::PlaceAt(size_t index, Chunk* original) {
    Chunk* previous = index > 0 ? _chunks[index - 1].Get() : nullptr;
    Chunk* next = index < _chunks.size() ? _chunks[index].Get() : nullptr;

    Chunk* chunk = _chunkPool->Spawn(original);
    // Without a parent, the local position equals the world position in which the anchors are
    // given.
    chunk->GetNode()->SetParent(nullptr);
    // The predecessor is not checked, because InsertionIndex guarantees one whenever there is a
    // next chunk.
    chunk->GetNode()->SetLocalPosition(next ? previous->ExitAnchorWorldPosition() : _nextAnchorPosition);
    _chunks.insert(_chunks.begin() + index, chunk);
    // Goes from front to back, since each anchor depends on where the chunk before it has just
    // been put.
    for (size_t i = index + 1; i < _chunks.size(); ++i) {
        _chunks[i]->GetNode()->SetLocalPosition(_chunks[i - 1]->ExitAnchorWorldPosition());
    }

    chunk->Previous = previous;
    if (previous) previous->SetNext(chunk);
    chunk->SetNext(next);
    if (next) next->Previous = chunk;
    return chunk;
}

void ChunkBuilder::FinishChunkPlacement() {
    // With no chunks left the old anchor stays, and the next chunk continues from there.
    if (const Chunk* last = LastChunk()) _nextAnchorPosition = last->ExitAnchorWorldPosition();
}

// Stops at the first chunk still within reach. One that ends at z = 40 goes once the observer is
// beyond 40 + CleanupDistance.
void ChunkBuilder::CleanupPassedChunks(float observerPosition) {
    while (!_chunks.empty() && EndZ(*_chunks.front()) < observerPosition - CleanupDistance) DespawnFirst();
}

void ChunkBuilder::CleanAllChunks() {
    while (!_chunks.empty()) DespawnFirst();
}

void ChunkBuilder::DespawnFirst() {
    Chunk* chunk = _chunks.front();
    _chunks.pop_front();
    if (!chunk) return;
    // The instance is about to be reused somewhere else along the track.
    if (Chunk* next = chunk->Next()) next->Previous = nullptr;
    chunk->Despawn();
    _chunkPool->Despawn(chunk->GetNode());
}

// Colliders follow their nodes by themselves. Switching them off and on would drop the runner out of a trigger.
void ChunkBuilder::WorldReposition(float amount) {
    const Vector3 shift(0.0f, 0.0f, amount);
    // The anchor must move with the chunks, or the next one appended would be off by the amount.
    // Shifting by 300 takes a chunk from z = 500 to 200.
    _nextAnchorPosition -= shift;
    for (const Chunk* chunk : _chunks) chunk->GetNode()->SetLocalPosition(chunk->GetNode()->LocalPosition() - shift);
}

// Searches from the far end, so the result is the nearest chunk already passed.
Chunk* ChunkBuilder::FindPreviousChunk(Vector3 position) const {
    for (Chunk* chunk : std::views::reverse(_chunks)) {
        if (position.z > EndZ(*chunk)) return chunk;
    }
    return nullptr;
}

// Both bounds are exclusive, so a position exactly on a border belongs to neither chunk.
Chunk* ChunkBuilder::FindCurrentChunk(Vector3 position) const {
    for (Chunk* chunk : _chunks) {
        if (chunk->StartZ() < position.z && position.z < EndZ(*chunk)) return chunk;
    }
    return nullptr;
}

// The first match is the nearest one ahead, because start positions rise along the list.
Chunk* ChunkBuilder::FindNextChunk(Vector3 position) const {
    for (Chunk* chunk : _chunks) {
        if (chunk->StartZ() > position.z) return chunk;
    }
    return nullptr;
}

}  // namespace Quarn::Corvane
