/*
 * Measures the launch to the home screen and the peak of resident memory in a real window. The
 * measuring process prepares a data folder, then starts its own program again with `--window`, and
 * the two talk through a pipe. The new process prints one line at the home screen and another with
 * its peak at the end; the measuring one times the first and parses the second.
 */
#include <cstdio>
#include <cstdlib>

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "figures.h"
#include "foundation/events/event_channel.h"
#include "platform/files.h"
#include "platform/window.h"
#include "runner/character/motor/character_motor.h"
#include "runner/world/game_links.h"
#include "tireless_player.h"

namespace Quarn::Corvane {
namespace {

/// Runs the window's frames until the condition holds, and the frame in which it first does is shown.
void RunUntilDone(Window& window, const std::function<bool()>& isDone) {
    Scope scope;
    Application::Current().Phase(FramePhase::Input).AddListener(&scope, [&] {
        if (isDone()) Application::Current().RequestQuit();
    });
    window.Run();
}

struct WindowedLaunch {
    double secondsToHome = 0;
    double peakMegabytes = 0;
};

/// A new process, so that loading the program and its libraries counts.
WindowedLaunch LaunchInWindow(const std::filesystem::path& dataFolder, int runSeconds) {
    // The link is resolved here because in the shell it would name the shell itself. Paths go
    // through the environment, quoted in the command, so that spaces or quotes in them do no harm.
    setenv("BENCH_PROGRAM", std::filesystem::read_symlink("/proc/self/exe").c_str(), 1);
    setenv("BENCH_FOLDER", dataFolder.c_str(), 1);
    const std::string command = fmt::format(R"(exec "$BENCH_PROGRAM" --window "$BENCH_FOLDER" {})", runSeconds);

    const Stopwatch watch = Stopwatch::StartNew();
    // Closing the pipe waits for the game to end, so one launch is over before the next opens the
    // same folder.
    const std::unique_ptr<FILE, decltype(&pclose)> game(popen(command.c_str(), "r"), pclose);
    const auto nextLine = [&] {
        char line[64];
        if (!game || !std::fgets(line, sizeof line, game.get())) throw std::runtime_error("the game ended early");
        return std::string(line);
    };
    nextLine();
    // Braces are evaluated from left to right: the watch is read before the wait for the second
    // line, which comes only after the run.
    return {watch.Elapsed().TotalSeconds(), std::stod(nextLine())};
}

}  // namespace

void PlayInWindow(const std::filesystem::path& dataFolder, double runSeconds) {
    PlatformOptions options = PlatformOptions::ForThisUser();
    options.dataFolder = dataFolder;
    options.cacheFolder.clear();
    Launch launch(std::move(options));
    Window window("Benchmark", DriveOptions().size);
    Service<AudioSystem>().SetOutput(AudioOutput::OpenSpeakers());
    launch.Boot();

    std::optional<double> homeSince;
    std::optional<Autoplayer> autoplayer;
    RunUntilDone(window, [&] {
        if (!homeSince) {
            // Giving up here leaves both lines unprinted, so the reader meets the end of the pipe
            // and throws.
            if (Time::UnscaledElapsed() > Driver::Patience) return true;
            if (CurrentViewName() != HomeView) return false;
            homeSince = Time::UnscaledElapsed();
            fmt::print("home\n");
        }
        // Negative for the first second at home, in which nothing is played. A `runSeconds` of 5
        // thus quits about six seconds after the home screen shows.
        const double secondsRun = Time::UnscaledElapsed() - *homeSince - 1;
        if (secondsRun < 0 || secondsRun > runSeconds) return secondsRun > runSeconds;
        if (!autoplayer) {
            Resources::Load<EventChannel>("channels/run#PlayerStartedRun")->Raise();
            autoplayer.emplace(*GameLinks::MainMotor());
        }
        autoplayer->Play(Time::UnscaledDeltaTime());
        return false;
    });
    if (homeSince) fmt::print("{}\n", PeakResidentMegabytes());
    launch.Quit();
}

void MeasureLaunchAndResidentMemory() {
    const TemporaryFolder folder;
    {
        TirelessPlayer player({.platform = {.dataFolder = folder.Path()}, .date = DateTime::UtcNow().AddMinutes(-10)});
        player.Steer();
        player.Game().Wait(2);
        player.GoHome();
        player.Game().Quit();
    }
    std::vector<double> seconds;
    const int launches = Lengthened(5);
    for (int launch = 0; launch < launches; ++launch) seconds.push_back(LaunchInWindow(folder.Path(), 0).secondsToHome);
    Report(fmt::format("Launch to the home screen, with a window: median of {}", launches), Percentile(seconds, 0.5),
           "s", 1.5);
    // A launch of its own, as those timed above are asked for no run.
    Report("Resident memory, with a window: peak up to 20 s of a run",
           LaunchInWindow(folder.Path(), Lengthened(20)).peakMegabytes, "MB", 300);
}

}  // namespace Quarn::Corvane
