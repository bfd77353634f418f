/*
 * Trims, splits and lowers text byte by byte; the views returned point into the caller's text,
 * which must outlive them.
 */
#include "engine/text/parsing.h"

#include <algorithm>

namespace Quarn {

std::string_view Trim(std::string_view text, std::string_view junk) {
    // Text of junk alone becomes empty here; npos + 1 below then wraps to 0.
    text.remove_prefix(std::min(text.find_first_not_of(junk), text.size()));
    return text.substr(0, text.find_last_not_of(junk) + 1);
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& character : lower) {
        if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
    }
    return lower;
}

std::vector<std::string_view> SplitAndTrim(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // With <=, "a," still yields its last, empty piece, at start 2.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(Trim(text.substr(start, end - start)));
        start = end + 1;
    }
    return pieces;
}

std::string_view WithoutPlusSign(std::string_view text) {
    // "+-5" stays whole, so it cannot pass for -5.
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

}  // namespace Quarn
