#pragma once

#include <memory>
#include <vector>

#include "foundation/async/worker_queue.h"
#include "foundation/math/random.h"
#include "foundation/math/toggle_value.h"
#include "foundation/systems/system_provider.h"
#include "runner/world/route/sections.h"

namespace Quarn::Corvane {

class ChunkBuilder;
class CorvaneChunk;
class EntityManager;
class QuickPlayChunkManager;
class QuickPlaySectionConfigManager;
class RunnerCoreThemeAdapter;
class Scheduler;
class SpawnPool;
class ThemeConfig;

/// What a route is made from.
class RouteConfig : public Asset {
    QUARN_OBJECT(RouteConfig, Asset)

public:
    Corvane::Scheduler* Scheduler() const { return _scheduler; }
    /// A fresh one at every call, unless it is forced.
    int Seed() const;
    bool IsSeedForced() const { return _forceSeed.On; }
    void OverrideSeed(int seed);
    /// A side that is set here wins over the sections'.
    const ConstraintPair& Constraints() const { return _forceConstraints; }

private:
    Ref<Corvane::Scheduler> _scheduler;
    ToggleInt _forceSeed;
    ConstraintPair _forceConstraints;
};

/// What the parts of a route share. The builder, the entity manager and the pools are null until the system is
/// initialized.
struct RouteContext {
    std::shared_ptr<Corvane::ChunkBuilder> ChunkBuilder;
    QuarnRandom Random;  ///< Every decision of the route draws from this one seeded stream.
    Ref<Corvane::RouteConfig> RouteConfig;
    std::shared_ptr<Corvane::EntityManager> EntityManager;
    Ref<SpawnPool> BlockPool;
    Ref<SpawnPool> ChunkPool;
};

/// Builds the track ahead of the runner, in small steps on the work queue, and removes it behind.
class RouteGenerationSystem : public ConfigAssetSystem {
    QUARN_OBJECT(RouteGenerationSystem, ConfigAssetSystem)

public:
    static constexpr const char* ChunkPoolName = "Chunks";
    static constexpr float DefaultPlaceDistance = 2000.0f;  ///< Chunks are laid out this far ahead,
    static constexpr float DefaultSpawnDistance = 1800.0f;  ///< and come to life this far ahead.

    /// Makes the pools.
    void Initialize() override;
    void PrepareTheme(ThemeConfig* themeConfig);
    /// Clears the track and drops the city's pooled art.
    void UnloadTheme();
    /// Clears the track and starts a route, by default the configured one. Returns whether it queued any work.
    bool PrepareRoute(RouteConfig* routeConfig = nullptr);

    /// Each frame, with the runner's position.
    void Process(Vector3 observerPosition);
    /// Moves the whole track back along z.
    void WorldReposition(float amount);
    /// The start of the next chunk.
    Vector3 FindReviveSpot(Vector3 position) const;

    /// Where the first chunk of a route starts.
    Vector3 Origin() const { return _origin; }
    /// Where the runner started, and so the zero of route distances. It moves with the world.
    Vector3 StartPos() const { return _currentStartPos; }
    float WorldResetDistance() const { return _worldResetDistance; }
    /// The runner is far enough out that the world should be moved back, and no chunk is being placed.
    bool ShouldResetWorld() const { return _shouldResetWorld; }
    bool IsWorking() const { return _spawnJob && !_spawnJob->IsDone(); }
    bool DidSpawnAllChunks() const { return !_currentSection.IsValid() || !_currentSection.Iterator->HasNextChunk(); }
    RouteContext& Context() { return _context; }
    /// The route that `PrepareRoute` builds when it is given none.
    RouteConfig* DefaultRouteConfig() const { return _routeConfig; }

private:
    void ClearTrack();
    SectionConfig* FirstSection();
    SectionConfig* NextSection();
    bool ShouldPlaceMoreChunks() const;
    bool ShouldSpawnMoreChunks() const;
    Routine PreloadPools(std::vector<Chunk*> templates, int amount);
    Routine SpawnChunks();
    void PlaceNextChunk();
    void SpawnNearestChunk();

    Vector3 _origin{0.0f, 0.0f, -180.0f};
    Vector3 _startPos{0.0f};
    float _worldResetDistance = 50000.0f;
    Ref<RouteConfig> _routeConfig;

    RouteContext _context;
    Vector3 _currentStartPos{0.0f};
    float _observerPosition = 0.0f;
    bool _shouldResetWorld = false;
    Ref<Scheduler> _scheduler;
    ConstraintPair _routeConstraints;
    SectionInstance _currentSection;
    float _currentSectionRequestedZ = 0.0f;           ///< Above 0: the route distance where its next chunk is inserted.
    std::vector<Ref<CorvaneChunk>> _chunkSpawnQueue;  ///< Placed but not spawned; the nearest is last.
    std::shared_ptr<WorkerQueue::Task> _spawnJob;
    Scope _route;  ///< Owns the queued jobs, which end with their route.
    Ref<QuickPlayChunkManager> _quickPlayChunk;
    Ref<QuickPlaySectionConfigManager> _quickPlaySection;
    Ref<ThemeConfig> _themeConfig;
    std::shared_ptr<RunnerCoreThemeAdapter> _currentThemeAdapter;
    QuarnRandom _assetSpawnRandom;
};

}  // namespace Quarn::Corvane
