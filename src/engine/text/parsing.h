#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading machine-written text. Nothing here depends on the device's language.

namespace Quarn {

inline constexpr std::string_view Blanks = " \t\n\v\f\r";

/// The text without the `junk` characters at either end.
std::string_view Trim(std::string_view text, std::string_view junk = Blanks);

inline bool IsBlank(std::string_view text) { return Trim(text).empty(); }

/// Lowers only A to Z, for ids and protocol words. Texts for the player take `Locale::ToLower`.
std::string AsciiLower(std::string_view text);

/// Trims each piece and keeps the empty ones, so there is always at least one.
std::vector<std::string_view> SplitAndTrim(std::string_view text, char separator);

/// The text without a leading "+", for formats that allow one before a number.
std::string_view WithoutPlusSign(std::string_view text);

/// Nothing unless the whole text is one number that fits, without blanks or a "+". An integer may be given a base.
template <class Number, class... Base>
std::optional<Number> TryParseNumber(std::string_view text, Base... base) {
    Number number{};
    const char* const end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, number, base...);
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

}  // namespace Quarn
