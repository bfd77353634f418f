#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/enum.h"
#include "engine/text/parsing.h"

namespace Quarn::Corvane {

/// An enum that was declared with `QUARN_FLAGS`.
template <class E>
concept FlagsEnum = DescribedEnum<E> && (DeclarationOfEnum(E{}).isFlags);

namespace EnumUtility {

/// In order of value, as the engine's `EnumValues`.
template <FlagsEnum E>
std::vector<std::string> GetEnumNames() {
    std::vector<std::string> names;
    for (const EnumMember& member : EnumInfoOf<E>().Members()) names.push_back(member.name);
    return names;
}

/// The member's place in that order, or -1.
template <FlagsEnum E>
int GetEnumIndex(E instance) {
    const std::vector<E> values = EnumValues<E>();
    const auto found = std::ranges::find(values, instance);
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

/// The one member with exactly that name, else the one whose value the whole text gives, else the default. Blanks
/// are not trimmed.
template <FlagsEnum E>
E Parse(std::string_view text, E defaultValue) {
    const std::span<const EnumMember> members = EnumInfoOf<E>().Members();
    if (const auto named = std::ranges::find(members, text, &EnumMember::name); named != members.end()) {
        return static_cast<E>(named->value);
    }
    const std::optional<int32_t> number = TryParseNumber<int32_t>(WithoutPlusSign(text));
    const bool isMember = number && std::ranges::find(members, *number, &EnumMember::value) != members.end();
    return isMember ? static_cast<E>(*number) : defaultValue;
}

}  // namespace EnumUtility

namespace EnumExtensions {

/// Whether every bit of the entry is set.
template <DescribedEnum E>
bool HasEnumFlag(E instance, E entry, bool ignoreZero = true) {
    return !(ignoreZero && entry == E{}) && HasFlag(instance, entry);
}

template <DescribedEnum E>
bool HasAnyEnumFlag(E instance, std::initializer_list<E> entries) {
    return std::ranges::any_of(entries, [instance](E entry) { return HasEnumFlag(instance, entry); });
}

/// Whether the two hold exactly the same flags.
template <FlagsEnum E>
bool HasMatchingEnumFlags(E instance, E flag) {
    return instance == flag;
}

template <FlagsEnum E>
E AddEnumFlag(E instance, E flag) {
    return instance | flag;
}

template <FlagsEnum E>
E RemoveEnumFlag(E instance, E flag) {
    return instance & ~flag;
}

template <FlagsEnum E>
E SetEnumFlag(E instance, E flag, bool value) {
    return value ? AddEnumFlag(instance, flag) : RemoveEnumFlag(instance, flag);
}

/// The members that are set, in order of value; never one of value zero.
template <FlagsEnum E>
std::vector<E> ListEnumFlags(E instance) {
    std::vector<E> members = EnumValues<E>();
    std::erase_if(members, [instance](E member) { return !HasEnumFlag(instance, member); });
    return members;
}

}  // namespace EnumExtensions

}  // namespace Quarn::Corvane
