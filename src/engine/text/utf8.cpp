/*
 * Decodes and encodes UTF-8 one character at a time on top of the ICU macros, with U+FFFD taking
 * the place of whatever is invalid in either direction.
 */
#include "engine/text/utf8.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace Quarn::Utf8 {

char32_t Next(std::string_view text, size_t& offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(bytes, offset, text.size(), character);
    return static_cast<char32_t>(character);
}

void Append(std::string& text, char32_t character) {
    // U8_APPEND_UNSAFE checks nothing itself, so surrogates and values above 0x10FFFF must be
    // replaced first.
    if (character > 0x10FFFF || U_IS_SURROGATE(character)) character = Replacement;
    uint8_t bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, character);
    text.append(reinterpret_cast<const char*>(bytes), length);
}

size_t Length(std::string_view text) {
    size_t length = 0;
    for (size_t offset = 0; offset < text.size(); ++length) Next(text, offset);
    return length;
}

std::string_view Prefix(std::string_view text, size_t characters) {
    size_t offset = 0;
    // Whole characters are stepped over, so the cut cannot fall inside a multi-byte sequence.
    for (; characters > 0 && offset < text.size(); --characters) Next(text, offset);
    return text.substr(0, offset);
}

}  // namespace Quarn::Utf8
