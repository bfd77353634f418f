/*
 * Runs the game's measurements from the command line: a table pairs a word with a function, and
 * the words given pick one entry, the whole table, or play in a window. The arguments become a
 * list of words whose handling yields the exit status, while an exception on the way is printed to
 * stderr and gives failure instead. A length share has to come first, since it is taken off before
 * the other words are looked at.
 */
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "figures.h"

namespace Quarn::Corvane {
namespace {

constexpr std::pair<std::string_view, void (*)()> Measurements[] = {
    {"frame", MeasureUndrawnFrames},   {"drawn", MeasureDrawnFrames},       {"launch", MeasureLaunchAndResidentMemory},
    {"hour", MeasureGrowthOverAnHour}, {"runs", MeasureGrowthOverManyRuns}, {"shop", MeasureStoreScrolling},
    {"screens", MeasureDrawnScreens},
};

/// Each in a process of its own, so that none inherits the memory of another.
int MeasureAll() {
    int result = EXIT_SUCCESS;
    for (const auto& [name, measure] : Measurements) {
        const pid_t child = fork();
        // The child returns up through `Run` and `main`, so its output is flushed, and an
        // exception there becomes a non-zero exit status.
        if (child == 0) return measure(), EXIT_SUCCESS;
        int status = 0;
        // A status other than 0 covers both a failing exit and death by a signal. The loop goes
        // on, so one failure does not keep the later measurements from running.
        if (child < 0 || waitpid(child, &status, 0) < 0 || status != 0) result = EXIT_FAILURE;
    }
    return result;
}

int Run(std::vector<std::string> words) {
    if (words.size() >= 2 && words[0] == "--length") {
        SetLength(std::stod(words[1]));
        // `--length 0.1 shop` leaves `shop`; `--length 0.1` alone leaves nothing, which measures
        // all at that share.
        words.erase(words.begin(), words.begin() + 2);
    }
    if (words.empty()) return MeasureAll();
    if (words.size() == 3 && words[0] == "--window") {
        PlayInWindow(words[1], std::stod(words[2]));
        return EXIT_SUCCESS;
    }
    const auto* found = std::ranges::find_if(Measurements, [&](const auto& entry) { return entry.first == words[0]; });
    if (words.size() > 1 || found == std::end(Measurements)) {
        throw std::invalid_argument(
            "name one of frame, drawn, launch, hour, runs, shop and screens, or nothing for all, after --length SHARE "
            "to play that share of each one's full length");
    }
    found->second();
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace Quarn::Corvane

int main(int argc, char** argv) {
    // Line buffering holds for a pipe too, so a forked child inherits no finished line still
    // waiting to be written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return Quarn::Corvane::Run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        fmt::print(stderr, "corvane-bench-game: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
