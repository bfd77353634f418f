#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn::Corvane {

namespace StringExtensions {

/// How identifiers are compared everywhere: ignoring case, whatever the device's language.
bool IsEqualsIgnoreCasing(std::string_view a, std::string_view b);

/// Two absent texts are equal; an absent text equals no present one, not even the empty one.
template <class Text>
bool IsEqualsIgnoreCasing(const std::optional<Text>& a, const std::optional<Text>& b) {
    return a && b ? IsEqualsIgnoreCasing(*a, *b) : !a && !b;
}

/// Upper-cases the first character. Throws `std::out_of_range` for the empty text.
std::string ToPascalCase(std::string_view text);
/// Lower-cases the first character. Throws `std::out_of_range` for the empty text.
std::string ToCamelCase(std::string_view text);

}  // namespace StringExtensions

using StringExtensions::IsEqualsIgnoreCasing;

namespace StringUtility {

/// Splits at CR LF, CR and LF, keeping empty pieces.
std::vector<std::string> SplitStringOnNewlines(std::string_view source);
/// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view source, char separator);
/// `from` must not be empty.
std::string ReplaceAll(std::string source, std::string_view from, std::string_view to);
/// A cut that accepts any range and never splits a character. `start` and `count` are in UTF-16 units.
std::string SafeSubString(std::string_view value, int start, int count);
/// The bytes from `start` up to `end`; a negative `end` counts from the back. Throws `std::out_of_range`.
std::string Slice(std::string_view source, int start, int end);

}  // namespace StringUtility

namespace FormatUtilities {

std::string FormatLowercaseHex(std::string_view bytes);

}  // namespace FormatUtilities

/// Raw digests of bytes or UTF-8 text.
namespace Checksum {

std::string ComputeMD5(std::string_view bytes);
std::string ComputeSHA1(std::string_view bytes);
std::string ComputeSHA256(std::string_view bytes);

}  // namespace Checksum

namespace UriExtensions {

/// Joins the paths to the address with exactly one slash at each seam.
std::string Append(std::string_view uri, std::initializer_list<std::string_view> paths);

}  // namespace UriExtensions

}  // namespace Quarn::Corvane
