/*
 * Starts the program: it reads the command line, then either prints an answer or runs the game in
 * a window until that closes. `Run` lets the options fill in the platform options, window size,
 * scene and answer, and hands the first three to `Play` if there is no answer. Errors travel up as
 * exceptions to `main`, which prints them and returns a failure code.
 */
#include <fmt/format.h>

#include <csignal>
#include <cstdlib>

#include "app/startup/data_folder_alert.h"
#include "debug/debug_launch.h"
#include "debug/previewer/previewer_catalogue.h"
#include "debug/testlab/testlab.h"
#include "engine/audio/audio_system.h"
#include "platform/command_line.h"
#include "platform/launch.h"
#include "platform/system_ui.h"
#include "platform/window.h"

namespace Quarn {
namespace {

constexpr const char* Title = "Corvane Velders";

/// Says why on screen as well, since a game started from a desktop entry has no terminal.
Launch StartOrSayWhyNot(PlatformOptions options) {
    // Read before `options` is moved from, since the handler below still needs it.
    const std::string culture = options.device.CultureName();
    try {
        return Launch(std::move(options));
    } catch (const DataFolderException& error) {
        Corvane::SayWhyTheGameCannotStart(error, *WindowlessUi(), culture);
        // Thrown on so that `main` also prints the error and the process reports failure.
        throw;
    }
}

void Play(PlatformOptions options, Vector2Int size, std::string_view scene) {
    // The launch comes before the window, so a data folder error is shown without one. Being
    // declared first, it also outlives the window.
    Launch launch = StartOrSayWhyNot(std::move(options));
    Corvane::DebugLaunch::Install();
    Window window(Title, size);
    Service<AudioSystem>().SetOutput(AudioOutput::OpenSpeakers());
    launch.Boot(scene);
    window.Run();
    launch.Quit();
}

void Run(std::span<const char* const> arguments) {
    PlatformOptions options = PlatformOptions::ForThisUser();
    Vector2Int size(0);
    std::string answer;
    CommandLine commandLine;
    commandLine.AddGameOptions(options, size);
    std::string scene(Launch::BootScene);
    Corvane::TestlabLaunch::AddOptions(commandLine, scene);
    Corvane::DebugLaunch::AddOptions(commandLine);
    commandLine.Add("--previewer", "", "opens the animation previewer in place of the game",
                    [&scene](const std::string&) { scene = Corvane::AnimPreviewerSelectorHelper::PreviewerScene; });
    // `Help` is called when the option is met and not here, so its list includes options that are
    // added further down.
    commandLine.Add("--help", "", "show this text",
                    [&](const std::string&) { answer = "Usage: corvane [OPTION]...\n" + commandLine.Help(); });
    commandLine.Add("--version", "", "show the version",
                    [&](const std::string&) { answer = fmt::format("{} {}\n", Title, Platform::AppVersion()); });

    const std::vector<std::string> words = commandLine.Parse(arguments);
    // Checked before the answer, so a stray word is an error even next to `--help`.
    if (!words.empty()) throw std::invalid_argument("unexpected argument " + words.front() + "; try --help");
    if (answer.empty()) {
        Play(std::move(options), size, scene);
    } else {
        fmt::print("{}", answer);
    }
}

}  // namespace
}  // namespace Quarn

int main(int argc, char** argv) {
    // A server that hangs up must not end the game.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        // Leaves out the program's own name.
        Quarn::Run({argv + 1, argv + argc});
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "corvane: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
