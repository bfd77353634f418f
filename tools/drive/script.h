#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "drive/driver.h"

namespace Quarn::Corvane {

/// Plays scripts: one command a line, "#" starts a comment, and double quotes hold a word with spaces together.
/// Any failure throws DriveError, which starts with file and line.
class ScriptRunner {
public:
    explicit ScriptRunner(Driver& driver) : _driver(driver) {}

    void RunFile(const std::filesystem::path& file);
    /// Runs each line as it arrives. `include` is relative to the folder of `name`.
    void Run(std::istream& lines, const std::filesystem::path& name);
    void Run(const std::string& lines);

    /// One line for each command.
    static std::string Help();

private:
    void RunLine(const std::string& line, const std::filesystem::path& folder);

    Driver& _driver;
    int _includeDepth = 0;
};

}  // namespace Quarn::Corvane
