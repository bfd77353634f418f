#include "foundation/text/to_string_object.h"

#include <stdexcept>

namespace Quarn::Corvane {

void ToStringObject::AddText(std::string name, std::string text) {
    for (const auto& member : _members) {
        if (member.first == name) throw std::invalid_argument(fmt::format("The member '{}' was added twice.", name));
    }
    _members.emplace_back(std::move(name), std::move(text));
}

std::string ToStringObject::ToString() const {
    std::vector<std::string> entries;
    for (const auto& [name, text] : _members) {
        entries.push_back(text.empty() ? fmt::format("<color=red>{}=</color>", name)
                                       : fmt::format("{}={}", name, text));
    }
    if (_isOneLine) return fmt::format("[{} ({})]", _objectTypeName, fmt::join(entries, ", "));
    return fmt::format("[{}...\n(\n{}\n)]\n", _objectTypeName, fmt::join(entries, ", \n"));
}

}  // namespace Quarn::Corvane
