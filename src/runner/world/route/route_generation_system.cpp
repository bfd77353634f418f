/*
 * Lays a seeded route of chunks ahead of the runner and brings the placed chunks to life as the
 * runner nears them. Initialize comes first, then PrepareTheme, then PrepareRoute, which fixes the
 * seed and picks the first section. Process then runs with the runner's position, removes what was
 * passed and queues SpawnChunks when the track ahead is too short. That job takes sections from
 * the scheduler, places their chunks through the builder, and later spawns them from a queue
 * sorted by nearness. Positions are in world space, while the scheduler counts from the start of
 * the route, so _currentStartPos converts between the two.
 */
#include "runner/world/route/route_generation_system.h"

#include <algorithm>

#include "content/debug_settings.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "foundation/pooling/pool_manager.h"
#include "runner/session/entities/entity_manager.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/chunks/chunk_block_renderer.h"
#include "runner/world/route/authoring.h"
#include "runner/world/route/chunk_builder.h"
#include "runner/world/route/scheduler.h"
#include "runner/world/theme/theme.h"
#include "runner/world/theme/theme_config.h"
#include "serialization/settings/settings.h"

namespace Quarn::Corvane {

namespace {

constexpr std::string_view LogTag = "RouteGenerator";

// Reuses a pool that already has this name, so initializing again does not make a second one.
SpawnPool* PoolNamed(const std::string& name) {
    SpawnPool* pool = PoolManager::Pools().Find(name);
    return pool ? pool : PoolManager::Pools().Create(name);
}

}  // namespace

QUARN_DESCRIBE(RouteConfig) {
    QUARN_FIELD(_scheduler);
    QUARN_FIELD(_forceSeed);
    QUARN_FIELD(_forceConstraints);
}

// A forced seed wins over the route test, and the test wins over chance. As an unforced call can
// give a new number each time, PrepareRoute asks once and uses that value for both of its
// generators.
int RouteConfig::Seed() const {
    if (_forceSeed.On) return _forceSeed.Value;
    // A route under test is laid the same at every run.
    constexpr int RouteTestSeed = 1;
    if (Settings::Fetch<DebugInGameSettings>()->EnableRouteTestInEditor) return RouteTestSeed;
    return Random::Range(0, INT32_MAX);
}

// Stays in force on this config for later routes too, and makes FirstSection reset the scheduler.
// A route already being laid keeps its generator.
void RouteConfig::OverrideSeed(int seed) {
    _forceSeed.On = true;
    _forceSeed.Value = seed;
}

QUARN_DESCRIBE(RouteGenerationSystem) {
    QUARN_FIELD(_origin);
    QUARN_FIELD(_startPos);
    QUARN_FIELD(_worldResetDistance);
    QUARN_FIELD(_routeConfig, Required);
}

// The track is cleared first, while the previous builder and entity manager, if there are any, can
// still be reached to empty them.
void RouteGenerationSystem::Initialize() {
    ClearTrack();
    _themeConfig = nullptr;
    _context.ChunkPool = PoolNamed(ChunkPoolName);
    _context.ChunkBuilder = std::make_shared<ChunkBuilder>(*_context.ChunkPool);
    _context.EntityManager = std::make_shared<EntityManager>(PoolNamed("Entities"));
    _context.BlockPool = PoolNamed("Blocks");
    _quickPlayChunk = &QuickPlayChunkManager::GetOrCreateInstance();
    _quickPlaySection = &QuickPlaySectionConfigManager::GetOrCreateInstance();
    PoolManager::BeginBalancing();
}

// Has to precede PrepareRoute, which gives up when there is no adapter. A null theme leaves the
// current one in place.
void RouteGenerationSystem::PrepareTheme(ThemeConfig* themeConfig) {
    if (!themeConfig) {
        EngineLog::Error(LogTag, "FATAL: Theme cannot be null. Aborting level preparation");
        return;
    }
    _themeConfig = themeConfig;
    _currentThemeAdapter = std::make_shared<RunnerCoreThemeAdapter>(themeConfig->Theme);
    _currentThemeAdapter->ResetSpawnStates(_assetSpawnRandom);
    themeConfig->ApplyRenderSettings();
}

void RouteGenerationSystem::UnloadTheme() {
    // Ends the route's jobs before the adapter goes, because PreloadPools dereferences it.
    ClearTrack();
    _themeConfig = nullptr;
    _currentThemeAdapter = nullptr;
    if (_context.BlockPool) _context.BlockPool->WipeSpawnPool();
}

void RouteGenerationSystem::ClearTrack() {
    // The jobs go first: SpawnChunks holds its place across frames and would resume on a section
    // and a queue that are emptied below.
    _route.Reset();
    _spawnJob = nullptr;
    _currentSection = {};
    _currentSectionRequestedZ = 0.0f;
    _chunkSpawnQueue.clear();
    if (_context.ChunkBuilder) _context.ChunkBuilder->CleanAllChunks();
    if (_context.EntityManager) _context.EntityManager->CleanupAllEntities();
}

// On false the old track is already gone and _currentSection is invalid, so Process places nothing
// until a later call succeeds.
bool RouteGenerationSystem::PrepareRoute(RouteConfig* routeConfig) {
    if (!routeConfig) routeConfig = _routeConfig;
    ClearTrack();
    _currentStartPos = _startPos;
    _observerPosition = 0.0f;
    _scheduler = routeConfig->Scheduler();
    _routeConstraints = routeConfig->Constraints();
    _context.RouteConfig = routeConfig;
    const auto seed = static_cast<uint32_t>(routeConfig->Seed());
    _context.Random.SetGenerator(std::make_shared<MTRandomGen>(seed));
    if (!_currentThemeAdapter) return false;

    _context.ChunkBuilder->Prepare(_origin);
    // The pacing of the scenery follows the seed too: it decides how many numbers the dressing draws.
    _assetSpawnRandom.SetGenerator(std::make_shared<MTRandomGen>(seed));
    // Repeats the reset from PrepareTheme, now that the generator carries this route's seed.
    _currentThemeAdapter->ResetSpawnStates(_assetSpawnRandom);

    SectionConfig* section = FirstSection();
    if (!section) return false;
    _currentSection = section->MakeInstance(_context.Random);
    const bool quickPlay = _quickPlaySection->QuickPlayAsset() != nullptr;
    // A section without a quick play asset can only have come from the scheduler, so _scheduler is
    // not null in the second branch. The job is not kept in _spawnJob, so IsWorking does not
    // report it.
    WorkerQueue::Instance()->Enqueue(&_route, quickPlay ? PreloadPools(section->GetChunkTemplates(), 2)
                                                        : PreloadPools(_scheduler->GetAllChunkTemplates(), 1));
    return true;
}

SectionConfig* RouteGenerationSystem::FirstSection() {
    if (SectionConfig* forced = _quickPlaySection->QuickPlayAsset()) return forced;
    if (!_scheduler) return nullptr;
    // Without a forced seed, what sections remember, such as whose turn it is in an alternating
    // one, carries over from the route before.
    if (_context.RouteConfig->IsSeedForced()) _scheduler->Reset();
    _scheduler->OnPrepare(_context.Random);
    return _scheduler->GetNextSection(0, _context.Random, _currentSectionRequestedZ);
}

SectionConfig* RouteGenerationSystem::NextSection() {
    if (!_scheduler) return _quickPlaySection->QuickPlayAsset();
    // Both values move with the world, so the distance does not jump. With a start moved from 0 to
    // -50000, an anchor at 2000 still counts as 52000.
    const float distance = _context.ChunkBuilder->NextAnchorPosition().z - _currentStartPos.z;
    return _scheduler->GetNextSection(Math::TruncateToInt(distance), _context.Random, _currentSectionRequestedZ);
}

// The templates come by value because the coroutine outlives the caller's temporary list. A
// template listed twice just has the same amount set again.
Routine RouteGenerationSystem::PreloadPools(std::vector<Chunk*> templates, int amount) {
    for (const Chunk* chunk : templates) {
        if (chunk) _context.ChunkPool->GetTemplatePool(chunk->GetNode())->preloadAmount = amount;
    }
    _currentThemeAdapter->SetBlockPreloadAmounts(*_context.BlockPool);
    PoolManager::BeginBalancing();
    while (PoolManager::Working()) co_await NextFrame();
}

void RouteGenerationSystem::Process(Vector3 observerPosition) {
    if (!_context.ChunkBuilder) return;
    _observerPosition = observerPosition.z;
    _context.ChunkBuilder->CleanupPassedChunks(_observerPosition);
    // Cleanup can remove a chunk that was placed but never spawned. It must leave the queue before
    // the back is read or spawned.
    std::erase_if(_chunkSpawnQueue, [](const Chunk* chunk) { return !chunk || !chunk->GetNode()->ActiveSelf(); });
    _context.EntityManager->CleanupEntities(_observerPosition);

    // While this is set no new job starts, so the shift cannot fall between two steps of a
    // placement. It is worked out anew at each call, and goes once WorldReposition has brought the
    // runner back within the limit.
    _shouldResetWorld = !IsWorking() && _worldResetDistance < _observerPosition;
    if (!_currentSection.IsValid() || IsWorking() || _shouldResetWorld) return;
    if (ShouldPlaceMoreChunks() || ShouldSpawnMoreChunks()) {
        _spawnJob = WorkerQueue::Instance()->Enqueue(&_route, SpawnChunks());
    }
}

bool RouteGenerationSystem::ShouldPlaceMoreChunks() const {
    // A forced chunk never ends its section, so a queued one would never be reached.
    const bool awaitsQueued = _scheduler && _scheduler->HasQueuedSection() && !_quickPlayChunk->QuickPlayAsset();
    // With the observer at 300, chunks are placed until the anchor reaches 2300, and those
    // starting before 2100 are spawned.
    return awaitsQueued || _context.ChunkBuilder->NextAnchorPosition().z < _observerPosition + DefaultPlaceDistance;
}

bool RouteGenerationSystem::ShouldSpawnMoreChunks() const {
    return !_chunkSpawnQueue.empty() && _chunkSpawnQueue.back()->StartZ() < _observerPosition + DefaultSpawnDistance;
}

// Does one step per frame to spread the cost. All placing comes before any spawning, and the
// conditions are read again after each wait because the observer moves on meanwhile.
Routine RouteGenerationSystem::SpawnChunks() {
    while (ShouldPlaceMoreChunks()) {
        if (!_currentSection.Iterator->HasNextChunk()) {
            SectionConfig* section = NextSection();
            // With no section to follow, placing stops, but chunks already queued are still
            // spawned.
            if (!section) break;
            _currentSection = section->MakeInstance(_context.Random);
            co_await NextFrame();
        }
        PlaceNextChunk();
        co_await NextFrame();
    }
    while (ShouldSpawnMoreChunks()) {
        SpawnNearestChunk();
        co_await NextFrame();
    }
}

void RouteGenerationSystem::PlaceNextChunk() {
    Chunk* original = _quickPlayChunk->QuickPlayAsset();
    if (!original) original = _currentSection.Iterator->GetNextChunkTemplate(_context.Random);
    // The cast gives null for a missing template as well as for one of another type. An iterator
    // has already moved past the bad entry, so the next round goes on with the following one.
    if (!dynamic_cast<CorvaneChunk*>(original)) {
        EngineLog::Error(LogTag, "RouteGenerator: Section {} returned null chunk", _currentSection.Config->Name());
        return;
    }

    ChunkBuilder& builder = *_context.ChunkBuilder;
    const bool inserts = _currentSectionRequestedZ > 0.0f;
    auto* chunk = static_cast<CorvaneChunk*>(
        inserts ? builder.BeginChunkInsertPlacement(original, _currentSectionRequestedZ + _currentStartPos.z)
                : builder.BeginChunkPlacement(original));
    // Keeps the section's chunks in order: a landing requested at 5000 whose first chunk is 120
    // deep asks for 5120 for its second.
    if (inserts) _currentSectionRequestedZ += chunk->Depth();

    // The section's pair is drawn even if the route overrides both sides, so forcing them does not
    // shift the random stream.
    ConstraintPair constraints = _currentSection.Config->GetConstraints(_context.Random);
    if (_routeConstraints.Left) constraints.Left = _routeConstraints.Left;
    if (_routeConstraints.Right) constraints.Right = _routeConstraints.Right;
    chunk->ChunkBlockRenderer()->Constraints = constraints;
    chunk->Theme = _currentThemeAdapter;
    chunk->Prepare(_context.Random, _themeConfig, _currentSection.Config);
    // Colliders stay off until SpawnNearestChunk turns them on.
    chunk->DisableColliders();
    if (inserts) chunk->RefreshTracks();
    builder.FinishChunkPlacement();

    _chunkSpawnQueue.emplace_back(chunk);
    // A full sort, since an inserted chunk can lie nearer than chunks queued before it.
    std::ranges::sort(_chunkSpawnQueue,
                      [](const CorvaneChunk* a, const CorvaneChunk* b) { return a->CompareTo(*b) < 0; });
}

// Needs a queue that is not empty, which ShouldSpawnMoreChunks checks.
void RouteGenerationSystem::SpawnNearestChunk() {
    CorvaneChunk* chunk = _chunkSpawnQueue.back();
    _chunkSpawnQueue.pop_back();
    chunk->Spawn();
    chunk->EnableColliders();
    ChunkBlockRenderer& renderer = *chunk->ChunkBlockRenderer();
    // The dressing belongs to the renderer's owner and not to _route, and IsWorking does not wait
    // for it. It draws from the same stream as the choice of sections.
    WorkerQueue::Instance()->Enqueue(
        renderer.DressingOwner(),
        renderer.SpawnBlockAssets(_currentThemeAdapter, _context.BlockPool, &_context.Random));
}

// Call it when ShouldResetWorld holds, as nothing here checks for a running job. The spawn queue
// needs no new sort, because its chunks all shift alike.
void RouteGenerationSystem::WorldReposition(float amount) {
    _currentStartPos.z -= amount;
    _observerPosition -= amount;
    _context.ChunkBuilder->WorldReposition(amount);
    if (_currentThemeAdapter) _currentThemeAdapter->WorldReposition(amount);
}

Vector3 RouteGenerationSystem::FindReviveSpot(Vector3 position) const {
    if (const Chunk* next = _context.ChunkBuilder->FindNextChunk(position)) return next->GetNode()->Position();
    EngineLog::Warning(LogTag, "Unable to find revive chunk");
    // With no chunk ahead, the spot is above and ahead of the given one: (0, 0, 100) becomes (0,
    // 70, 212.5).
    return position + Vector3(0.0f, 70.0f, 112.5f);
}

}  // namespace Quarn::Corvane
