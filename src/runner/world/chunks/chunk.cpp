/*
 * Takes a pooled chunk through its repeated uses. OnCreate gathers the chunk's components once and
 * makes sure that its boundary slots are grouped into streaks; Prepare then rearranges it, Spawn
 * activates it and Despawn puts it away, each raising an event that other parts listen to.
 * CorvaneChunk replaces the base Spawn and Despawn, and joins its rails and left boundary to those
 * of the neighbouring chunks through Previous and Next. Prepare has to come before dressing, since
 * it sets the random source and clears what the last use left behind.
 */
#include "runner/world/chunks/chunk.h"

#include <algorithm>
#include <ranges>

#include "engine/physics/collider.h"
#include "engine/reflection/describe.h"
#include "foundation/events/event_channel.h"
#include "foundation/math/random.h"
#include "runner/world/chunks/block.h"
#include "runner/world/chunks/chunk_block_renderer.h"
#include "runner/world/chunks/chunk_layout.h"
#include "runner/world/chunks/randomizers.h"
#include "runner/world/chunks/tracks.h"
#include "runner/world/route/sections.h"
#include "runner/world/theme/theme.h"
#include "runner/world/theme/theme_config.h"
#include "runner/world/theme/themed_asset.h"

namespace Quarn::Corvane {

namespace {

constexpr std::string_view LogTag = "Chunk";

SideType Opposite(SideType side) { return side == SideType::Left ? SideType::Right : SideType::Left; }

template <class T>
std::vector<Ref<T>> AllBelow(const Component& root) {
    const std::vector<T*> found = root.GetComponentsInChildren<T>(true);
    return {found.begin(), found.end()};
}

/// Whether the slot continues the streak. One that a constrained streak claims takes over its kind and position.
bool TryJoin(const BoundarySlotStreak& streak, ChunkBoundarySlot& slot) {
    if (!streak.Constraint) {
        // Only x and y must agree, as z differs from slot to slot along the edge.
        return !slot.Constraint && slot.Offset.x == streak.StartOffset.x && slot.Offset.y == streak.StartOffset.y;
    }
    // A constrained streak stops growing once it has the slots that one piece covers. With slots
    // of 4 cells and a kind 12 cells deep, 12 / 4 = 3: at lengths 1 and 2 it takes another slot,
    // at length 3 it refuses and the slot opens a new streak.
    if (streak.Length >= streak.Constraint->CellDepth / WorldConstants::ChunkBorderCellDepth) return false;
    slot.Constraint = streak.Constraint;
    slot.Offset = {streak.StartOffset.x, streak.StartOffset.y, slot.Offset.z};
    return true;
}

// Walks one side's slots in list order, either growing the open streak or closing it and opening
// another. Slots are taken by reference because TryJoin may rewrite them, which keeps the stored
// slots in line with the streak that claimed them.
void AppendStreaks(ChunkInfo& info, SideType side) {
    BoundarySlotStreak streak;
    for (ChunkBoundarySlot& slot : info.BoundarySlots) {
        if (slot.Side != side) continue;
        if (streak.Constraint && std::abs(streak.Constraint->CellDepth) < WorldConstants::ChunkBorderCellDepth) {
            EngineLog::Error(LogTag, "The constraint '{}' has an incompatible cell depth", streak.Constraint->Name());
            return;
        }
        // Length 0 means that no streak is open yet, which is so only until the side's first slot.
        if (streak.Length > 0 && TryJoin(streak, slot)) {
            ++streak.Length;
            continue;
        }
        if (streak.Length > 0) info.BoundaryStreaks.push_back(streak);
        streak = {side, slot.Offset, slot.Constraint, 1};
    }
    // The last streak has no later slot to close it.
    if (streak.Length > 0) info.BoundaryStreaks.push_back(streak);
}

}  // namespace

QUARN_DESCRIBE_VALUE(ChunkBoundarySlot) {
    QUARN_FIELD(Side);
    QUARN_FIELD(Offset);
    QUARN_FIELD(Constraint);
}

bool ChunkBoundarySlot::operator==(const ChunkBoundarySlot& other) const {
    return Side == other.Side && Offset == other.Offset && SameKey(Constraint, other.Constraint);
}

QUARN_DESCRIBE_VALUE(BoundarySlotStreak) {
    QUARN_FIELD(Side);
    QUARN_FIELD(StartOffset);
    QUARN_FIELD(Constraint);
    QUARN_FIELD(Length);
}

bool BoundarySlotStreak::operator==(const BoundarySlotStreak& other) const {
    return Side == other.Side && StartOffset == other.StartOffset && Length == other.Length &&
           SameKey(Constraint, other.Constraint);
}

QUARN_DESCRIBE_VALUE(ChunkInfo) {
    QUARN_FIELD(ExitAnchorOffset);
    QUARN_FIELD(SpawnBoundaryAssets);
    QUARN_FIELD(BoundarySlots);
    QUARN_FIELD(BoundaryStreaks);
}

// Rebuilds the list from nothing, so it can be called again. Within a side the streaks keep the
// order of the slots, and GetBoundaryInfoAt relies on that order running along the chunk.
void ChunkInfo::ComputeStreaks() {
    BoundaryStreaks.clear();
    AppendStreaks(*this, SideType::Left);
    AppendStreaks(*this, SideType::Right);
}

QUARN_DESCRIBE(Chunk) {
    QUARN_FIELD(_info);
    QUARN_FIELD(_chunkBlockRenderer, Required);
}

// The component lists are filled here once and reused by every later use of the chunk, so what is
// spawned into it afterwards, such as the walls made in Spawn, is not among them.
void Chunk::OnCreate() {
    _chunkBlockRenderer->Initialize(this);
    _blocks = AllBelow<Block>(*this);
    for (Block* block : _blocks) block->Initialize(this);

    if (_info.BoundaryStreaks.empty()) {
        EngineLog::Warning(LogTag, "The boundary slot streaks for {} is empty. Computing them at runtime !!", Name());
        _info.ComputeStreaks();
    }
    _randomizers = AllBelow<ChunkRandomizer>(*this);
    _assetPlacers = AllBelow<ChunkAssetPlacer>(*this);
    for (ChunkRandomizer* randomizer : _randomizers) randomizer->Initialize();
    _colliders = AllBelow<Collider>(*this);
}

// Turns the exit anchor from cells into world units: with cells 2 units deep, an anchor at z = 20
// gives 40.
float Chunk::Depth() const { return _info.ExitAnchorOffset.z * WorldConstants::CellDepth; }

Vector3 Chunk::ExitAnchorWorldPosition() const {
    return GetNode()->LocalPosition() + WorldConstants::WorldFromCellPosition(_info.ExitAnchorOffset);
}

// The event comes after the assignment because its listeners read Next(): CorvaneChunk refreshes
// its final track against the new neighbour's first one.
void Chunk::SetNext(Chunk* next) {
    _next = next;
    NextChunkAssigned.Raise();
}

void Chunk::Prepare(QuarnRandom& random) {
    _random = &random;
    for (ChunkRandomizer* randomizer : _randomizers) randomizer->ApplyRandomizer(random);
    // Raised last, so that listeners find the chunk as the randomizers left it.
    OnPrepared.Raise(this);
}

void Chunk::Spawn() {
    // The walls stay with the pooled chunk, so later uses need no more of them.
    if (!std::exchange(_hasBoundaryBlocks, true)) {
        for (const ChunkBoundarySlot& slot : _info.BoundarySlots) {
            Block::MakeInvisibleBoundaryCollider(*this, slot.Offset, WorldConstants::ChunkBorderCellDepth, slot.Side);
        }
    }
    GetNode()->SetActive(true);
    for (Block* block : _blocks) block->Spawn();
    OnSpawned.Raise(this);
}

// OnDespawned is what makes the block renderer return its assets to the pool.
void Chunk::Despawn() {
    GetNode()->SetActive(false);
    GetNode()->SetLocalPosition({0.0f, -1000.0f, 0.0f});
    OnDespawned.Raise(this);
}

// Flips the chunk's data across x = 0: a left slot at x = -3 becomes a right slot at x = 3.
// Streaks hold their own copies of side and offset, so they must be flipped along with the slots.
// Depth stays the same, and a second call restores the first state.
void Chunk::MirrorCallback() {
    _info.ExitAnchorOffset.x *= -1;
    for (ChunkBoundarySlot& slot : _info.BoundarySlots) {
        slot.Offset.x *= -1;
        slot.Side = Opposite(slot.Side);
    }
    for (BoundarySlotStreak& streak : _info.BoundaryStreaks) {
        streak.StartOffset.x *= -1;
        streak.Side = Opposite(streak.Side);
    }
}

void Chunk::DisableColliders() {
    for (Collider* collider : _colliders) collider->SetEnabled(false);
}

void Chunk::EnableColliders() {
    for (Collider* collider : _colliders) {
        if (collider->GetNode()->ActiveInHierarchy()) collider->SetEnabled(true);
    }
}

void Chunk::ToggleColliders() {
    for (Collider* collider : _colliders) collider->SetEnabled(!collider->Enabled());
}

QUARN_DESCRIBE(CorvaneChunk) {
    QUARN_FIELD(Tracks);
    QUARN_FIELD(_trackHandler);
    type.Key("layout", &ChunkLayout::Read);
}

void CorvaneChunk::OnCreate() {
    Chunk::OnCreate();
    _entities = AllBelow<CorvaneEntity>(*this);
    ChunkBlockRenderer()->BoundarySpawned.AddListener(this, &CorvaneChunk::HandleBoundarySpawned);
    if (Tracks.empty()) ComputeTracks();
    if (!_trackHandler) EngineLog::Warning(LogTag, "Track handler is null for chunk {}", Name());
    NextChunkAssigned.AddListener(this, &CorvaneChunk::RefreshFinalTrack);
    OnGraphicsSpawned.AddListener(this, &CorvaneChunk::HandleOnGraphicsSpawned);
}

// Fallback for content without a track list. The first track stays where it is and each later one
// is moved to the end of the one before, so tracks with depths 20, 10 and 15 that start at 0 end
// up at 0, 20 and 30. The loop must run from front to back, since each place builds on the
// previous one.
void CorvaneChunk::ComputeTracks() {
    EngineLog::Warning(LogTag, "There are no tracks defined in {}. Computing in runtime (We don't want this!!)",
                       Name());
    Tracks = AllBelow<TrackController>(*this);
    std::ranges::stable_sort(Tracks, {}, [](const TrackController* track) { return track->Position(); });
    for (size_t i = 1; i < Tracks.size(); ++i) {
        Tracks[i]->GetNode()->SetLocalPosition({0.0f, 0.0f, Tracks[i - 1]->Position() + Tracks[i - 1]->Depth()});
    }
}

void CorvaneChunk::Prepare(QuarnRandom& random, Corvane::ThemeConfig* themeConfig, SectionConfig* owningSection) {
    // With no last kind, the first left piece of this use is compared with the previous chunk's
    // last one instead of one from an earlier use.
    _lastBoundaryType = nullptr;
    _graphicsSpawned = false;
    // Must be set before the loop below, because GetBoundaryInfoAt reads it.
    _themeConfig = themeConfig;
    _owningSection = owningSection;
    for (TrackController* track : Tracks) {
        const BoundaryTrackInfo& info = GetBoundaryInfoAt(track->Position());
        track->Prepare(info.SpawnTracks, info.ShowShadows);
    }
    // The previous chunk's final track is worked out with this chunk's first track as its
    // neighbour, and that one has just changed.
    if (auto* previous = dynamic_cast<CorvaneChunk*>(Previous.Get())) previous->RefreshFinalTrack();
    Chunk::Prepare(random);
}

// Does not call Chunk::Spawn. Here OnSpawned is raised before the entities spawn, and entities on
// inactive nodes are passed over.
void CorvaneChunk::Spawn() {
    GetNode()->SetActive(true);
    OnSpawned.Raise(this);
    for (CorvaneEntity* entity : _entities) {
        if (entity->GetNode()->ActiveInHierarchy()) entity->Spawn();
    }
}

// Listeners are told first, while the node is still active. The entities are enabled again only
// after the node is off.
void CorvaneChunk::Despawn() {
    OnDespawned.Raise(this);
    for (CorvaneEntity* entity : _entities) entity->Despawn();
    GetNode()->SetActive(false);
    for (CorvaneEntity* entity : _entities) entity->Enable();
}

const BoundaryTrackInfo& CorvaneChunk::GetBoundaryInfoAt(float depth) const {
    const BoundaryConfig* boundaries = _themeConfig ? _themeConfig->Boundaries.Get() : nullptr;
    if (depth < 0.0f || depth > Depth() || !boundaries) return BoundaryTrackInfo::Default;

    const int cell = Math::FloorToInt(depth / WorldConstants::CellDepth);
    // Searches backwards for the last left streak that starts at or before the cell. With left
    // streaks starting at 0, 8 and 20, cell 10 passes over 20 and settles on 8. A streak without a
    // constraint falls back to the renderer's left one.
    for (const BoundarySlotStreak& streak : std::views::reverse(Info().BoundaryStreaks)) {
        if (streak.Side != SideType::Left || streak.StartOffset.z > cell) continue;
        return boundaries->GetTrackInfo(streak.Constraint ? streak.Constraint : ChunkBlockRenderer()->Constraints.Left);
    }
    return BoundaryTrackInfo::Default;
}

// Null at the start of the route, or when the previous chunk has no tracks.
TrackController* CorvaneChunk::TrackBefore() const {
    const auto* previous = dynamic_cast<const CorvaneChunk*>(Previous.Get());
    return previous && !previous->Tracks.empty() ? previous->Tracks.back().Get() : nullptr;
}

TrackController* CorvaneChunk::TrackAfter() const {
    const auto* next = dynamic_cast<const CorvaneChunk*>(Next());
    return next && !next->Tracks.empty() ? next->Tracks.front().Get() : nullptr;
}

void CorvaneChunk::RefreshTracks() {
    if (_trackHandler) _trackHandler->Refresh(TrackBefore(), TrackAfter());
}

void CorvaneChunk::RefreshFinalTrack() {
    if (_trackHandler) _trackHandler->RefreshLast(TrackBefore(), TrackAfter());
}

void CorvaneChunk::HandleOnGraphicsSpawned() {
    // Only the first dressing after Prepare recomputes the tracks.
    if (!std::exchange(_graphicsSpawned, true)) RefreshTracks();
}

void CorvaneChunk::HandleBoundarySpawned(BoundarySlotAssetType* kind, Vector3 localPosition) {
    if (kind->Side == SideType::Right) return;
    const auto* previous = dynamic_cast<const CorvaneChunk*>(Previous.Get());
    // Carries the kind over the joint between two chunks, so that a change exactly there gets its
    // transition too. This needs the previous chunk's left side to have been dressed already.
    if (!_lastBoundaryType && previous) _lastBoundaryType = previous->_lastBoundaryType;

    if (!SameKey(kind, _lastBoundaryType) && _themeConfig && _themeConfig->Boundaries) {
        const BoundaryConfig& rules = *_themeConfig->Boundaries;
        // A change can place two pieces at the same spot. Going from A to B, the entering piece of
        // B is checked against A as its neighbour, and the exiting piece of A against B.
        PlaceTransition(rules.GetTransitionInfo(kind, TransitionType::Entering), _lastBoundaryType, localPosition);
        PlaceTransition(rules.GetTransitionInfo(_lastBoundaryType, TransitionType::Exiting), kind, localPosition);
    }
    _lastBoundaryType = kind;
}

void CorvaneChunk::PlaceTransition(const BoundaryTransitionInfo& info, const BoundarySlotAssetType* neighbour,
                                   Vector3 position) {
    const auto isNeighbour = [neighbour](const BoundarySlotAssetType* kind) { return SameKey(kind, neighbour); };
    if (!info.AssetType || std::ranges::any_of(info.Exceptions, isNeighbour)) return;
    // The draw is made only when a piece is possible. A probability of 0.25 lets draws below 0.25
    // through, and 0 lets none through.
    if (Random()->Range(0.0f, 1.0f) >= info.Probability) return;
    if (ThemedAsset* piece = ThemedAssetExtensions::Variant(Theme->RequestAssets(info.AssetType), -1, Random())) {
        // Spawned through the renderer, so that it goes back to the pool with the chunk's other
        // assets.
        ChunkBlockRenderer()->SpawnAsset(piece, position, GetNode());
    }
}

QUARN_DESCRIBE(LandingChunkHelper) {
    QUARN_FIELD(_landingPlacedEvent);
    QUARN_FIELD(_chunk, Required);
}

void LandingChunkHelper::OnEnable() { _chunk->OnPrepared.AddListener(this, &LandingChunkHelper::OnPrepared); }

void LandingChunkHelper::OnDisable() {
    // The chunk may already be gone when this runs.
    if (_chunk) _chunk->OnPrepared.RemoveListeners(this);
}

void LandingChunkHelper::OnPrepared() {
    // The z is in the world and is read after the randomizers have run.
    if (_landingPlacedEvent) _landingPlacedEvent->Raise(GetNode()->Position().z);
}

}  // namespace Quarn::Corvane
