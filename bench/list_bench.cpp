/*
 * Times one frame of a scrolling list with 50 and with 10,000 items, so that the two can be
 * compared. Each step moves the list, runs an application frame and prepares the canvas drawings,
 * but renders nothing.
 */
#include <benchmark/benchmark.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/render/canvas_drawing.h"
#include "engine/scene/application.h"
#include "ui/numbered_list.h"

namespace Quarn::Corvane {
namespace {

/// A frame up to the drawing, while the list scrolls a tenth of a row. The number of items must not matter.
void ScrollRecyclingList(benchmark::State& state) {
    Application application;
    NumberedList::AddRowTemplate();
    Resources::AddFile("bench/list.yaml", "Canvas: {}\nchildren: {List: {base: ui/widgets/recycle_list}}");
    Canvas* canvas = Instantiate(Resources::Load<Canvas>("bench/list"));
    const NumberedList numbers(*canvas->GetNode(), static_cast<int>(state.range(0)));
    ScrollRect* scroll = numbers.list->GetComponent<ScrollRect>();

    int frame = 0;
    const auto runFrame = [&] {
        // Goes from 20 rows down to 0 and back in steps of 0.1. Frame 399 gives 19.9 and frame 400
        // gives 20, so the repeat makes no jump.
        const float rows = 0.1f * static_cast<float>(std::abs(frame++ % 400 - 200));
        // Dividing by the item count turns rows into a share of the list: 20 rows are 0.4 of 50
        // items, giving 0.35, but 0.002 of 10,000, giving 0.748.
        scroll->SetVerticalNormalizedPosition(0.75f - rows / static_cast<float>(state.range(0)));
        application.RunFrame(1.0f / 60.0f);
        Service<CanvasSystem>().PrepareDrawings();
    };
    // Untimed, so that the list's first set-up stays out of the figures.
    for (int i = 0; i < 10; ++i) runFrame();
    for (auto _ : state) runFrame();
    state.counters["rowsMade"] = static_cast<double>(numbers.RowsMade());
    state.counters["drawCalls"] = static_cast<double>(canvas->PrepareDrawing().batches.size());
}
BENCHMARK(ScrollRecyclingList)->Arg(50)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Quarn::Corvane
