/*
 * Times frames and queries of the physics and animation code: resting colliders, a ray with an
 * overlap, a moving character controller and an animated rig. Each benchmark creates its own
 * application and scene, then hands a single step to a shared routine that warms it up, times it
 * and counts allocations.
 */
#include <benchmark/benchmark.h>

#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "engine/scene/application.h"
#include "support/allocations.h"

namespace Quarn {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr float CellDepth = 11.25f;

/// Times `frame` once it has warmed up, and reports its allocations.
template <class Frame>
void MeasureSteady(benchmark::State& state, Frame frame) {
    for (int warmUp = 0; warmUp < 500; ++warmUp) frame();
    // Created after the warm-up, so that allocations made while things settle are not counted. The
    // figure is the total over the timed loop, not per iteration.
    const AllocationCounter allocations;
    for (auto _ : state) frame();
    // Read before the counter is stored, as adding an entry to `state.counters` may itself
    // allocate.
    const auto count = static_cast<double>(allocations.Count());
    state.counters["allocations"] = count;
}

/// Three lanes of floor, one box per cell.
void LayTrack(int64_t colliders) {
    for (int index = 0; index < colliders; ++index) {
        // Integer division puts three boxes in a row: index 7 falls in row 2, lane 0, at z 22.5.
        const int row = index / 3;
        Node* node = Node::Create("Floor");
        node->SetLayer(Layers::IndexOf("Environment"));
        // A box 14 high centred at -7 has its top at 0, the height the runner moves on.
        node->SetPosition({20 * (index % 3 - 1), -7, CellDepth * row});
        node->AddComponent<BoxCollider>()->SetSize({20, 14, CellDepth});
    }
}

void FrameWithRestingColliders(benchmark::State& state) {
    Application application;
    LayTrack(state.range());
    MeasureSteady(state, [&] { application.RunFrame(FrameTime); });
}
BENCHMARK(FrameWithRestingColliders)->Arg(3)->Arg(3000);

void RayAndOverlap(benchmark::State& state) {
    Application application;
    // 3000 boxes make 1000 rows, 11,250 deep, so the queries at z 5000 have floor far to both
    // sides.
    LayTrack(3000);
    // Kept outside the step and of fixed size, so the results need no new storage each time.
    std::array<Ref<Collider>, 100> found;
    MeasureSteady(state, [&] {
        benchmark::DoNotOptimize(Physics::Raycast({0, 5, 5000}, Math::Down, 50));
        benchmark::DoNotOptimize(Physics::OverlapSphere({0, 5, 5000}, 20, found));
    });
}
BENCHMARK(RayAndOverlap);

void FrameWithControllerMove(benchmark::State& state) {
    Application application;
    LayTrack(3000);
    Node* runner = Node::Create("Runner");
    runner->SetLayer(Layers::IndexOf("Character"));
    auto* controller = runner->AddComponent<CharacterController>();
    controller->SetRadius(2);
    controller->SetHeight(10);
    controller->SetCenter({0, 5, 0});
    MeasureSteady(state, [&] {
        // At 250 a second a frame moves about 4.2, so the runner goes back to the start after some
        // 240 frames, long before the track ends.
        if (runner->Position().z > 1000) runner->SetPosition({0, controller->SkinWidth(), 0});
        controller->Move(Vector3(0, -0.01f, 250) * FrameTime);
        application.RunFrame(FrameTime);
    });
}
BENCHMARK(FrameWithControllerMove);

void FrameWithRunnerAnimator(benchmark::State& state) {
    Application application;
    // The two states name each other in `to`, so that the animation keeps going round however many
    // frames are run.
    Resources::AddFile("bench_runner.yaml", R"(
type: AnimatorController
model: models/characters/rig
layers:
  Base:
    fade: 0.2
    states:
      Run: {clip: run, to: Roll}
      Roll: {clip: roll, to: Run}
)");
    Node* rig = Instantiate(Resources::Load<Node>("models/characters/rig"));
    rig->AddComponent<Animator>()->SetController(Resources::Load<AnimatorController>("bench_runner"));
    MeasureSteady(state, [&] { application.RunFrame(FrameTime); });
}
BENCHMARK(FrameWithRunnerAnimator);

}  // namespace
}  // namespace Quarn
