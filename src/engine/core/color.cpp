/*
 * Converts colours between text, HSV, linear light and bytes. Names and hash codes both end in
 * `ParseHex`, and floats become bytes only in `ToByte`, so HTML text and Color32 clamp and round
 * alike.
 */
#include "engine/core/color.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace Quarn {
namespace {

// Names must be lower case here, because `Color::Parse` lowers only the text it is given.
constexpr std::pair<std::string_view, std::string_view> NamedColors[] = {
    {"aqua", "00FFFF"},    {"black", "000000"},         {"blue", "0000FF"},      {"brown", "A52A2A"},
    {"cyan", "00FFFF"},    {"darkblue", "00008B"},      {"fuchsia", "FF00FF"},   {"gray", "808080"},
    {"green", "008000"},   {"grey", "808080"},          {"lightblue", "ADD8E6"}, {"lime", "00FF00"},
    {"magenta", "FF00FF"}, {"maroon", "800000"},        {"navy", "000080"},      {"olive", "808000"},
    {"orange", "FFA500"},  {"purple", "800080"},        {"red", "FF0000"},       {"silver", "C0C0C0"},
    {"teal", "008080"},    {"transparent", "00000000"}, {"white", "FFFFFF"},     {"yellow", "FFFF00"},
};

std::optional<Color> ParseHex(std::string_view digits) {
    const bool isShort = digits.size() == 3 || digits.size() == 4;
    if (!isShort && digits.size() != 6 && digits.size() != 8) return std::nullopt;

    const size_t width = isShort ? 1 : 2;
    // Alpha stays 255 when the text gives only three channels.
    uint8_t channels[4] = {255, 255, 255, 255};
    for (size_t index = 0; index * width < digits.size(); ++index) {
        const char* first = digits.data() + index * width;
        // `from_chars` stops at the first character that is no hex digit, so comparing the end
        // also catches a half-read pair such as "1G".
        if (std::from_chars(first, first + width, channels[index], 16).ptr != first + width) return std::nullopt;
        // Repeats the digit: 8 becomes 0x88 and F becomes 0xFF, so full stays full.
        if (isShort) channels[index] *= 0x11;
    }
    return Color(Color32(channels[0], channels[1], channels[2], channels[3]));
}

float ToLinear(float value) { return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f); }

float ToGamma(float value) {
    return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

// The comparison is false for NaN too, which so gives 0 and never reaches the cast. 0.5 becomes
// 127.5 + 0.5 = 128.
uint8_t ToByte(float value) { return value > 0.0f ? static_cast<uint8_t>(std::min(value, 1.0f) * 255.0f + 0.5f) : 0; }

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) return ParseHex(text.substr(1));
    const auto toLower = [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); };
    for (const auto& [name, digits] : NamedColors) {
        if (std::ranges::equal(text, name, {}, toLower)) return ParseHex(digits);
    }
    return std::nullopt;
}

// Each channel follows the same curve over six hue sectors, shifted by its offset. For hue 1/3 at
// full saturation and value, red and blue land on sectors 1 and 3 and give 0, while green lands on
// 5 and gives 1.
Color Color::FromHsv(float hue, float saturation, float value) {
    const auto channel = [&](float offset) {
        const float sector = Math::Repeat(offset + hue * 6.0f, 6.0f);
        return value * (1.0f - saturation * Math::Clamp01(std::min(sector, 4.0f - sector)));
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f), 1.0f};
}

Vector3 Color::ToHsv() const {
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    // Greys have no hue, and leaving here avoids dividing by zero.
    if (chroma <= 0.0f || value <= 0.0f) return {0.0f, 0.0f, value};

    float sector = 4.0f + (r - g) / chroma;
    if (value == r) {
        sector = (g - b) / chroma;
    } else if (value == g) {
        sector = 2.0f + (b - r) / chroma;
    }
    // `Repeat` brings negative sectors round: (1, 0, 0.5) has sector -0.5, so its hue of -0.083
    // becomes 0.917.
    return {Math::Repeat(sector / 6.0f, 1.0f), chroma / value, value};
}

Color Color::Linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }
Color Color::Gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }

std::string Color::ToHtmlRgb() const { return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b)); }
std::string Color::ToHtmlRgba() const { return fmt::format("{}{:02X}", ToHtmlRgb(), ToByte(a)); }

Color32::Color32(Color color) : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

}  // namespace Quarn
