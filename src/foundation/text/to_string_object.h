#pragma once

#include <fmt/format.h>

#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quarn::Corvane {

/// Builds a debug description such as "[Foo (a=1, b=2)]". Members without a value are marked in red.
class ToStringObject {
public:
    explicit ToStringObject(std::string objectTypeName, bool isOneLine = true)
        : _objectTypeName(std::move(objectTypeName)), _isOneLine(isOneLine) {}

    /// Throws `std::invalid_argument` for a name that was added before.
    template <class T>
    void AddMember(std::string name, const T& value) {
        AddText(std::move(name), GetValueAsString(value));
    }

    std::string ToString() const;

private:
    template <class T>
    static std::string GetValueAsString(const T& value) {
        if constexpr (std::ranges::range<T> && !std::is_convertible_v<T, std::string_view>) {
            return fmt::format("{}", fmt::join(value, ","));
        } else {
            return fmt::format("{}", value);
        }
    }

    template <class T>
    static std::string GetValueAsString(const std::optional<T>& value) {
        return value ? GetValueAsString(*value) : std::string();
    }

    void AddText(std::string name, std::string text);

    std::string _objectTypeName;
    std::vector<std::pair<std::string, std::string>> _members;
    bool _isOneLine;
};

}  // namespace Quarn::Corvane
