#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drive/driver.h"
#include "serialization/json/json_document.h"

namespace Quarn::Corvane {

/// The words of a script's line after the command's name.
using DriveArguments = std::vector<std::string>;

/// A command of the script language. Defining one at namespace scope, in any file of this folder, adds it:
///
///     const DriveCommand wait("wait SECONDS", "lets time pass", [](Driver& driver, const DriveArguments& words) {
///         driver.Wait(ParseNumber(words[0], 0, 3600));
///     });
///
/// `usage` is the name and one word for each argument; optional ones are in brackets and come last.
struct DriveCommand {
    using Run = void (*)(Driver& driver, const DriveArguments& arguments);

    DriveCommand(std::string_view usage, std::string_view help, Run run);

    /// In order of name.
    static std::vector<const DriveCommand*> All();
    std::string_view Name() const { return usage.substr(0, usage.find(' ')); }
    bool Accepts(size_t argumentCount) const;

    std::string_view usage;
    std::string_view help;
    Run run;
};

/// A value that `state` prints and `expect` tests, added the same way. Null while the game has no such thing.
///
///     const DriveValue frame("frame", []() -> JsonValue { return Time::FrameCount(); });
struct DriveValue {
    using Read = JsonValue (*)();

    DriveValue(std::string_view key, Read read);

    /// All values now: the usual ones first, then the others in order of key.
    static JsonDict ReadAll();

    std::string_view key;
    Read read;
};

/// Whether KEY OP VALUE, the first three words, holds of the state now; OP is == != < <= > or >=.
bool StateHolds(const DriveArguments& words);

}  // namespace Quarn::Corvane
