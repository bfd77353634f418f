/*
 * Parses and formats numbers as text, and measures and cuts UTF-8 text in UTF-16 units. FormatReal
 * reads its own exponent back through ParseInteger, which drops the plus sign that scientific form
 * puts there.
 */
#include "serialization/json/json_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/text/parsing.h"
#include "engine/text/utf8.h"

namespace Quarn::Corvane::JsonText {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    return TryParseNumber<Number>(WithoutPlusSign(Trim(text)));
}

std::string Shortest(double value, std::chars_format format) {
    std::array<char, 32> buffer;
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format).ptr};
}

// Moves `offset` past one character, which is what ends the loops below. Characters above 0xFFFF
// need a surrogate pair, so they count as two.
size_t UnitsOfNext(std::string_view text, size_t& offset) { return Utf8::Next(text, offset) > 0xFFFF ? 2 : 1; }

}  // namespace

std::optional<int64_t> ParseInteger(std::string_view text) { return Parse<int64_t>(text); }

std::optional<double> ParseReal(std::string_view text) {
    // "nan" and "inf" would read, and then make the document impossible to write.
    const std::optional<double> real = Parse<double>(text);
    return real && std::isfinite(*real) ? real : std::nullopt;
}

std::string FormatReal(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string scientific = Shortest(value, std::chars_format::scientific);
    const size_t marker = scientific.find('e');
    const int64_t exponent = *ParseInteger(std::string_view(scientific).substr(marker + 1));
    // Counts the digits before the 'e'; '.' and '-' sort below '0' and drop out.
    const int64_t digits =
        std::count_if(scientific.data(), scientific.data() + marker, [](char character) { return character >= '0'; });
    // 0.0001 has exponent -4 and stays fixed, while 0.00001 becomes "1E-05". 1e14 is fixed and
    // 1e15 is "1E+15", but 17 significant digits keep exponent 16 fixed.
    if (exponent > -5 && exponent < std::max<int64_t>(digits, 15)) return Shortest(value, std::chars_format::fixed);
    scientific[marker] = 'E';
    return scientific;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t offset = 0; offset < text.size();) units += UnitsOfNext(text, offset);
    return units;
}

std::string_view Utf16Slice(std::string_view text, size_t start, size_t count) {
    size_t units = 0;
    // If `start` falls inside a pair, this loop steps past the whole character. `units` then
    // exceeds `start`, and the lost unit still counts against `count`.
    size_t first = 0;
    while (first < text.size() && units < start) units += UnitsOfNext(text, first);
    size_t last = first;
    for (size_t next = first; next < text.size(); last = next) {
        units += UnitsOfNext(text, next);
        if (units > start + count) break;
    }
    return text.substr(first, last - first);
}

}  // namespace Quarn::Corvane::JsonText
