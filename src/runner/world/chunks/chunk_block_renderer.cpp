/*
 * Dresses a chunk with themed models taken from a pool, a little in each frame so that the work is
 * spread out. SpawnBlockAssets goes through the blocks, the boundary streaks, the chunk's own
 * placers and then the placers found inside spawned pieces. Every piece passes through SpawnAsset,
 * which records it so that CleanupBlockAssets can return it when the chunk despawns. Initialize
 * must run first, as it supplies the chunk and hooks up that cleanup.
 */
#include "runner/world/chunks/chunk_block_renderer.h"

#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "foundation/math/random.h"
#include "foundation/pooling/spawn_pool.h"
#include "runner/world/chunks/block.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/theme/theme.h"
#include "runner/world/theme/themed_asset.h"

namespace Quarn::Corvane {

namespace {
constexpr std::string_view LogTag = "ChunkBlockRenderer";
}

QUARN_DESCRIBE(ChunkBlockRenderer) {}

void ChunkBlockRenderer::Initialize(Chunk* chunk) {
    _chunk = chunk;
    chunk->OnDespawned.AddListener(this, &ChunkBlockRenderer::CleanupBlockAssets);
}

// The arguments are kept in members because the steps below use them in later frames; `random` is
// a bare pointer and must outlive the routine. The chunk's lists are walked across those frames
// too, so nothing may add to or remove from them meanwhile. OnGraphicsSpawned is raised only if
// the routine reaches its end.
Routine ChunkBlockRenderer::SpawnBlockAssets(std::shared_ptr<RunnerCoreThemeAdapter> theme, Ref<SpawnPool> pool,
                                             QuarnRandom* random) {
    _chunk->OnGraphicsSpawnStarted.Raise(_chunk);
    _theme = std::move(theme);
    _blockPool = pool;
    _random = random;
    _nestedPlacers.clear();

    for (const Block* block : _chunk->Blocks()) {
        DressBlock(*block);
        co_await NextFrame();
    }
    if (_chunk->Info().SpawnBoundaryAssets) {
        for (const BoundarySlotStreak& streak : _chunk->Info().BoundaryStreaks) {
            // Lays pieces end to end until the streak is covered. Three slots of 4 cells make 12:
            // a piece of 8 and then one of 4 take cellsDone from 0 to 8 to 12.
            for (int cellsDone = 0; cellsDone < streak.Length * WorldConstants::ChunkBorderCellDepth;) {
                const int covered = DressBoundary(streak, cellsDone);
                // Nothing could be chosen, so the rest of this streak stays bare and the next one
                // is tried.
                if (covered == 0) break;
                cellsDone += covered;
                co_await NextFrame();
            }
        }
    }
    for (const ChunkAssetPlacer* placer : _chunk->AssetPlacers()) {
        DressPlacer(*placer);
        co_await NextFrame();
    }
    DressNestedPlacers();
    co_await NextFrame();
    _chunk->OnGraphicsSpawned.Raise(_chunk);
}

void ChunkBlockRenderer::DressBlock(const Block& block) {
    if (!block.UseBlockModel() || !block.GetNode()->ActiveInHierarchy()) return;
    const ThemedAssets assets = _theme->RequestAssets(block.AssetType());
    if (assets.empty()) return;

    // Not the route's random: which model a block shows must not change the track.
    const int count = static_cast<int>(assets.size());
    // A fixed variant wraps around the list: variant 5 of 3 models gives 5 % 3 = 2. A negative one
    // means a random pick.
    const int index = block.VisualVariant() >= 0 ? block.VisualVariant() % count : Random::Range(0, count);
    SpawnAsset(assets[index], Math::Zero, block.GetNode());
}

// Dresses one piece's length and returns the cells it covers, or 0 on failure. The streak's own
// kind comes first, then the one set for its side, and only without either does the theme choose
// by the remaining length and the distance.
int ChunkBlockRenderer::DressBoundary(const BoundarySlotStreak& streak, int cellsDone) {
    const Vector3i offset = streak.StartOffset + Vector3i::forward * cellsDone;
    BoundaryAssetResult choice{streak.Constraint ? streak.Constraint.Get() : Constraints.GetConstraint(streak.Side)};
    if (choice.Slot) {
        const ThemedAssets assets = _theme->RequestAssets(choice.Slot);
        if (!assets.empty()) choice.Template = _random->RandomElement(assets);
    } else {
        // The chunk's place is read at each step, because the world may be shifted between two of them.
        const int distance = Math::FloorToInt(_chunk->StartZ()) + offset.z;
        const int remaining = streak.Length * WorldConstants::ChunkBorderCellDepth - cellsDone;
        choice = _theme->GetBoundaryAsset(streak.Side, remaining, distance, *_random);
        if (!choice.Slot) {
            EngineLog::Error(LogTag, "Couldn't find a Boundary asset for side {} and length {}", streak.Side,
                             remaining);
            return 0;
        }
    }
    // A depth of 0 or less would keep the caller's loop from ever advancing.
    if (choice.Slot->CellDepth <= 0) {
        EngineLog::Error(LogTag, "The boundary kind '{}' covers no cells", choice.Slot->Name());
        return 0;
    }
    // A kind without a model still counts as covered: it leaves a gap of its depth and raises no
    // event.
    if (choice.Template) {
        const Vector3 position = WorldConstants::WorldFromCellPositionCentered(offset);
        ThemedAsset* spawned = SpawnAsset(choice.Template, position, _chunk->GetNode());
        BoundarySpawned.Raise(choice.Slot, position);
        RandomizeAndQueuePlacers(*spawned);
    }
    return choice.Slot->CellDepth;
}

ThemedAsset* ChunkBlockRenderer::PieceFor(const ChunkAssetPlacer& placer) const {
    return ThemedAssetExtensions::Variant(_theme->RequestAssets(placer.AssetType()), placer.VisualVariant(), _random);
}

void ChunkBlockRenderer::DressPlacer(const ChunkAssetPlacer& placer) {
    ThemedAsset* piece = PieceFor(placer);
    // A missing piece is reported, and the routine goes on with the next placer.
    if (!piece) {
        const std::string type = placer.AssetType() ? placer.AssetType()->Name() : "";
        NonFatalErrors::Report(CorvaneException(fmt::format("asset is null for asset type {}", type)));
        return;
    }
    SpawnAsset(piece, Math::Zero, placer.GetNode());
    placer.AlertOnAssetSpawned();
}

void ChunkBlockRenderer::DressNestedPlacers() {
    // The list grows while it is walked.
    for (size_t i = 0; i < _nestedPlacers.size(); ++i) {
        const ChunkAssetPlacer& placer = *_nestedPlacers[i];
        if (ThemedAsset* piece = PieceFor(placer)) {
            RandomizeAndQueuePlacers(*SpawnAsset(piece, Math::Zero, placer.GetNode()));
        }
    }
}

void ChunkBlockRenderer::RandomizeAndQueuePlacers(ThemedAsset& asset) {
    // The randomizers run before the search, so that it sees the piece as they left it.
    asset.ApplyRandomizers(*_random);
    asset.GetNode()->ForEachInChildren<ChunkAssetPlacer>(
        [this](ChunkAssetPlacer& placer) { _nestedPlacers.emplace_back(&placer); });
}

ThemedAsset* ChunkBlockRenderer::SpawnAsset(ThemedAsset* original, Vector3 localPosition, Node* parent) {
    ThemedAsset* asset = _blockPool->Spawn(original, parent);
    asset->PlaceAssetAtParent(parent, localPosition);
    _spawnedAssets.emplace_back(asset);
    return asset;
}

// Each piece's own event is raised before it returns to the pool, while it is still in place.
// Clearing the list keeps a later call from returning a piece twice, and with an empty list the
// pool is not touched.
void ChunkBlockRenderer::CleanupBlockAssets() {
    _use.Reset();
    for (ThemedAsset* asset : _spawnedAssets) {
        if (!asset) continue;
        asset->OnAssetDespawned.Raise();
        _blockPool->Despawn(asset->GetNode());
    }
    _spawnedAssets.clear();
}

}  // namespace Quarn::Corvane
