/*
 * Turns the command line into DriveOptions, starts a Driver with them and plays one script on it.
 * Parsing is finished before the driver is built, so a bad argument or a call for help ends the
 * run without starting the game. Errors travel as exceptions up to main, which prints them and
 * returns a failing exit code.
 */
#include <cstdlib>
#include <iostream>

#include "debug/debug_launch.h"
#include "drive/script.h"
#include "platform/command_line.h"

namespace Quarn::Corvane {
namespace {

// The handlers write into `options` by reference, so it must live until the command line has been
// parsed.
void AddOptions(CommandLine& commandLine, DriveOptions& options) {
    commandLine.AddGameOptions(options.platform, options.size);
    // Whole numbers up to 1e15 are exact even in a double, so no two seeds in this range merge.
    commandLine.Add("--seed", "N", "seeds all that is random (1)",
                    [&](const std::string& text) { options.seed = static_cast<uint64_t>(ParseNumber(text, 0, 1e15)); });
    commandLine.Add("--fps", "N", "frames in a simulated second (60)", [&](const std::string& text) {
        options.framesPerSecond = static_cast<int>(ParseNumber(text, 1, 1000));
    });
    commandLine.Add("--date", "ISO",
                    "universal time at the start (2027-01-13T12:00, or after the folder's last launch)",
                    [&](const std::string& text) {
                        // A date that does not parse is reported here, since an empty one would
                        // quietly mean the default start.
                        options.date = DateTime::TryParse(text);
                        if (!options.date) throw std::invalid_argument("expected a date such as 2027-01-13T12:00");
                    });
    commandLine.Add("--scene", "ID", "starts with this scene or template in place of scenes/boot",
                    [&](const std::string& id) { options.scene = id; });
    commandLine.Add("--views-reached", "FILE", "adds each view that comes to the front to this file",
                    [&](const std::string& file) { options.viewsReached = file; });
    DebugLaunch::AddOptions(commandLine);
}

void Run(std::span<const char* const> arguments) {
    DriveOptions options;
    bool wantsHelp = false;
    CommandLine commandLine;
    AddOptions(commandLine, options);
    commandLine.Add("--help", "", "show this text", [&](const std::string&) { wantsHelp = true; });
    const std::vector<std::string> scripts = commandLine.Parse(arguments);
    if (wantsHelp) {
        std::cout << "Usage: corvane-drive [OPTION]... SCRIPT|-\n"
                  << "Plays the game from a script, without a window and by default on a temporary data folder.\n\n"
                  << commandLine.Help() << "\nCommands, one a line:\n"
                  << ScriptRunner::Help();
        return;
    }
    // Comes after the help, which needs no script.
    if (scripts.size() != 1) throw std::invalid_argument("name one script, or - for standard input; try --help");

    Driver driver(options, std::cout);
    ScriptRunner runner(driver);
    scripts[0] == "-" ? runner.Run(std::cin, "-") : runner.RunFile(scripts[0]);
    // Reached only when the script ends without an exception; otherwise the driver is destroyed
    // without Quit, as if the game had been killed.
    driver.Quit();
}

}  // namespace
}  // namespace Quarn::Corvane

int main(int argc, char** argv) {
    try {
        // Leaves out the program's own name, which would otherwise count as a script.
        Quarn::Corvane::Run({argv + 1, argv + argc});
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "corvane-drive: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
