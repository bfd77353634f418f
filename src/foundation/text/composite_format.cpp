#include "foundation/text/composite_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/text/parsing.h"

namespace Quarn::Corvane {
namespace {

/// Formats come from outside, so widths and precisions are bounded.
constexpr int MaximumWidth = 999;
constexpr int MaximumDecimals = 15;

struct NumberPattern {
    int integerDigits = 1;  ///< At least.
    int decimals = 0;
    int optionalDecimals = 0;  ///< The last of `decimals`, dropped while they are zero.
    bool grouped = false;
    std::string_view prefix;
    std::string_view suffix;
};

int ParseSmallNumber(std::string_view text) {
    text = Trim(text, " ");
    const std::optional<int> number = TryParseNumber<int>(text);
    if (!number || *number < -MaximumWidth || *number > MaximumWidth) {
        throw FormatException(fmt::format("\"{}\" is no number that a placeholder can hold.", text));
    }
    return *number;
}

NumberPattern ParseStandardPattern(std::string_view specifier) {
    const auto precision = [&](int usual) {
        return specifier.size() > 1 ? ParseSmallNumber(specifier.substr(1)) : usual;
    };
    switch (std::toupper(static_cast<unsigned char>(specifier.front()))) {
        case 'D':
            return {.integerDigits = std::max(precision(1), 1)};
        case 'F':
            return {.decimals = precision(2)};
        case 'N':
            return {.decimals = precision(2), .grouped = true};
        default:
            throw FormatException(fmt::format("\"{}\" is no number format.", specifier));
    }
}

NumberPattern ParsePattern(std::string_view specifier) {
    const bool isStandard = std::isalpha(static_cast<unsigned char>(specifier.front())) &&
                            specifier.find_first_not_of("0123456789", 1) == std::string_view::npos;
    const size_t first = specifier.find_first_of("0#.");
    if (isStandard || first == std::string_view::npos) return ParseStandardPattern(specifier);

    const size_t end = std::min(specifier.find_first_not_of("0#.,", first), specifier.size());
    const std::string_view digits = specifier.substr(first, end - first);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view fraction = digits.substr(std::min(whole.size() + 1, digits.size()));
    return {.integerDigits = static_cast<int>(std::ranges::count(whole, '0')),
            .decimals = static_cast<int>(fraction.size()),
            .optionalDecimals = static_cast<int>(std::ranges::count(fraction, '#')),
            .grouped = whole.find(',') != std::string_view::npos,
            .prefix = specifier.substr(0, first),
            .suffix = specifier.substr(end)};
}

/// `long double` holds every 64-bit integer exactly.
std::string FormatNumber(long double number, const NumberPattern& pattern) {
    const int decimals = std::clamp(pattern.decimals, 0, MaximumDecimals);
    const long double scaled = std::round(std::abs(number) * std::pow(10.0L, decimals));
    std::string whole = fmt::format("{:0{}.0f}", scaled, decimals + pattern.integerDigits + 1);
    std::string fraction = whole.substr(whole.size() - decimals);
    whole.resize(whole.size() - decimals);

    while (std::ssize(whole) > pattern.integerDigits && whole.front() == '0') whole.erase(0, 1);
    for (int i = 0; i < pattern.optionalDecimals && fraction.ends_with('0'); ++i) fraction.pop_back();
    if (pattern.grouped) {
        for (ptrdiff_t place = std::ssize(whole) - 3; place > 0; place -= 3) whole.insert(place, 1, ',');
    }
    const char* sign = number < 0 && scaled > 0 ? "-" : "";
    const char* point = fraction.empty() ? "" : ".";
    return fmt::format("{}{}{}{}{}{}", sign, pattern.prefix, whole, point, fraction, pattern.suffix);
}

/// `placeholder` is what stands between the braces.
std::string Fill(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    const std::string_view head = placeholder.substr(0, placeholder.find(':'));
    const std::string_view specifier = placeholder.substr(std::min(head.size() + 1, placeholder.size()));
    const size_t comma = head.find(',');
    const int index = ParseSmallNumber(head.substr(0, comma));
    if (index < 0 || index >= std::ssize(arguments)) throw FormatException(fmt::format("No argument {}.", index));

    std::string text = arguments[index].ToString(specifier);
    if (comma == std::string_view::npos) return text;
    const int width = ParseSmallNumber(head.substr(comma + 1));
    return width < 0 ? fmt::format("{:<{}}", text, -width) : fmt::format("{:>{}}", text, width);
}

}  // namespace

std::string FormatArgument::ToString(std::string_view specifier) const {
    const auto write = [specifier]<class T>(const T& value) -> std::string {
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if (!specifier.empty() && std::isfinite(static_cast<double>(value))) {
            return FormatNumber(value, ParsePattern(specifier));
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else {
            return fmt::format("{:.{}G}", value, std::is_same_v<T, float> ? 7 : 15);
        }
    };
    return std::visit(write, _value);
}

std::string CompositeFormat(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string text;
    for (size_t at = 0; at < format.size(); ++at) {
        const char character = format[at];
        if (character != '{' && character != '}') {
            text += character;
        } else if (at + 1 < format.size() && format[at + 1] == character) {
            text += format[at++];
        } else {
            const size_t close = format.find('}', at);
            if (character == '}' || close == std::string_view::npos) throw FormatException("A brace has no partner.");
            text += Fill(format.substr(at + 1, close - at - 1), arguments);
            at = close;
        }
    }
    return text;
}

}  // namespace Quarn::Corvane
