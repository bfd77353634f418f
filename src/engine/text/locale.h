#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// What depends on the reader's language. A `culture` is a tag such as "en" or "pt-BR"; "" is the invariant culture.
namespace Quarn::Locale {

std::string ToUpper(std::string_view text, std::string_view culture = "");
std::string ToLower(std::string_view text, std::string_view culture = "");
/// Dictionary order: negative when `a` comes first, 0 when they are equal.
int Compare(std::string_view a, std::string_view b, std::string_view culture = "");
/// A whole number with the culture's group separators: "1,234,567" for "en", "1.234.567" for "de".
std::string GroupDigits(int64_t number, std::string_view culture = "");
/// A number with that many decimals, rounded half to even, in the culture's decimal mark and group separators:
/// "1,234.50" for "en", "1.234,50" for "de".
std::string FixedDecimals(double number, int decimals, std::string_view culture = "");
/// A number shortened as the culture writes it in little room: "2.5K" for "en", "2,5 mil" for "es", "2.5万" for
/// "zh-CN"; a culture that has no short word for the size writes the digits, as "2500" for "de".
std::string ShortNumber(double number, std::string_view culture = "");
/// The ISO 639-2 name of the culture's language, such as "eng"; empty when it is unknown.
std::string ThreeLetterLanguage(std::string_view culture);
/// What the culture calls itself, such as "Deutsch".
std::string NativeName(std::string_view culture);

}  // namespace Quarn::Locale
