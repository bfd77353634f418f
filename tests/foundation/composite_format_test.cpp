/*
 * Checks a formatter for numbered placeholders with optional width and number format, and the
 * formats it must refuse.
 */
#include "foundation/text/composite_format.h"

#include <gtest/gtest.h>

namespace Quarn::Corvane {
namespace {

TEST(CompositeFormat, FillsPlaceholders) {
    // The less obvious rules: 0.25 rounds away from zero to 0.3, -0.2 loses its sign when it
    // rounds to 0, and a string ignores a number format.
    const std::tuple<const char*, FormatArgument, const char*> cases[] = {
        {"{{{0}}} {0}", "a", "{a} a"},
        {"[{0,3}|{0,-3}]", 7, "[  7|7  ]"},
        {"{0:00}", 5, "05"},
        {"{0:D3}", -5, "-005"},
        {"{0:N0}", INT64_MIN, "-9,223,372,036,854,775,808"},
        {"{0:F1}", 0.25, "0.3"},
        {"{0:F0}", -0.2, "0"},
        {"{0:0.##}", 2.5f, "2.5"},
        {"{0:x0.#}", 2.0, "x2"},
        {"{0}", 0.1f, "0.1"},
        {"{0:00}", "a", "a"},
        {"{0}", true, "True"}};
    for (const auto& [format, argument, expected] : cases)
        EXPECT_EQ(CompositeFormat(format, argument), expected) << format;
}

TEST(CompositeFormat, RefusesMalformedFormats) {
    // {1} fails because just one argument is given.
    for (const char* format : {"{", "a}", "{}", "{1}", "{-1}", "{a}", "{0,99999999}", "{0:Q}"}) {
        EXPECT_THROW(CompositeFormat(format, 1), FormatException) << format;
    }
}

}  // namespace
}  // namespace Quarn::Corvane
