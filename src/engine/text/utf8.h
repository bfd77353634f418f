#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Quarn::Utf8 {

/// Stands in for bytes that are not valid UTF-8.
inline constexpr char32_t Replacement = 0xFFFD;

/// Decodes the character at `offset`, which must be inside the text, and moves past it.
char32_t Next(std::string_view text, size_t& offset);
void Append(std::string& text, char32_t character);
/// The number of characters, not of bytes.
size_t Length(std::string_view text);
/// The first `characters` characters, or all of a shorter text.
std::string_view Prefix(std::string_view text, size_t characters);

}  // namespace Quarn::Utf8
