/*
 * Plays a run frame by frame and reports how long its frames take and how often they allocate,
 * first without a display and then with one offscreen. Both measurements share one loop, which
 * steers, then steps and draws under the clock it is given, and keeps a sample of each figure per
 * frame. The percentiles are taken from those samples once the play is over.
 */
#include <algorithm>
#include <ctime>

#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "figures.h"
#include "support/allocations.h"
#include "tireless_player.h"

namespace Quarn::Corvane {
namespace {

constexpr int Minute = 60 * TirelessPlayer::FramesPerSecond;

double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The lists grow together, so the same index means the same frame in each.
struct Frames {
    std::vector<double> milliseconds;
    std::vector<double> allocations;
    std::vector<double> triangles;  ///< Drawn in the frame, when it is drawn.
    std::vector<double> drawCalls;
    std::vector<double> allThreads;  ///< Their time, the renderer's included.

    // A frame counts once however much it allocates: 3 such frames among 600 give 0.5. At least
    // one frame must have been played, which `Lengthened` ensures.
    double PercentThatAllocate() const {
        const auto allocating = std::ranges::count_if(allocations, [](double count) { return count > 0; });
        return 100.0 * static_cast<double>(allocating) / static_cast<double>(allocations.size());
    }
};

/// The player's own thinking, and the screens between runs, are not counted.
Frames Play(TirelessPlayer& player, int count, clockid_t clock) {
    Frames frames;
    for (int frame = 0; frame < count; ++frame) {
        player.Steer();
        const AllocationCounter counter;
        const double start = Milliseconds(clock);
        const double startAllThreads = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        player.Game().Step();
        player.Draw();
        // Both clocks are read before their samples are stored, so that growing the lists does not
        // add to the frame's time.
        const double end = Milliseconds(clock);
        frames.allThreads.push_back(Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - startAllThreads);
        frames.allocations.push_back(static_cast<double>(counter.Count()));
        frames.milliseconds.push_back(end - start);
        frames.triangles.push_back(Graphics::Stats().triangles);
        frames.drawCalls.push_back(Graphics::Stats().drawCalls);
    }
    return frames;
}

}  // namespace

void MeasureUndrawnFrames() {
    TirelessPlayer player;
    // The thread's own time, so that other programs do not show in the slowest frames.
    const Frames frames = Play(player, Lengthened(10 * Minute), CLOCK_THREAD_CPUTIME_ID);
    Report("Frame of a run, not drawn: median", Percentile(frames.milliseconds, 0.5), "ms", 0.25);
    Report("Frame of a run, not drawn: 99.9th percentile", Percentile(frames.milliseconds, 0.999), "ms", 3);
    ReportDetail("slowest", Percentile(frames.milliseconds, 1), "ms");
    // With a limit of 0, one frame in twenty may still allocate before this is marked; the next
    // line tells how many do.
    Report("Heap allocations in a steady frame (95th percentile)", Percentile(frames.allocations, 0.95), "", 0);
    ReportDetail("frames that allocate at all", frames.PercentThatAllocate(), "%");
}

void MeasureDrawnFrames() {
    // Opened before the player and, being declared first, closed after it.
    const auto display = Display::OpenOffscreen(DriveOptions().size);
    TirelessPlayer player;
    // Time on the wall, unlike the thread's own time, includes what the frame spends waiting for
    // other threads or the display.
    const Frames frames = Play(player, Lengthened(Minute / 2), CLOCK_MONOTONIC);
    Report("Frame of a run, drawn at 540 x 960: median", Percentile(frames.milliseconds, 0.5), "ms", 16);
    ReportDetail("99th percentile", Percentile(frames.milliseconds, 0.99), "ms");
    ReportDetail("triangles drawn: median", Percentile(frames.triangles, 0.5), "");
    ReportDetail("draw calls: median", Percentile(frames.drawCalls, 0.5), "");
    ReportDetail("time of all threads, the renderer's included: median", Percentile(frames.allThreads, 0.5), "ms");
    ReportDetail("frames that allocate at all", frames.PercentThatAllocate(), "%");
}

}  // namespace Quarn::Corvane
