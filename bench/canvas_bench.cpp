/*
 * Times a canvas screen's frames up to the point of drawing, once with nothing changing and once
 * with one text set anew in each frame. Both benchmarks build the same screen from resources
 * registered in memory, then repeat a whole application frame followed by the canvas system's
 * preparation of drawings.
 */
#include <benchmark/benchmark.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/text.h"
#include "engine/render/canvas_drawing.h"
#include "engine/resources/resources.h"
#include "engine/scene/application.h"
#include "support/allocations.h"

namespace Quarn {
namespace {

/// A hundred cards, each with an icon and a number: 300 graphics.
class CardScreen {
public:
    CardScreen() {
        Resources::AddFile("bench/screen.yaml", "{Canvas: {}, GridLayoutGroup: {cellSize: [140, 250]}}");
        Resources::AddFile("bench/card.yaml", R"(
Image: ui/sprites/card_blue
children:
  Icon: {rect: {anchor: top, size: 100}, Image: ui/icons/star}
  Count: {rect: {anchor: stretch-bottom, height: 80}, Text: {style: ui/text#Small, text: "1250"}}
)");
        canvas = Instantiate(Resources::Load<Canvas>("bench/screen"));
        for (int i = 0; i < 100; ++i) Instantiate(Resources::Load<Node>("bench/card"), canvas->GetNode());
        // Two frames run here, so that work done only in a screen's first frames stays out of the
        // timed loops.
        for (int i = 0; i < 2; ++i) RunUpToDrawing();
    }

    void RunUpToDrawing() {
        _application.RunFrame(1.0f / 60.0f);
        Service<CanvasSystem>().PrepareDrawings();
    }

    Canvas* canvas = nullptr;

private:
    Application _application;
};

/// Must stay within 50 microseconds and 20 draw calls, with no allocation.
void StillScreen(benchmark::State& state) {
    CardScreen screen;
    int64_t allocated = 0;
    for (auto _ : state) {
        const AllocationCounter allocations;
        screen.RunUpToDrawing();
        allocated += allocations.Count();
    }
    // A sum over all iterations, not an average, so a single allocation anywhere shows.
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["drawCalls"] = static_cast<double>(screen.canvas->PrepareDrawing().batches.size());
}
BENCHMARK(StillScreen)->Unit(benchmark::kMicrosecond);

void ScreenWithOneChangingNumber(benchmark::State& state) {
    CardScreen screen;
    Text* label = screen.canvas->GetComponentInChildren<Text>();
    int score = 0;
    for (auto _ : state) {
        // Shows 1, 2 and so on to 9999, then 0, so the text differs from the last one in each
        // frame.
        label->SetText(fmt::format_int(++score % 10000).c_str());
        screen.RunUpToDrawing();
    }
}
BENCHMARK(ScreenWithOneChangingNumber)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Quarn
