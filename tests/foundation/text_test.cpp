/*
 * Checks the text helpers: comparing, re-casing, cutting and joining strings, writing numbers into
 * a string, and describing an object by its members. The number tests go through Written, which
 * appends to a fresh builder, while the counter test reuses one builder to watch its memory. Edge
 * cases sit in small tables of input and result.
 */
#include <gmock/gmock.h>

#include <limits>

#include "foundation/text/string_builder.h"
#include "foundation/text/strings.h"
#include "foundation/text/to_string_object.h"
#include "support/allocations.h"

namespace Quarn::Corvane {
namespace {

template <class... Args>
std::string Written(Args... args) {
    std::string builder;
    return StringBuilderExtensions::Concat(builder, args...);
}

TEST(Strings, ComparesIdentifiersIgnoringCase) {
    EXPECT_TRUE(IsEqualsIgnoreCasing("newYork", "NEWYORK"));
    EXPECT_TRUE(IsEqualsIgnoreCasing("Zürich", "ZÜRICH"));
    EXPECT_FALSE(IsEqualsIgnoreCasing("new", "newYork"));
    // Neither byte is valid UTF-8. Decoding both to one replacement character would make them look
    // equal.
    EXPECT_FALSE(IsEqualsIgnoreCasing("\xFF", "\xFE"));
    const std::optional<std::string> absent;
    EXPECT_TRUE(IsEqualsIgnoreCasing(absent, absent));
    EXPECT_FALSE(IsEqualsIgnoreCasing(absent, std::optional<std::string>("")));
}

TEST(Strings, ChangesTheCaseOfTheFirstCharacter) {
    EXPECT_EQ(StringExtensions::ToPascalCase("élanVital"), "ÉlanVital");
    EXPECT_EQ(StringExtensions::ToCamelCase("NewYork"), "newYork");
    EXPECT_THROW(StringExtensions::ToPascalCase(""), std::out_of_range);
}

TEST(Strings, SafeSubStringAcceptsAnyRangeAndEndsOnWholeCharacters) {
    constexpr int Max = std::numeric_limits<int>::max();
    // The range is clipped to the text: start -1 with count 2 covers positions -1 and 0, which
    // leaves "a". The Max row would overflow an int if the end were computed as start + count. The
    // emoji takes one position despite its four bytes, so "bc" starts at 2 in "a😀bcd".
    const struct {
        const char* text;
        int start, count;
        const char* cut;
    } cases[] = {{"abc", -1, 2, "a"},    {"abc", 1, 10, "bc"},  {"abc", 2, 1, "c"},  {"abc", 5, 1, ""},
                 {"abc", 1, Max, "bc"},  {"abc", -Max, -9, ""}, {"a😀b", 0, 1, "a"}, {"a😀b", 0, 2, "a😀"},
                 {"a😀bcd", 2, 2, "bc"}, {"äöü", 1, 1, "ö"}};
    for (const auto& [text, start, count, cut] : cases) {
        EXPECT_EQ(StringUtility::SafeSubString(text, start, count), cut) << text << ' ' << start << ' ' << count;
    }
}

TEST(Strings, SplitsSlicesAndJoins) {
    // The pair "\r\n" is one break, and a break at the very end leaves an empty last item.
    EXPECT_THAT(StringUtility::SplitStringOnNewlines("a\r\nb\n\nc\r"), testing::ElementsAre("a", "b", "", "c", ""));
    EXPECT_EQ(StringUtility::Slice("abcdef", 1, -1), "bcde");
    EXPECT_THROW(StringUtility::Slice("abc", 1, 4), std::out_of_range);
    EXPECT_EQ(UriExtensions::Append("https://host/", {"/api/", "profile"}), "https://host/api/profile");
    EXPECT_EQ(FormatUtilities::FormatLowercaseHex(Checksum::ComputeMD5("abc")), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(StringBuilder, WritesIntegersRightAlignedBehindTheSign) {
    EXPECT_EQ(Written(0), "0");
    EXPECT_EQ(Written(255u, 0, '0', 16), "FF");
    EXPECT_EQ(Written(12345, 3), "12345");
    // The width of 4 covers the padded digits but not the sign: "-", then "  42".
    EXPECT_EQ(Written(-42, 4, ' '), "-  42");
    // The magnitude of the lowest value does not fit its own signed type, so negating it first
    // would overflow.
    EXPECT_EQ(Written(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(Written(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(StringBuilder, RoundsRealsAndCarriesIntoTheIntegerPart) {
    // Halves round away from zero, and a result of zero loses its minus.
    const struct {
        float value;
        unsigned places;
        const char* text;
    } cases[] = {{2.5f, 0, "3"},      {-2.5f, 0, "-3"},       {-0.2f, 0, "0"},          {1.05f, 2, "1.05"},
                 {0.999f, 2, "1.00"}, {-9.999f, 2, "-10.00"}, {3.14159f, 5, "3.14159"}, {-0.5f, 5, "-0.50000"}};
    for (const auto& [value, places, text] : cases) EXPECT_EQ(Written(value, places), text);
}

TEST(StringBuilder, RewritesACounterWithoutAllocating) {
    std::string builder(32, '9');
    // Starts after the builder has its 32 characters, so that allocation is not counted and the 20
    // digits fit the storage.
    const AllocationCounter allocations;
    StringBuilderExtensions::CleanAndConcat(builder, 5, 20);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(builder, "00000000000000000005");
}

TEST(ToStringObject, ListsMembersAndMarksEmptyOnes) {
    ToStringObject description("Foo");
    EXPECT_EQ(description.ToString(), "[Foo ()]");
    description.AddMember("a", std::vector{1, 2});
    description.AddMember("b", std::optional<int>());
    description.AddMember("c", "text");
    EXPECT_EQ(description.ToString(), "[Foo (a=1,2, <color=red>b=</color>, c=text)]");
    EXPECT_THROW(description.AddMember("a", 1), std::invalid_argument);
}

}  // namespace
}  // namespace Quarn::Corvane
