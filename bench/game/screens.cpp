#include <ctime>

#include "drive/script.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "figures.h"
#include "tireless_player.h"

namespace Quarn::Corvane {
namespace {

constexpr int Seconds = TirelessPlayer::FramesPerSecond;

struct Screen {
    std::string_view name;
    std::string_view view;
};

constexpr Screen Screens[] = {
    {"shop page", "ui/views/500_Shop"},
    {"season panel", "ui/views/340_SeasonHunt"},
    {"world map", "ui/views/700_WorldMap"},
};

double Milliseconds(clockid_t clock = CLOCK_MONOTONIC) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// A drawn frame and its parts on the main thread: the game's step, handing what is drawn to the renderer, and then
/// waiting for the renderer's threads. Those are wall times; the thread times say what a part costs at any load.
struct Frames {
    std::vector<double> whole, step, handOver, wait, handOverThread, allThreads, drawCalls, triangles;
};

/// The frames of a screen that stands still, once its opening has played.
Frames DrawScreen(TirelessPlayer& player, const Screen& screen, int count) {
    player.GoHome();
    ScriptRunner(player.Game()).Run(fmt::format("open-view {}\nwait 2", screen.view));
    Frames frames;
    for (int frame = 0; frame < count; ++frame) {
        const double start = Milliseconds();
        const double startAllThreads = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        player.Game().Step();
        const double stepped = Milliseconds();
        const double steppedThread = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
        Graphics::DrawFrame();
        const double handedOver = Milliseconds();
        const double handedOverThread = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
        Display::Current()->Present();
        const double end = Milliseconds();
        frames.whole.push_back(end - start);
        frames.step.push_back(stepped - start);
        frames.handOver.push_back(handedOver - stepped);
        frames.wait.push_back(end - handedOver);
        frames.handOverThread.push_back(handedOverThread - steppedThread);
        frames.allThreads.push_back(Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - startAllThreads);
        frames.drawCalls.push_back(Graphics::Stats().drawCalls);
        frames.triangles.push_back(Graphics::Stats().triangles);
    }
    return frames;
}

}  // namespace

void MeasureDrawnScreens() {
    const auto display = Display::OpenOffscreen(DriveOptions().size);
    TirelessPlayer player;
    for (const Screen& screen : Screens) {
        const Frames frames = DrawScreen(player, screen, 10 * Seconds);
        Report(fmt::format("Frame of the {}, drawn at 540 x 960: median", screen.name), Percentile(frames.whole, 0.5),
               "ms", 16);
        ReportDetail("99th percentile", Percentile(frames.whole, 0.99), "ms");
        ReportDetail("the game's step: median", Percentile(frames.step, 0.5), "ms");
        ReportDetail("handing it to the renderer: median", Percentile(frames.handOver, 0.5), "ms");
        ReportDetail("  of which the main thread's own time", Percentile(frames.handOverThread, 0.5), "ms");
        ReportDetail("waiting for the renderer's threads: median", Percentile(frames.wait, 0.5), "ms");
        ReportDetail("time of all threads, the renderer's included: median", Percentile(frames.allThreads, 0.5), "ms");
        ReportDetail("draw calls: median", Percentile(frames.drawCalls, 0.5), "");
        ReportDetail("triangles: median", Percentile(frames.triangles, 0.5), "");
    }
}

}  // namespace Quarn::Corvane
