/*
 * Times an application's frame with nothing added to it, and reports the allocations summed over
 * all iterations, not per frame.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/application.h"
#include "support/allocations.h"

namespace Quarn {
namespace {

void EmptyFrame(benchmark::State& state) {
    Application application;
    const AllocationCounter allocations;
    for (auto _ : state) application.RunFrame(1.0f / 60.0f);
    state.counters["allocations"] = static_cast<double>(allocations.Count());
}
BENCHMARK(EmptyFrame);

}  // namespace
}  // namespace Quarn
