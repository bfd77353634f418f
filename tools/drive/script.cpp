/*
 * Plays a script line by line: a line is split into words, the first picks the command, and the
 * rest go to it together with the driver once their number fits. An include runs another file
 * through a fresh runner one level deeper, over the same driver. An error from a line is rethrown
 * with that line's file, number and text, so one from an included file gains such a prefix at each
 * level on its way out.
 */
#include "drive/script.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "drive/command.h"

namespace Quarn::Corvane {
namespace {

// Limits how deep files nest, not how many includes there are, so a file that includes itself ends
// in an error and not in a stack overflow.
constexpr int DeepestInclude = 16;

// A "#" counts only where a word would start: `a#b # note` gives the single word a#b. Blank and
// comment lines give no words.
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    while ((stream >> std::ws).good() && stream.peek() != '#') stream >> std::quoted(words.emplace_back());
    return words;
}

/// Lets a command with a single argument take several words without quotes, as in `allow Failed to parse`.
DriveArguments ArgumentsFor(const DriveCommand& command, const std::vector<std::string>& words) {
    // Needs at least one word, the command's name; RunLine returns early on an empty list.
    const DriveArguments arguments(words.begin() + 1, words.end());
    if (command.Accepts(arguments.size())) return arguments;
    // Three words for a command that takes one become one argument, with single spaces between
    // them. A command that also takes two is left out, since there the words may be separate
    // arguments.
    if (arguments.size() > 1 && command.Accepts(1) && !command.Accepts(2)) {
        return {fmt::to_string(fmt::join(arguments, " "))};
    }
    throw DriveError(fmt::format("expected: {}", command.usage));
}

}  // namespace

void ScriptRunner::RunFile(const std::filesystem::path& file) {
    if (_includeDepth == DeepestInclude) throw DriveError("the scripts include each other");
    std::istringstream lines(Files::ReadAll(file));
    ScriptRunner inner(_driver);
    inner._includeDepth = _includeDepth + 1;
    inner.Run(lines, file);
}

void ScriptRunner::Run(std::istream& lines, const std::filesystem::path& name) {
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        try {
            RunLine(line, name.parent_path());
        } catch (const std::exception& error) {
            throw DriveError(fmt::format("{}:{}: {}: {}", name.string(), number, line, error.what()));
        }
    }
}

void ScriptRunner::Run(const std::string& lines) {
    std::istringstream stream(lines);
    // This name has no parent folder, so an include in such text uses its path as written.
    Run(stream, "script");
}

void ScriptRunner::RunLine(const std::string& line, const std::filesystem::path& folder) {
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return;
    if (words[0] == "include") {
        if (words.size() != 2) throw DriveError("expected: include FILE");
        return RunFile(folder / words[1]);
    }
    const std::vector<const DriveCommand*> commands = DriveCommand::All();
    const auto command = std::ranges::find(commands, words[0], &DriveCommand::Name);
    if (command == commands.end()) throw DriveError("there is no such command; see --help");
    (*command)->run(_driver, ArgumentsFor(**command, words));
}

std::string ScriptRunner::Help() {
    constexpr std::string_view Include = "include FILE";
    size_t width = Include.size();
    for (const DriveCommand* command : DriveCommand::All()) width = std::max(width, command->usage.size());
    const auto line = [width](std::string_view usage, std::string_view help) {
        return fmt::format("  {:<{}}  {}\n", usage, width, help);
    };
    std::string text = line(Include, "plays another script, named relative to this one");
    for (const DriveCommand* command : DriveCommand::All()) text += line(command->usage, command->help);
    return text;
}

}  // namespace Quarn::Corvane
