#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/reflection/enum.h"

namespace Quarn::Corvane {

/// A format is malformed, or names an argument that was not given.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A text, a number, a flag or a described enum for a placeholder.
class FormatArgument {
public:
    FormatArgument(std::string text) : _value(std::move(text)) {}
    FormatArgument(std::string_view text) : _value(std::string(text)) {}
    FormatArgument(const char* text) : _value(std::string(text)) {}
    FormatArgument(std::same_as<bool> auto flag) : FormatArgument(flag ? "True" : "False") {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FormatArgument(T number) : _value(static_cast<int64_t>(number)) {}
    FormatArgument(float number) : _value(number) {}
    FormatArgument(double number) : _value(number) {}
    FormatArgument(DescribedEnum auto member) : _value(EnumName(member)) {}

    /// `specifier` is what follows the colon of a placeholder. Texts ignore it.
    std::string ToString(std::string_view specifier = {}) const;

private:
    std::variant<std::string, int64_t, float, double> _value;
};

/// Fills a format that comes from data: "{0}", "{1,-8}", "{0:00}", "{0:0.##}", "{0:D3}", "{0:F1}", "{0:N0}", with
/// "{{" and "}}" for braces. Numbers are written the same in every language. Throws FormatException.
std::string CompositeFormat(std::string_view format, std::span<const FormatArgument> arguments);

template <std::convertible_to<FormatArgument>... Args>
std::string CompositeFormat(std::string_view format, const Args&... arguments) {
    const std::array<FormatArgument, sizeof...(Args)> list{FormatArgument(arguments)...};
    return CompositeFormat(format, std::span<const FormatArgument>(list));
}

}  // namespace Quarn::Corvane
