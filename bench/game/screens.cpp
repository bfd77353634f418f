#include <ctime>

#include "drive/script.h"
#include "engine/render/display.h"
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

double Milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The frames of a screen that stands still, once its opening has played.
std::vector<double> DrawScreen(TirelessPlayer& player, const Screen& screen, int count) {
    player.GoHome();
    ScriptRunner(player.Game()).Run(fmt::format("open-view {}\nwait 2", screen.view));
    std::vector<double> milliseconds;
    for (int frame = 0; frame < count; ++frame) {
        const double start = Milliseconds();
        player.Game().Step();
        player.Draw();
        milliseconds.push_back(Milliseconds() - start);
    }
    return milliseconds;
}

}  // namespace

void MeasureDrawnScreens() {
    const auto display = Display::OpenOffscreen(DriveOptions().size);
    TirelessPlayer player;
    for (const Screen& screen : Screens) {
        const std::vector<double> frames = DrawScreen(player, screen, 10 * Seconds);
        Report(fmt::format("Frame of the {}, drawn at 540 x 960: median", screen.name), Percentile(frames, 0.5), "ms",
               16);
        ReportDetail("99th percentile", Percentile(frames, 0.99), "ms");
    }
}

}  // namespace Quarn::Corvane
