/*
 * Times a pool that spawns and takes back a row of instances, and fails if that allocates once the
 * pool is warm. The same pass serves for warming up, untimed, and for measuring.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/application.h"
#include "foundation/pooling/pool_manager.h"
#include "support/allocations.h"

namespace Quarn::Corvane {
namespace {

/// Spawns a row of small trees below another parent and despawns them again, as a passing chunk does with its coins.
void SpawnAndDespawnFromAWarmPool(benchmark::State& state) {
    const Application application;
    Node* coin = Node::CreateTemplate("Coin");
    // The inner call runs first, so `Glow` hangs below `Model`, which hangs below the template.
    Node::Create("Glow", Node::Create("Model", coin));
    SpawnPool* pool = PoolManager::Pools().Create("Entities");
    Node* chunk = Node::Create("Chunk");

    std::vector<Node*> row(state.range(0));
    const auto passChunk = [&] {
        // The whole row is spawned before any goes back, so the pool has to supply 100 instances
        // at once instead of reusing one.
        for (Node*& instance : row) instance = pool->Spawn(coin, Math::Forward, Math::Identity, chunk);
        for (Node* instance : row) pool->Despawn(instance);
    };
    passChunk();
    passChunk();

    int64_t allocations = 0;
    for (auto _ : state) {
        // A new counter for each pass leaves out what the benchmark library does in between.
        const AllocationCounter counter;
        passChunk();
        allocations += counter.Count();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("A warm pool must not allocate.");
}
BENCHMARK(SpawnAndDespawnFromAWarmPool)->Arg(100);

}  // namespace
}  // namespace Quarn::Corvane
