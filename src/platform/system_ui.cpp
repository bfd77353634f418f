#include "platform/system_ui.h"

#include <strings.h>

#include <algorithm>
#include <ranges>
#include <string_view>

namespace Quarn {
namespace {

bool HasScheme(std::string_view url, std::string_view scheme) {
    return url.size() >= scheme.size() && strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
}

bool IsField(std::string_view field, std::string_view name) {
    return field.size() > name.size() && field[name.size()] == '=' &&
           strncasecmp(field.data(), name.data(), name.size()) == 0;
}

/// A mail link keeps its address and its first subject and body: other fields can attach the player's files or add
/// recipients.
std::string WithMailFieldsOnly(std::string_view url) {
    const size_t question = url.find('?');
    std::string kept(url.substr(0, question));
    if (question == std::string_view::npos) return kept;
    char separator = '?';
    for (const std::string_view name : {"subject", "body"}) {
        for (const auto part : std::views::split(url.substr(question + 1), '&')) {
            const std::string_view field(part.begin(), part.end());
            if (!IsField(field, name)) continue;
            kept += separator;
            kept += field;
            separator = '&';
            break;
        }
    }
    return kept;
}

}  // namespace

bool SystemUi::OpenUrl(const std::string& url) {
    // Addresses come from servers and translated texts, and other schemes can start programs or open local files.
    const bool hasControlCharacter = std::ranges::any_of(url, [](unsigned char character) { return character < ' '; });
    if (hasControlCharacter) return false;
    if (HasScheme(url, "mailto:")) return Launch(WithMailFieldsOnly(url));
    return (HasScheme(url, "http://") || HasScheme(url, "https://")) && Launch(url);
}

bool RecordingSystemUi::Launch(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

}  // namespace Quarn
