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
    /// Opened with its sample state over the home screen; none for the home screen itself.
    std::string_view view;
    /// Met after a run that this plays until it crashes instead, where the view's name is what `CurrentViewName` says.
    std::string_view run;
};

/// Every view that fills the screen as a player meets it; pop-ups that leave the view below showing are not here.
constexpr Screen Screens[] = {
    {"home screen", ""},
    {"crew panel", "ui/views/200_Me"},
    {"boards panel", "ui/views/201_MeBoards"},
    {"crew selection", "ui/views/210_SelectCrew"},
    {"challenges", "ui/views/300_Challenges"},
    {"challenge's tab", "ui/views/304_ChallengeTab"},
    {"missions", "ui/views/310_Quests"},
    {"top run", "ui/views/320_TopRun"},
    {"top run's result", "ui/views/321_TopRunResult"},
    {"mailbox", "ui/views/330_Mailbox"},
    {"season panel", "ui/views/340_SeasonHunt"},
    {"calendar", "ui/views/350_Calendar"},
    {"daily event", "ui/views/352_DailyEvent"},
    {"word hunt", "ui/views/353_WordHunt"},
    {"shop page", "ui/views/500_Shop"},
    {"outfit's purchase", "ui/views/516_SkinnablePurchase"},
    {"world map", "ui/views/700_WorldMap"},
    {"settings", "ui/views/910_Settings"},
    {"celebration", "ui/views/820_Celebration"},
    {"reward", "ui/views/400_Reward"},
    // Longer than the runs between the views, so that its score is the best.
    {"new high score", "800_NewHighScore", "autoplay 8"},
    {"box's opening", "410_OpenLootbox", "raise MysteryBoxPickedUp\nautoplay 3"},
    {"end of a run", "810_EndRun", "autoplay 3"},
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

/// Times each frame that `before` leads into, for as many frames.
template <class Before>
void DrawFrames(TirelessPlayer& player, int count, Frames& frames, Before before) {
    for (int frame = 0; frame < count; ++frame) {
        before();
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
}

/// Plays `run` until the runner crashes and then goes through the screens after it up to `view`.
void CrashOnTheWayTo(TirelessPlayer& player, std::string_view run, std::string_view view) {
    ScriptRunner script(player.Game());
    script.Run(fmt::format("tap Play\nwait-until runState == Playing 10\n{}\nwait-until alive == false 90", run));
    for (int attempt = 0; attempt < 30; ++attempt) {
        const std::string current = CurrentViewName();
        if (current == view) return;
        // The run's own view stays while the crash plays out.
        script.Run(current == "100_Hud" || current.empty() ? "wait 1" : WayOutOf(current) + "\nwait 1");
    }
    throw DriveError(fmt::format("a crash did not lead to {}", view));
}

/// The frames of a screen that stands still, once its opening has played.
Frames DrawScreen(TirelessPlayer& player, const Screen& screen, int count) {
    player.GoHome();
    if (!screen.run.empty()) {
        CrashOnTheWayTo(player, screen.run, screen.view);
        ScriptRunner(player.Game()).Run("wait 2");
    } else {
        ScriptRunner(player.Game())
            .Run(screen.view.empty() ? "wait 2" : fmt::format("open-view {}\nwait 2", screen.view));
    }
    Frames frames;
    DrawFrames(player, count, frames, [] {});
    return frames;
}

/// Frames of a run, once it is under way; added to what `frames` holds.
void DrawRun(TirelessPlayer& player, int count, Frames& frames) {
    Frames warmUp;
    DrawFrames(player, Lengthened(2 * Seconds), warmUp, [&] { player.Steer(); });
    DrawFrames(player, count, frames, [&] { player.Steer(); });
}

void Append(Frames& to, const Frames& from) {
    for (auto part : {&Frames::whole, &Frames::step, &Frames::handOver, &Frames::wait, &Frames::handOverThread,
                      &Frames::allThreads, &Frames::drawCalls, &Frames::triangles}) {
        (to.*part).insert((to.*part).end(), (from.*part).begin(), (from.*part).end());
    }
}

}  // namespace

void MeasureDrawnScreens() {
    const auto display = Display::OpenOffscreen(DriveOptions().size);
    TirelessPlayer player;
    // The load of the machine moves every figure, so each view is weighed against a run drawn just before it and
    // just after it: against the mean of the two medians.
    Frames run;
    Frames before;
    DrawRun(player, Lengthened(2 * Seconds), before);
    for (const Screen& screen : Screens) {
        const Frames frames = DrawScreen(player, screen, Lengthened(3 * Seconds));
        Frames after;
        DrawRun(player, Lengthened(2 * Seconds), after);
        const auto against = [&](auto part) {
            const double runs = (Percentile(before.*part, 0.5) + Percentile(after.*part, 0.5)) / 2;
            return Percentile(frames.*part, 0.5) / runs;
        };
        Append(run, before);
        Report(fmt::format("Frame of the {} against the run's: median", screen.name), against(&Frames::whole), "", 1);
        ReportDetail("the frame itself: median", Percentile(frames.whole, 0.5), "ms");
        ReportDetail("99th percentile", Percentile(frames.whole, 0.99), "ms");
        ReportDetail("the game's step: median", Percentile(frames.step, 0.5), "ms");
        ReportDetail("handing it to the renderer: median", Percentile(frames.handOver, 0.5), "ms");
        ReportDetail("  of which the main thread's own time", Percentile(frames.handOverThread, 0.5), "ms");
        ReportDetail("waiting for the renderer's threads: median", Percentile(frames.wait, 0.5), "ms");
        ReportDetail("time of all threads, the renderer's included: median", Percentile(frames.allThreads, 0.5), "ms");
        ReportDetail("  against the run's", against(&Frames::allThreads), "");
        ReportDetail("draw calls: median", Percentile(frames.drawCalls, 0.5), "");
        ReportDetail("triangles: median", Percentile(frames.triangles, 0.5), "");
        before = std::move(after);
    }
    Append(run, before);
    Report("Frame of a run, drawn at 540 x 960, around them: median", Percentile(run.whole, 0.5), "ms", 16);
    ReportDetail("time of all threads, the renderer's included: median", Percentile(run.allThreads, 0.5), "ms");
}

}  // namespace Quarn::Corvane
