#pragma once

#include <cstdint>

namespace Quarn::Corvane {

class CultureInfo;

/// How many forms a language has for a text that holds a count, and which of them a count takes.
struct PluralRule {
    int PluralForms;
    /// The count is not negative.
    int (*GetPluralFormIndex)(int64_t number);

    static PluralRule Of(const CultureInfo& culture);
};

}  // namespace Quarn::Corvane
