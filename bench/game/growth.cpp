/*
 * Measures how much memory grows over long play, once within long stretches and once over many
 * short runs. Each measurement plays a first part to let memory settle, takes a reading, plays the
 * rest, and reports the growth against that reading.
 */
#include <fmt/format.h>

#include "engine/render/display.h"
#include "figures.h"
#include "tireless_player.h"

namespace Quarn::Corvane {
namespace {

// Declaring one takes the reading, as the initialisers run at that moment; where it is declared
// therefore matters.
struct Memory {
    double resident = ResidentMegabytes();
    double heap = HeapMegabytes();
};

/// Draws now and then, so that what the renderer keeps is counted without waiting for every frame.
void Play(TirelessPlayer& player, int seconds) {
    constexpr int DrawEvery = 4 * TirelessPlayer::FramesPerSecond;
    // Counting from 1 puts the first drawing after four seconds, so a run of 16 seconds is drawn
    // four times, the last in its final frame.
    for (int frame = 1; frame <= seconds * TirelessPlayer::FramesPerSecond; ++frame) {
        player.Steer();
        player.Game().Step();
        if (frame % DrawEvery == 0) player.Draw();
    }
}

void PlayRuns(TirelessPlayer& player, int runs) {
    for (int run = 0; run < runs; ++run) {
        Play(player, 16);
        player.GoHome();
    }
}

void ReportGrowth(std::string_view what, const Memory& before) {
    const Memory after;
    // From 200 MB to 203 MB is 1.5%; memory that shrinks gives a negative figure, which is within
    // the limit.
    Report(what, 100 * (after.resident / before.resident - 1), "%", 2);
    ReportDetail("resident before", before.resident, "MB");
    ReportDetail("heap in use before", before.heap, "MB");
    ReportDetail("heap in use after", after.heap, "MB");
}

}  // namespace

void MeasureGrowthOverAnHour() {
    const auto display = Display::OpenOffscreen(DriveOptions().size);
    TirelessPlayer player;
    const int from = Lengthened(5 * 60);
    // At full length, 300 and 3,600 seconds: minute 5 to 60.
    const int to = from + Lengthened(55 * 60);
    Play(player, from);
    const Memory before;
    Play(player, to - from);
    ReportGrowth(fmt::format("Growth of resident memory, minute {:g} to {:g}", from / 60.0, to / 60.0), before);
}

void MeasureGrowthOverManyRuns() {
    const auto display = Display::OpenOffscreen(DriveOptions().size);
    TirelessPlayer player;
    const int from = Lengthened(10);
    const int to = from + Lengthened(190);
    PlayRuns(player, from);
    const Memory before;
    PlayRuns(player, to - from);
    ReportGrowth(fmt::format("Growth of resident memory, run {} to {}", from, to), before);
}

}  // namespace Quarn::Corvane
