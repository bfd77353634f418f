/*
 * Times frames of the store tab while its list keeps scrolling, first without a display and then
 * drawn to an offscreen one. Both passes use the same routine, which opens the tab, moves the list
 * along a fixed path and collects one time per frame for the percentiles. The undrawn pass reads
 * the thread's CPU time, the drawn one wall time, so that waiting counts as well.
 */
#include <cmath>
#include <ctime>

#include "drive/script.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/render/display.h"
#include "figures.h"
#include "tireless_player.h"
#include "ui/framework/navigation/navigation_manager.h"
#include "ui/framework/navigation/slice.h"
#include "ui/framework/navigation/slice_manager.h"

namespace Quarn::Corvane {
namespace {

constexpr int Seconds = TirelessPlayer::FramesPerSecond;
constexpr double SweepSeconds = 4.0;  ///< From the top of the store to its end, and as long back.

double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Each step passes a null on to the next, so a missing slice, node or component ends in the same
// exception.
ScrollRect& StoreList() {
    Slice* shop = Navigator().SliceManager()->GetActiveSlice("slice_Shop");
    Node* store = shop ? shop->GetNode()->FindDescendant("Store") : nullptr;
    Node* list = store ? store->FindDescendant("List") : nullptr;
    ScrollRect* scroll = list ? list->GetComponent<ScrollRect>() : nullptr;
    if (!scroll) throw std::runtime_error("the store's list is not on screen");
    return *scroll;
}

/// Frames of the store tab while its list sweeps up and down, as a thumb would move it.
std::vector<double> ScrollStore(TirelessPlayer& player, int count, clockid_t clock) {
    ScriptRunner(player.Game()).Run("open-view ui/views/500_Shop\nwait 1\ntap StoreTab\nwait 1");
    ScrollRect& list = StoreList();
    std::vector<double> milliseconds;
    for (int frame = 0; frame < count; ++frame) {
        // The phase runs from 0 to 2 in 480 frames. Frame 0 gives position 1, the top; frame 120
        // gives 0.5, frame 240 gives 0, the end, and frame 360 is back at 0.5.
        const double phase = std::fmod(frame / (SweepSeconds * Seconds), 2.0);
        list.SetVerticalNormalizedPosition(static_cast<float>(phase < 1.0 ? 1.0 - phase : phase - 1.0));
        // Read after the list has been moved, so that setting the position is not part of the
        // frame's time.
        const double start = Milliseconds(clock);
        player.Game().Step();
        player.Draw();
        milliseconds.push_back(Milliseconds(clock) - start);
    }
    return milliseconds;
}

}  // namespace

void MeasureStoreScrolling() {
    {
        // The inner block destroys this player before the display opens and the second player
        // starts, so the two games never overlap.
        TirelessPlayer player;
        const std::vector<double> frames = ScrollStore(player, Lengthened(60 * Seconds), CLOCK_THREAD_CPUTIME_ID);
        Report("Frame of the scrolling store, not drawn: median", Percentile(frames, 0.5), "ms", 2);
        Report("Frame of the scrolling store, not drawn: 99th percentile", Percentile(frames, 0.99), "ms", 8);
    }
    // Declared before the player, and so destroyed after it.
    const auto display = Display::OpenOffscreen(DriveOptions().size);
    TirelessPlayer player;
    const std::vector<double> frames = ScrollStore(player, Lengthened(20 * Seconds), CLOCK_MONOTONIC);
    Report("Frame of the scrolling store, drawn at 540 x 960: median", Percentile(frames, 0.5), "ms", 16);
    ReportDetail("99th percentile", Percentile(frames, 0.99), "ms");
}

}  // namespace Quarn::Corvane
