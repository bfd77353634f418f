#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {

struct EnumMember {
    std::string name;
    int32_t value;
};

/// The names and values of an enum that was declared with `QUARN_ENUM`.
class EnumInfo {
public:
    EnumInfo(std::string_view name, std::string_view declaration, bool isFlags);

    const std::string& Name() const { return _name; }
    bool IsFlags() const { return _isFlags; }
    /// In order of value.
    std::span<const EnumMember> Members() const { return _members; }
    /// The member with that value, or null.
    const EnumMember* Find(int32_t value) const;

    /// The member's name, "A, B" for combined flags, else the number.
    std::string ToString(int32_t value) const;
    /// Takes a name, names parted by commas, or any 32-bit number.
    std::optional<int32_t> Parse(std::string_view text, bool ignoreCase = true) const;

private:
    std::string _name;
    bool _isFlags;
    std::vector<EnumMember> _members;
};

namespace Detail {
struct EnumDeclaration {
    const char* name;
    const char* members;
    bool isFlags;
};
}  // namespace Detail

template <class E>
concept DescribedEnum = requires(E value) { DeclarationOfEnum(value); };

template <DescribedEnum E>
const EnumInfo& EnumInfoOf() {
    static const Detail::EnumDeclaration declaration = DeclarationOfEnum(E{});
    static const EnumInfo info(declaration.name, declaration.members, declaration.isFlags);
    return info;
}

template <DescribedEnum E>
std::string EnumName(E value) {
    return EnumInfoOf<E>().ToString(static_cast<int32_t>(value));
}

template <DescribedEnum E>
std::optional<E> ParseEnum(std::string_view text, bool ignoreCase = true) {
    const std::optional<int32_t> value = EnumInfoOf<E>().Parse(text, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <DescribedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumMember& member : EnumInfoOf<E>().Members()) values.push_back(static_cast<E>(member.value));
    return values;
}

/// Whether the value is one of the members: a number read from outside may be none of them.
template <DescribedEnum E>
bool IsEnumMember(E value) {
    return EnumInfoOf<E>().Find(static_cast<int32_t>(value)) != nullptr;
}

/// Whether all bits of `flag` are set.
template <DescribedEnum E>
constexpr bool HasFlag(E value, E flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

}  // namespace Quarn

/// A described enum prints as its name.
template <Quarn::DescribedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string> {
    auto format(E value, fmt::format_context& context) const {
        return fmt::formatter<std::string>::format(Quarn::EnumName(value), context);
    }
};

#define QUARN_DETAIL_ENUM(linkage, isFlags, Name, ...)                                            \
    enum class Name : int32_t { __VA_ARGS__ };                                                    \
    [[maybe_unused]] linkage constexpr ::Quarn::Detail::EnumDeclaration DeclarationOfEnum(Name) { \
        return {#Name, #__VA_ARGS__, isFlags};                                                    \
    }

/// Declares `enum class Name : int32_t` whose names are known at run time: `QUARN_ENUM(Side, Left = -1, Right = 1);`
/// A value is a number, `1 << n`, an earlier member, or several of those joined by `|`.
#define QUARN_ENUM(Name, ...) QUARN_DETAIL_ENUM(inline, false, Name, __VA_ARGS__) static_assert(true)
/// The same inside a class.
#define QUARN_NESTED_ENUM(Name, ...) QUARN_DETAIL_ENUM(friend, false, Name, __VA_ARGS__) static_assert(true)
/// An enum of bits, with the bit operators.
#define QUARN_FLAGS(Name, ...)                                                                          \
    QUARN_DETAIL_ENUM(inline, true, Name, __VA_ARGS__)                                                  \
    [[maybe_unused]] constexpr Name operator|(Name a, Name b) { return Name(int32_t(a) | int32_t(b)); } \
    [[maybe_unused]] constexpr Name operator&(Name a, Name b) { return Name(int32_t(a) & int32_t(b)); } \
    [[maybe_unused]] constexpr Name operator~(Name a) { return Name(~int32_t(a)); }                     \
    [[maybe_unused]] constexpr Name& operator|=(Name& a, Name b) { return a = a | b; }                  \
    [[maybe_unused]] constexpr Name& operator&=(Name& a, Name b) { return a = a & b; }                  \
    static_assert(true)
