/*
 * Lets ICU change case, compare text, write numbers and name languages by a culture tag. Each
 * public function fetches the tag's cached data through DataOf, and ICU's UTF-16 results leave
 * through ToUtf8. Where formatting or collation fails, the caller still gets an answer, such as
 * plain digits or byte order.
 */
#include "engine/text/locale.h"

#include <fmt/format.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/numsys.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

namespace Quarn::Locale {
namespace {

// Caps the digits before the suffix: in "en", 12,345,678 becomes "12.34568M".
constexpr int ShortNumberDigits = 7;

/// ICU's objects are slow to make, so each culture keeps its own.
struct CultureData {
    icu::Locale locale;
    icu::number::LocalizedNumberFormatter numbers;
    icu::number::LocalizedNumberFormatter shortNumbers;
    std::unique_ptr<icu::Collator> collator;
};

// The cache is per thread, so no lock is needed, and a reference stays valid while other cultures
// are added, as map nodes do not move. Entries stay until the thread ends.
CultureData& DataOf(std::string_view culture) {
    thread_local std::map<std::string, CultureData, std::less<>> cultures;
    if (auto known = cultures.find(culture); known != cultures.end()) return known->second;

    UErrorCode status = U_ZERO_ERROR;
    CultureData& data = cultures[std::string(culture)];
    data.locale = icu::Locale::forLanguageTag(culture, status);
    // A malformed tag is cached as the root locale under its own key, so it is parsed once per
    // thread.
    if (U_FAILURE(status)) data.locale = icu::Locale::getRoot();
    // "latn" gives the digits 0 to 9 even where the culture has its own. The status is reset
    // within the call because ICU does nothing when handed an earlier failure.
    data.numbers = icu::number::NumberFormatter::withLocale(data.locale)
                       .grouping(UNUM_GROUPING_ON_ALIGNED)
                       .adoptSymbols(icu::NumberingSystem::createInstanceByName("latn", status = U_ZERO_ERROR));
    // Short numbers keep their digits: 1,234 is "1.234K", not "1.2K". One that the language does not shorten is
    // grouped as a full one is: German 8000 is "8.000" beside "16.000".
    data.shortNumbers = icu::number::NumberFormatter::withLocale(data.locale)
                            .notation(icu::number::Notation::compactShort())
                            .grouping(UNUM_GROUPING_ON_ALIGNED)
                            .precision(icu::number::Precision::maxSignificantDigits(ShortNumberDigits))
                            .adoptSymbols(icu::NumberingSystem::createInstanceByName("latn", status = U_ZERO_ERROR));
    return data;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace

std::string ToUpper(std::string_view text, std::string_view culture) {
    // The locale matters: Turkish "i" becomes "İ". The length may change too, as "ß" becomes "SS".
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toUpper(DataOf(culture).locale));
}

std::string ToLower(std::string_view text, std::string_view culture) {
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toLower(DataOf(culture).locale));
}

int Compare(std::string_view a, std::string_view b, std::string_view culture) {
    CultureData& data = DataOf(culture);
    UErrorCode status = U_ZERO_ERROR;
    // Made at the first comparison, since cultures used only for numbers need none. After a
    // failure it stays null, and the next call tries again.
    if (!data.collator) data.collator.reset(icu::Collator::createInstance(data.locale, status));
    if (!data.collator) return a.compare(b);
    return data.collator->compareUTF8(a, b, status);
}

std::string GroupDigits(int64_t number, std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted = DataOf(culture).numbers.formatInt(number, status);
    // The text may borrow the memory of `formatted`, which must therefore outlive it. A failure in
    // either step stays in `status`, so one check is enough.
    const icu::UnicodeString text = formatted.toTempString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : std::to_string(number);
}

std::string FixedDecimals(double number, int decimals, std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    // These setters return a changed copy, so the cached formatter keeps its own precision. Half
    // to even makes 0.125 "0.12" at two decimals in "en".
    const auto formatted = DataOf(culture)
                               .numbers.precision(icu::number::Precision::fixedFraction(decimals))
                               .roundingMode(UNUM_ROUND_HALFEVEN)
                               .formatDouble(number, status);
    const icu::UnicodeString text = formatted.toTempString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : fmt::format("{:.{}f}", number, decimals);
}

std::string ShortNumber(double number, std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted = DataOf(culture).shortNumbers.formatDouble(number, status);
    const icu::UnicodeString text = formatted.toTempString(status);
    return U_SUCCESS(status) ? ToUtf8(text) : GroupDigits(static_cast<int64_t>(number), culture);
}

std::string ThreeLetterLanguage(std::string_view culture) { return DataOf(culture).locale.getISO3Language(); }

std::string NativeName(std::string_view culture) {
    // The locale is both the one named and the language it is named in.
    const icu::Locale& locale = DataOf(culture).locale;
    icu::UnicodeString name;
    return ToUtf8(locale.getDisplayName(locale, name));
}

}  // namespace Quarn::Locale
