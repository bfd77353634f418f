/*
 * Parses culture names into one canonical spelling and formats numbers by them. `Find` does the
 * parsing, and the throwing constructor relies on it. The name is the only state, from which the
 * parent, the ISO code and the number formats are derived at each call.
 */
#include "localization/culture_info.h"

#include <algorithm>
#include <stdexcept>

#include "engine/text/locale.h"
#include "foundation/text/strings.h"

namespace Quarn::Corvane {
namespace {

constexpr size_t ScriptLength = 4;
// Only the ordinary no-break space is sure to have a glyph.
constexpr std::string_view NarrowNoBreakSpace = "\u202f";
constexpr std::string_view NoBreakSpace = "\u00a0";

}  // namespace

CultureInfo::CultureInfo(std::string_view name) {
    const std::optional<CultureInfo> known = Find(name);
    if (!known) throw std::invalid_argument("There is no culture \"" + std::string(name) + "\".");
    *this = *known;
}

std::optional<CultureInfo> CultureInfo::Find(std::string_view name) {
    CultureInfo culture;
    // The `<=` gives a trailing separator one more, empty part, so "en-" is refused, as is an
    // empty name.
    for (size_t start = 0; start <= name.size();) {
        const size_t end = std::min(name.find_first_of("-_", start), name.size());
        const std::string part = Locale::ToLower(name.substr(start, end - start));
        if (part.empty()) return std::nullopt;
        if (start == 0) {
            culture._name = part;
        } else {
            // A part of four letters counts as a script, others as regions: "zh_hans_cn" becomes
            // "zh-Hans-CN".
            culture._name +=
                "-" + (part.size() == ScriptLength ? StringExtensions::ToPascalCase(part) : Locale::ToUpper(part));
        }
        start = end + 1;
    }
    // An empty ISO code is the sign of an unknown language.
    return culture.ThreeLetterISOLanguageName().empty() ? std::nullopt : std::optional(culture);
}

std::string CultureInfo::LowerCaseName() const { return Locale::ToLower(_name); }

CultureInfo CultureInfo::Parent() const {
    CultureInfo parent;
    // Drops one part at a time: "zh-Hans-CN" gives "zh-Hans". Without a dash the parent keeps its
    // empty name.
    if (const size_t dash = _name.rfind('-'); dash != std::string::npos) parent._name = _name.substr(0, dash);
    return parent;
}

std::string CultureInfo::ThreeLetterISOLanguageName() const { return Locale::ThreeLetterLanguage(_name); }

std::string CultureInfo::FormatNumber(int64_t number) const {
    return StringUtility::ReplaceAll(Locale::GroupDigits(number, _name), NarrowNoBreakSpace, NoBreakSpace);
}

std::string CultureInfo::FormatNumber(double number, int decimals) const {
    return StringUtility::ReplaceAll(Locale::FixedDecimals(number, decimals, _name), NarrowNoBreakSpace, NoBreakSpace);
}

std::string CultureInfo::ShortenNumber(double number) const {
    return StringUtility::ReplaceAll(Locale::ShortNumber(number, _name), NarrowNoBreakSpace, NoBreakSpace);
}

}  // namespace Quarn::Corvane
