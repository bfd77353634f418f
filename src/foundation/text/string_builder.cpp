#include "foundation/text/string_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Quarn::Corvane::StringBuilderExtensions {
namespace {

constexpr std::string_view Digits = "0123456789ABCDEF";
constexpr char DefaultSeparator = '.';
constexpr char MinusChar = '-';
constexpr float LargestIntegerPart = 2147483648.0f;
constexpr unsigned MaxComputedPlaces = 18;  // Ten to this power still fits 64 bits.

std::string& AppendMagnitude(std::string& builder, uint64_t value, unsigned padAmount, char padChar, unsigned base) {
    if (base < 2 || base > Digits.size()) throw std::invalid_argument("The base must lie between 2 and 16.");
    unsigned digitCount = 1;
    for (uint64_t rest = value; rest >= base; rest /= base) ++digitCount;

    builder.append(std::max(digitCount, padAmount), padChar);
    for (unsigned place = 1; place <= digitCount; ++place) {
        builder[builder.size() - place] = Digits[value % base];
        value /= base;
    }
    return builder;
}

}  // namespace

std::string& Concat(std::string& builder, uint32_t value, unsigned padAmount, char padChar, unsigned base) {
    return AppendMagnitude(builder, value, padAmount, padChar, base);
}

std::string& Concat(std::string& builder, int32_t value, unsigned padAmount, char padChar, unsigned base) {
    return Concat(builder, int64_t{value}, padAmount, padChar, base);
}

std::string& Concat(std::string& builder, int64_t value, unsigned padAmount, char padChar, unsigned base) {
    if (value >= 0) return AppendMagnitude(builder, value, padAmount, padChar, base);
    builder += MinusChar;
    return AppendMagnitude(builder, uint64_t{0} - static_cast<uint64_t>(value), padAmount, padChar, base);
}

std::string& Concat(std::string& builder, float value, unsigned decimalPlaces, unsigned padAmount, char padChar) {
    const float magnitude = std::isnan(value) ? 0.0f : std::min(std::abs(value), LargestIntegerPart);
    if (decimalPlaces == 0) {
        const auto rounded = static_cast<int64_t>(magnitude + 0.5f);
        return Concat(builder, value < 0 ? -rounded : rounded, padAmount, padChar);
    }

    auto whole = static_cast<uint64_t>(magnitude);
    const unsigned computedPlaces = std::min(decimalPlaces, MaxComputedPlaces);
    float scaled = magnitude - static_cast<float>(whole);
    uint64_t unit = 1;
    for (unsigned place = 0; place < computedPlaces; ++place) {
        scaled *= 10.0f;
        unit *= 10;
    }
    auto fraction = static_cast<uint64_t>(scaled + 0.5f);
    if (fraction >= unit) {
        ++whole;
        fraction = 0;
    }

    if (value < 0) builder += MinusChar;
    AppendMagnitude(builder, whole, padAmount, padChar, 10) += DefaultSeparator;
    return AppendMagnitude(builder, fraction, computedPlaces, '0', 10).append(decimalPlaces - computedPlaces, '0');
}

std::string& CleanAndConcat(std::string& builder, int64_t value, unsigned padAmount) {
    builder.clear();
    return Concat(builder, value, padAmount);
}

}  // namespace Quarn::Corvane::StringBuilderExtensions
