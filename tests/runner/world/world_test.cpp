/*
 * Runs track generation and spawning with no player: a plain number, observer, is the position
 * along the track, and the test moves it. SetUp registers and initialises the systems, Enter picks
 * the city and waits for its route, and Advance then walks forward. Both Enter and Advance rely on
 * Settle to bring track and spawns up to the observer.
 */
#include "runner/world/world_test.h"

#include "foundation/pooling/pool_manager.h"
#include "profile/profile_model.h"
#include "runner/session/tutorial/tutorial_model.h"
#include "runner/world/chunks/chunk.h"
#include "runner/world/route/chunk_builder.h"
#include "runner/world/theme/theme_system.h"

namespace Quarn::Corvane {

WorldTest::WorldTest()
    : route(*Resources::Load<RouteGenerationSystem>("world/systems#RouteGeneration")),
      spawning(*Resources::Load<SpawnController>("world/systems#SpawnController")),
      _warningHook([this](const LogEntry& entry) {
          if (entry.severity == Severity::Warning) warnings.emplace_back(entry.message);
      }) {}

void WorldTest::SetUp() {
    GameTest::SetUp();
    CurrentProfile().Tutorial().SkipTutorialOverride(DateTime::UtcNow());
    SystemProvider::Register(route);
    SystemProvider::Register(spawning);
    PoolManager::SetBalancingEnabled(true);
    route.Initialize();
    ThemeSystem::Instance().Initialize();
}

void WorldTest::Enter(const std::string& city) {
    ThemeSystem& themes = ThemeSystem::Instance();
    themes.IsInCity(city) ? themes.GenerateRoute() : themes.TravelTo(city);
    ASSERT_TRUE(StepUntil([&] { return themes.IsRouteReady(); }));
    spawning.ResetSpawnController();
    observer = 0.0f;
    Settle();
}

void WorldTest::Advance(float distance) {
    constexpr float stride = 50.0f;
    // Goes in whole strides, so the distance is rounded up: 120 takes three steps and moves 150.
    for (float done = 0.0f; done < distance; done += stride) {
        observer += stride;
        Settle();
        if (!route.ShouldResetWorld()) continue;
        // Observer, route and spawns must shift by the same distance, or they no longer line up.
        observer -= route.WorldResetDistance();
        route.WorldReposition(route.WorldResetDistance());
        spawning.WorldReposition(route.WorldResetDistance());
    }
}

void WorldTest::Settle() {
    route.Process({0.0f, 0.0f, observer});
    // The queue has to drain first, so that spawns are updated against finished track.
    ASSERT_TRUE(StepUntil([] { return !WorkerQueue::Instance()->HasQueuedWork(); }));
    spawning.UpdateSpawns();
}

std::vector<CorvaneChunk*> WorldTest::Chunks() {
    std::vector<CorvaneChunk*> chunks;
    // The cast is unchecked, so the builder must hold CorvaneChunk objects.
    for (Chunk* chunk : route.Context().ChunkBuilder->Chunks()) chunks.push_back(static_cast<CorvaneChunk*>(chunk));
    return chunks;
}

}  // namespace Quarn::Corvane
