/*
 * Keeps the tables by which drive commands and state values are found: each entry's constructor
 * files its own address under its name, and All and ReadAll walk the tables in key order.
 */
#include "drive/command.h"

#include <algorithm>
#include <map>

namespace Quarn::Corvane {
namespace {

template <class Entry>
std::map<std::string_view, const Entry*>& Table() {
    // Created on first use, so entries at namespace scope in other files can register in whatever
    // order they are initialised.
    static std::map<std::string_view, const Entry*> table;
    return table;
}

}  // namespace

DriveCommand::DriveCommand(std::string_view usage, std::string_view help, Run run)
    : usage(usage), help(help), run(run) {
    Table<DriveCommand>()[Name()] = this;
}

std::vector<const DriveCommand*> DriveCommand::All() {
    std::vector<const DriveCommand*> commands;
    for (const auto& [name, command] : Table<DriveCommand>()) commands.push_back(command);
    return commands;
}

bool DriveCommand::Accepts(size_t argumentCount) const {
    // For "wait-until KEY OP VALUE [SECONDS]" this counts four spaces and one bracket, so three or
    // four arguments pass.
    const auto most = static_cast<size_t>(std::ranges::count(usage, ' '));
    const auto optional = static_cast<size_t>(std::ranges::count(usage, '['));
    return argumentCount <= most && argumentCount >= most - optional;
}

DriveValue::DriveValue(std::string_view key, Read read) : key(key), read(read) { Table<DriveValue>()[key] = this; }

JsonDict DriveValue::ReadAll() {
    JsonDict state;
    for (const char* key : {"frame", "view", "runState", "distance", "score", "coins", "lane"}) state.Set(key, nullptr);
    for (const auto& [key, value] : Table<DriveValue>()) state.Set(std::string(key), value->read());
    return state;
}

}  // namespace Quarn::Corvane
