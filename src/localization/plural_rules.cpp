/*
 * Turns a count into the index of the plural form that a language uses for it. `PluralRule::Of`
 * picks the rule for a culture: Brazilian Portuguese by its name, then a row of `Families` by
 * language code, then `OneOrMore`. A rule lists its conditions in order and `FirstOf` gives the
 * position of the first that holds, so the order of the conditions is the order of the forms.
 */
#include "localization/plural_rules.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "localization/culture_info.h"

namespace Quarn::Corvane {
namespace {

bool In(int64_t n, int low, int high) { return n >= low && n <= high; }
bool EndsInOne(int64_t n) { return n % 10 == 1 && n % 100 != 11; }
// 22 to 24 pass, but 12 to 14 and 112 to 114 do not.
bool EndsInTwoToFour(int64_t n) { return In(n % 10, 2, 4) && !In(n % 100, 12, 14); }

/// The index of the first condition that holds, or the one after the last.
int FirstOf(std::initializer_list<bool> conditions) {
    // With no match `find` gives the end, so two conditions make three forms. `PluralForms` must
    // therefore be one more than the number of conditions.
    return static_cast<int>(std::ranges::find(conditions, true) - conditions.begin());
}

int Breton(int64_t n) {
    const int64_t tens = n % 100 / 10;
    // Numbers in the tens, seventies and nineties count as ending in 0: 21 gives form 0, but 71
    // gives form 4.
    const int64_t last = tens == 1 || tens == 7 || tens == 9 ? 0 : n % 10;
    return FirstOf({last == 1, last == 2, last == 3 || last == 4 || last == 9, n > 0 && n % 1'000'000 == 0});
}

constexpr PluralRule OneOrMore{2, [](int64_t n) { return FirstOf({n == 1}); }};
constexpr PluralRule UpToOneOrMore{2, [](int64_t n) { return FirstOf({n <= 1}); }};

struct Family {
    std::string_view languages;  ///< ISO 639-2 names.
    PluralRule rule;
};

constexpr Family Families[] = {
    {"jpn kor zho tha lao tur fas", {1, [](int64_t) { return 0; }}},
    {"fra lin", UpToOneOrMore},
    {"lav ltg", {3, [](int64_t n) { return FirstOf({n == 0, EndsInOne(n)}); }}},
    {"gla", {4, [](int64_t n) { return FirstOf({n == 1 || n == 11, n == 2 || n == 12, In(n, 3, 19)}); }}},
    {"ron", {3, [](int64_t n) { return FirstOf({n == 1, n == 0 || In(n % 100, 1, 19)}); }}},
    {"lit", {3, [](int64_t n) { return FirstOf({EndsInOne(n), n % 10 == 0 || In(n % 100, 11, 19)}); }}},
    {"rus ukr bel bos hrv srp", {3, [](int64_t n) { return FirstOf({EndsInOne(n), EndsInTwoToFour(n)}); }}},
    {"slk ces", {3, [](int64_t n) { return FirstOf({n == 1, In(n, 2, 4)}); }}},
    {"pol", {3, [](int64_t n) { return FirstOf({n == 1, EndsInTwoToFour(n)}); }}},
    {"slv wen", {4, [](int64_t n) { return FirstOf({n % 100 == 1, n % 100 == 2, In(n % 100, 3, 4)}); }}},
    {"gle", {5, [](int64_t n) { return FirstOf({n == 1, n == 2, In(n, 3, 6), In(n, 7, 10)}); }}},
    {"ara", {6, [](int64_t n) { return FirstOf({n == 1, n == 2, In(n % 100, 3, 10), n % 100 > 10, n > 2}); }}},
    {"mlt", {4, [](int64_t n) { return FirstOf({n == 1, n == 0 || In(n % 100, 1, 10), In(n % 100, 11, 19)}); }}},
    {"isl mkd", {2, [](int64_t n) { return FirstOf({EndsInOne(n)}); }}},
    {"bre", {5, Breton}},
    {"jiv", {2, [](int64_t n) { return FirstOf({n == 0}); }}},
    {"cym", {6, [](int64_t n) { return FirstOf({n == 0, n == 1, n == 2, n == 3, n == 6}); }}},
};

}  // namespace

PluralRule PluralRule::Of(const CultureInfo& culture) {
    // This comes before the table because the language code is the same for Portugal, where 0
    // takes form 1 and not form 0.
    if (culture.Name() == "pt-BR") return UpToOneOrMore;
    const std::string language = culture.ThreeLetterISOLanguageName();
    for (const Family& family : Families) {
        // An empty code would be found at the start of the first row, so it is ruled out first.
        if (!language.empty() && family.languages.find(language) != std::string_view::npos) return family.rule;
    }
    return OneOrMore;
}

}  // namespace Quarn::Corvane
