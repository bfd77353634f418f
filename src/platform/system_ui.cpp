#include "platform/system_ui.h"

#include <strings.h>

#include <algorithm>
#include <string_view>

namespace Quarn {

bool SystemUi::OpenUrl(const std::string& url) {
    // Addresses come from servers and translated texts, and other schemes can start programs or open local files.
    const auto hasScheme = [&](std::string_view scheme) {
        return strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
    };
    const bool hasControlCharacter = std::ranges::any_of(url, [](unsigned char character) { return character < ' '; });
    return (hasScheme("http://") || hasScheme("https://") || hasScheme("mailto:")) && !hasControlCharacter &&
           Launch(url);
}

bool RecordingSystemUi::Launch(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

}  // namespace Quarn
