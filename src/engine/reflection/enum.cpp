/*
 * Turns the text of an enum's member list into a table of names and values, and converts between
 * the two. The constructor evaluates the members in the order of declaration, as each may refer to
 * earlier ones, and sorts the table by value afterwards. The lookups only read that table, and
 * `ToString` and `Parse` depend on its order.
 */
#include "engine/reflection/enum.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/text/parsing.h"

namespace Quarn {
namespace {

/// The value of a member's initializer, which the compiler has accepted already.
int32_t Evaluate(std::string_view expression, const std::vector<EnumMember>& earlier) {
    // Unsigned, so that `1 << 31` reaches the sign bit without overflow.
    uint32_t bits = 0;
    for (std::string_view term : SplitAndTrim(expression, '|')) {
        // Splitting comes first, so `(A | B)` arrives as `(A` and `B)`, each with a stray
        // parenthesis.
        term = Trim(term, " ()");
        const auto member = std::ranges::find(earlier, term, &EnumMember::name);
        if (const size_t shift = term.find("<<"); shift != std::string_view::npos) {
            bits |= static_cast<uint32_t>(Evaluate(term.substr(0, shift), earlier))
                    << Evaluate(term.substr(shift + 2), earlier);
        } else if (term.starts_with('~')) {
            bits |= ~Evaluate(term.substr(1), earlier);
        } else if (member != earlier.end()) {
            bits |= member->value;
        } else {
            // Base 0 accepts hexadecimal and octal too. The wide type takes 0xFFFFFFFF, which the
            // cast and the return turn into -1.
            bits |= static_cast<uint32_t>(std::stoll(std::string(term), nullptr, 0));
        }
    }
    return static_cast<int32_t>(bits);
}

bool NamesMatch(std::string_view a, std::string_view b, bool ignoreCase) {
    // `std::tolower` is undefined for negative values, hence the unsigned parameter.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    return ignoreCase ? std::ranges::equal(a, b, {}, lower, lower) : a == b;
}

}  // namespace

EnumInfo::EnumInfo(std::string_view name, std::string_view declaration, bool isFlags) : _name(name), _isFlags(isFlags) {
    for (const std::string_view member : SplitAndTrim(declaration, ',')) {
        // A trailing comma in the declaration leaves an empty last part.
        if (member.empty()) continue;
        const size_t equals = member.find('=');
        // `None, A = 4, B` gives 0, 4 and 5.
        const int32_t value = equals != std::string_view::npos ? Evaluate(member.substr(equals + 1), _members)
                              : _members.empty()               ? 0
                                                               : _members.back().value + 1;
        _members.push_back({std::string(Trim(member.substr(0, equals))), value});
    }
    // Must wait until all members are in, because `back()` has to be the one declared before.
    // Being stable, it lets `Find` return the first declared of several names for one value.
    std::ranges::stable_sort(_members, {}, &EnumMember::value);
}

const EnumMember* EnumInfo::Find(int32_t value) const {
    const auto found = std::ranges::find(_members, value, &EnumMember::value);
    return found == _members.end() ? nullptr : &*found;
}

std::string EnumInfo::ToString(int32_t value) const {
    if (const EnumMember* member = Find(value)) return member->name;
    std::string names;
    int32_t rest = value;
    // Goes from the highest value down, so combined members come before their parts: with Left =
    // 1, Right = 2, Both = 3 and Up = 4, the value 7 gives "Both, Up".
    for (auto member = _members.rbegin(); _isFlags && member != _members.rend(); ++member) {
        // A member of value 0 would match everything.
        if (member->value == 0 || (rest & member->value) != member->value) continue;
        rest &= ~member->value;
        names = names.empty() ? member->name : member->name + ", " + names;
    }
    // Bits that no member covers make the whole value print as a number.
    return rest == 0 && !names.empty() ? names : std::to_string(value);
}

std::optional<int32_t> EnumInfo::Parse(std::string_view text, bool ignoreCase) const {
    text = Trim(text);
    // A number is taken as it is, even if no member has that value.
    if (const auto number = TryParseNumber<int32_t>(WithoutPlusSign(text))) return number;

    int32_t value = 0;
    for (const std::string_view name : SplitAndTrim(text, ',')) {
        const auto member = std::ranges::find_if(
            _members, [&](const EnumMember& candidate) { return NamesMatch(candidate.name, name, ignoreCase); });
        // One unknown name fails the whole text.
        if (member == _members.end()) return std::nullopt;
        value |= member->value;
    }
    return value;
}

}  // namespace Quarn
