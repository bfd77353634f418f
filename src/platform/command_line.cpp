/*
 * Matches command-line words against a table of options and runs the handler of each one found, in
 * the order given. The game's own options write straight into the caller's platform options and
 * picture size. Handlers report a bad value by throwing std::invalid_argument, and the parser puts
 * the option's name in front of that message. The same table yields the help text, so an option
 * that is added appears there too.
 */
#include "platform/command_line.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/text/parsing.h"
#include "platform/http_message.h"

namespace Quarn {
namespace {

Vector2Int ParseSize(const std::string& text) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos) throw std::invalid_argument("expected a size such as 540x960");
    // The second side is everything after the first "x", so "540x960x2" fails on "960x2". Each
    // side must lie from 64 to 8192.
    const auto side = [](const std::string& number) { return static_cast<int>(ParseNumber(number, 64, 8192)); };
    return {side(text.substr(0, cross)), side(text.substr(cross + 1))};
}

}  // namespace

double ParseNumber(const std::string& text, double min, double max) {
    const std::optional<double> number = TryParseNumber<double>(WithoutPlusSign(text));
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!number || !(*number >= min && *number <= max)) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a number from {} to {}", text, min, max));
    }
    return *number;
}

void CommandLine::Add(std::string name, std::string valueName, std::string help, Handler handler) {
    _options.push_back({std::move(name), std::move(valueName), std::move(help), std::move(handler)});
}

// The handlers keep references to `platform` and `size`, so both must outlive every later call to
// Parse.
void CommandLine::AddGameOptions(PlatformOptions& platform, Vector2Int& size) {
    // Called by both handlers after they have stored their value, so the clash is found whichever
    // option comes first.
    const auto refuseBoth = [&platform] {
        if (platform.offline && !platform.serverUrl.empty())
            throw std::invalid_argument("give --server or --offline, not both");
    };
    Add("--data-dir", "DIR", "keep saves and caches in this folder", [&platform](const std::string& folder) {
        if (folder.empty()) throw std::invalid_argument("expected a folder");
        platform.dataFolder = folder;
        // A cache folder set earlier must not stay behind when the data folder moves.
        platform.cacheFolder.clear();
    });
    Add("--size", "WxH", "the size of the picture", [&size](const std::string& text) { size = ParseSize(text); });
    Add("--server", "URL", "use this game server in place of the stand-in",
        [&platform, refuseBoth](const std::string& text) {
            const std::optional<Url> url = Url::TryParse(text);
            if (!url || !url->IsWeb()) throw std::invalid_argument("expected an http or https address");
            platform.serverUrl = text;
            refuseBoth();
        });
    Add("--server-dir", "DIR", "keep the stand-in server in this folder, which another data folder may share",
        [&platform](const std::string& folder) {
            if (folder.empty()) throw std::invalid_argument("expected a folder");
            platform.serverFolder = folder;
        });
    Add("--offline", "", "use no server at all", [&platform, refuseBoth](const std::string&) {
        platform.offline = true;
        refuseBoth();
    });
    // A region given on its own holds whatever locale comes before or after it.
    auto region = std::make_shared<std::string>();
    Add("--locale", "NAME", "start as if the system spoke this locale, such as ja_JP (LC_ALL, LC_MESSAGES or LANG)",
        [&platform, region](const std::string& text) {
            if (text.empty()) throw std::invalid_argument("expected a locale such as ja_JP");
            platform.device.SetLocale(text);
            // SetLocale has just overwritten the region. With "--region DE --locale ja_JP" it sets
            // JP, and this puts DE back while the language stays "ja".
            if (!region->empty()) platform.device.region = *region;
        });
    Add("--region", "CODE", "start as if the device stood in this country, such as DE, whatever its language",
        [&platform, region](const std::string& text) {
            // The parameter is unsigned because std::isalpha is undefined for negative char
            // values.
            const auto isLetter = [](unsigned char c) { return std::isalpha(c) != 0; };
            if (text.size() != 2 || !std::ranges::all_of(text, isLetter))
                throw std::invalid_argument("expected a country's two letters, such as DE");
            *region = text;
            std::ranges::transform(*region, region->begin(), [](unsigned char c) { return std::toupper(c); });
            platform.device.region = *region;
        });
    Add("--link", "URL", "start as if from this link",
        [&platform](const std::string& text) { platform.launchUrl = text; });
}

// Options take effect one by one, so those before a faulty one have already been applied when this
// throws. The program's own name would come back as a plain word if it were passed in.
std::vector<std::string> CommandLine::Parse(std::span<const char* const> arguments) const {
    std::vector<std::string> words;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string argument = arguments[index];
        // A lone "-" counts as a word, not as an option.
        if (!argument.starts_with('-') || argument == "-") {
            words.push_back(argument);
            continue;
        }
        // Only the first "=" splits, so a URL value may contain more of them: "--link=a?b=c" gives
        // "--link" and "a?b=c".
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        // The first match wins, so adding a name a second time does not replace its handler.
        const auto option = std::ranges::find(_options, name, &Option::name);
        if (option == _options.end()) throw std::invalid_argument("unknown option " + name + "; try --help");

        const bool takesValue = !option->valueName.empty();
        const bool hasValueAttached = equals != std::string::npos;
        if (!takesValue && hasValueAttached) throw std::invalid_argument(name + " takes no value");
        // The increment runs only when the value is a separate word, and moves on to it for the
        // handler call below. That word is not examined, so a value may itself begin with "-".
        if (takesValue && !hasValueAttached && ++index == arguments.size()) {
            throw std::invalid_argument(name + " needs " + option->valueName);
        }
        try {
            option->handler(hasValueAttached ? argument.substr(equals + 1) : takesValue ? arguments[index] : "");
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(name + ": " + error.what());
        }
    }
    return words;
}

std::string CommandLine::Help() const {
    const auto usage = [](const Option& option) { return option.name + " " + option.valueName; };
    size_t width = 0;
    // A first pass finds the widest usage, so that the help texts line up. With the game options
    // alone that is "--server-dir DIR", 16 characters, and each explanation starts after 2 + 16 +
    // 2 columns.
    for (const Option& option : _options) width = std::max(width, usage(option).size());
    std::string text;
    for (const Option& option : _options) text += fmt::format("  {:<{}}  {}\n", usage(option), width, option.help);
    return text;
}

}  // namespace Quarn
