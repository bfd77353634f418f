#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace Quarn {

/// An sRGB colour with straight alpha, each channel nominally in 0..1. Starts as opaque white.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static const Color White, Black, Clear, Gray, Red, Green, Blue, Yellow, Cyan, Magenta;

    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic HTML colour name, in either case.
    static std::optional<Color> Parse(std::string_view text);
    /// Hue, saturation and value are each in 0..1.
    static Color FromHsv(float hue, float saturation, float value);
    static Color FromVector(Vector4 channels) { return {channels.x, channels.y, channels.z, channels.w}; }
    /// Clamps `t` to 0..1.
    static Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
    static Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vector4 ToVector() const { return {r, g, b, a}; }
    Vector3 ToHsv() const;
    /// From sRGB to linear light; alpha is kept.
    Color Linear() const;
    /// From linear light to sRGB; alpha is kept.
    Color Gamma() const;
    /// "RRGGBB" in capitals, without a hash.
    std::string ToHtmlRgb() const;
    /// "RRGGBBAA" in capitals, without a hash.
    std::string ToHtmlRgba() const;

    Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::Red{1, 0, 0, 1};
inline constexpr Color Color::Green{0, 1, 0, 1};
inline constexpr Color Color::Blue{0, 0, 1, 1};
inline constexpr Color Color::Yellow{1, 1, 0, 1};
inline constexpr Color Color::Cyan{0, 1, 1, 1};
inline constexpr Color Color::Magenta{1, 0, 1, 1};

/// An sRGB colour in four bytes, as vertices and images hold it. Converts to and from Color by itself.
struct Color32 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}
    /// Clamps each channel and rounds it to the nearest step.
    Color32(Color color);

    static Color32 Lerp(Color32 from, Color32 to, float t) { return Color::Lerp(from, to, t); }

    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

namespace Math {

inline Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline Color LerpUnclamped(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

}  // namespace Math
}  // namespace Quarn
