/*
 * Wraps text to a column width and decides which addresses may leave the game. OpenUrl filters by
 * scheme and trims mail links before it calls the virtual Launch, so implementations receive only
 * what has passed. WrapToColumns splits at line breaks and hands each paragraph to WrapParagraph,
 * which counts columns rather than bytes.
 */
#include "platform/system_ui.h"

#include <strings.h>

#include <algorithm>
#include <ranges>
#include <string_view>
#include <utility>

#include "engine/text/utf8.h"

namespace Quarn {
namespace {

int ColumnsOf(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
    return wide ? 2 : 1;
}

/// Appends one paragraph, without line breaks of its own.
void WrapParagraph(std::string_view paragraph, int columns, std::string& wrapped) {
    int used = 0;
    for (const auto part : std::views::split(paragraph, ' ')) {
        const std::string_view word(part.begin(), part.end());
        int width = 0;
        for (size_t at = 0; at < word.size();) width += ColumnsOf(Utf8::Next(word, at));
        // The 1 is the space before the word. With 10 columns, "hello big world" puts "big" at 5 +
        // 1 + 3 = 9 on the first line, while "world" would need 15 and starts the next. Double
        // spaces inside a line survive as empty words; leading ones are dropped.
        if (used > 0 && used + 1 + width <= columns) {
            wrapped += ' ';
            used += 1;
        } else if (used > 0) {
            wrapped += '\n';
            used = 0;
        }
        for (size_t at = 0; at < word.size();) {
            const size_t start = at;
            const int character = ColumnsOf(Utf8::Next(word, at));
            // Breaks only words wider than a line. The check on used lets a wide character stand
            // alone on a one-column line without an empty line before it.
            if (used > 0 && used + character > columns) {
                wrapped += '\n';
                used = 0;
            }
            wrapped += word.substr(start, at - start);
            used += character;
        }
    }
}

bool HasScheme(std::string_view url, std::string_view scheme) {
    return url.size() >= scheme.size() && strncasecmp(url.data(), scheme.data(), scheme.size()) == 0;
}

bool IsField(std::string_view field, std::string_view name) {
    // The size is checked first so that the index is valid, and the '=' keeps longer names that
    // merely begin the same from matching.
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
    // The outer loop fixes the order and the break keeps the first of each:
    // "?cc=y&body=Hi&subject=Yo" becomes "?subject=Yo&body=Hi".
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

std::string WrapToColumns(std::string_view text, int columns) {
    std::string wrapped;
    bool first = true;
    for (const auto part : std::views::split(text, '\n')) {
        // Puts a break before every part but the first, so empty lines and a final break are kept.
        if (!std::exchange(first, false)) wrapped += '\n';
        WrapParagraph(std::string_view(part.begin(), part.end()), std::max(columns, 1), wrapped);
    }
    return wrapped;
}

}  // namespace Quarn
