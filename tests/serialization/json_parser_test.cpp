/*
 * Checks the forgiving JSON reader and the writer through the exact text they yield. Most parsing
 * cases go through Rewritten, which reads a text and writes it back, so one expected string covers
 * both directions. Failures are read afterwards from JsonApi's last-error state, which belongs to
 * a thread, and from the errors the fixture collects; a test that provokes an error must take it,
 * or the fixture fails the test.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <thread>

#include "serialization/json/json_api.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using JsonParserTest = EngineTest;

std::string Rewritten(std::string_view text) { return JsonApi::SerializeDom(JsonApi::DeserializeDom(text)); }

TEST_F(JsonParserTest, ForgivesWhatHandsAndOldFilesGetWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1,,2,]", "[1,2]"},
        {"[1 2]", "[1,2]"},
        {R"({,"a":1,} and more)", R"({"a":1})"},
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {"nullable", "null"},
        {"[0x1F,0xFFFFFFFF,0x100000000,0xe]", "[31,-1,4294967296,14]"},
        {"[1e5,1E+21,1.5e3,12.0,-9223372036854775808]", "[100000,1E+21,1500,12,-9223372036854775808]"},
        {R"("a\qb\/\u00E9\ud83d\ude00\ud83d\u0041")", R"("ab/\u00e9\ud83d\ude00\ufffdA")"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Rewritten(text), expected);
        EXPECT_TRUE(JsonApi::LastDecodeSuccessful()) << text;
    }
}

TEST_F(JsonParserTest, ReportsEveryMalformedTextWithItsPlace) {
    // The index is no byte offset: in the case with é and 😀, x is byte 10 but the index is 7. A
    // failure inside a nested dictionary still leaves the outer one, with null for that key.
    const std::tuple<std::string, const char*, int> cases[] = {
        {"   ]", "null", 0},
        {"nul", "null", 0},
        {"{", "null", 1},
        {R"(["abc)", "null", 5},
        {R"({"a":{"b" 1},"c":2})", R"({"a":null})", 11},
        {"[1, 2, 5-3, 3]", "null", 10},
        {"9223372036854775808", "null", 19},
        {"-0x1", "null", 4},
        {"[\"é😀\" x]", "null", 7},
        {std::string(100'000, '['), "null", JsonParser::MaximumDepth},
    };
    for (const auto& [text, expected, index] : cases) {
        EXPECT_EQ(Rewritten(text), expected);
        EXPECT_EQ(JsonApi::GetLastErrorIndex(), index) << text.substr(0, 30);
        EXPECT_TRUE(TakeError(fmt::format("Failed to parse Json at index {} /", index)));
        // One failed parse can log more than one error, so the rest are dropped here.
        TakeErrors();
    }
}

TEST_F(JsonParserTest, KeepsTheFailureForItsOwnThreadOnly) {
    JsonApi::DeserializeDom(R"([1, 2, "\u00G0", 3])");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Invalid Hex char G (71)"),
                                                   testing::HasSubstr(R"("[1, 2, "\u00G" --> "0" <-- "", 3]")")));
    // A thread that has parsed nothing reports success, although this one has just failed.
    std::thread([] { EXPECT_TRUE(JsonApi::LastDecodeSuccessful()); }).join();
    // Empty text leaves the earlier failure in place, so its snippet can still be read.
    JsonApi::DeserializeDom("");
    EXPECT_EQ(JsonApi::GetLastErrorSnippet(), R"(\u00G0", 3])");
}

TEST_F(JsonParserTest, WritesExactText) {
    // The float 0.1f is widened to double, which shows its rounding. Exponents begin at 1E+15 and
    // below 0.0001.
    EXPECT_EQ(JsonApi::SerializeDom(JsonList{0.1f, 1.0, 1e14, 1e15, 0.0001, 0.00001, 1.5e-7, 'c', "\t/\x7f\x01\""}),
              R"([0.10000000149011612,1,100000000000000,1E+15,0.0001,1E-05,1.5E-07,"c","\t/\u007f\u0001\""])");
    JsonContext spaced;
    spaced.RemoveWhitespace = false;
    EXPECT_EQ(JsonApi::SerializeDom(JsonDict{{"k", JsonList()}, {"e", JsonDict()}}, &spaced),
              "{\n\t\"k\":[],\n\t\"e\":{\n\t}\n}");
    // BeautifyJson lays text out differently from the spaced writer: a blank follows the colon,
    // and an empty list is broken over lines.
    EXPECT_EQ(JsonApi::BeautifyJson(R"({"a":"{,\"\\","b":[]})"),
              "{\n\t\"a\": \"{,\\\"\\\\\",\n\t\"b\": [\n\t\t\n\t]\n}");
    EXPECT_THROW(JsonApi::SerializeDom(NAN), JsonSerializationException);
    EXPECT_THROW(JsonApi::SerializeDom(JsonList{INFINITY}), JsonSerializationException);
}

TEST_F(JsonParserTest, GettersConvertOrFallBack) {
    const JsonListPtr list = JsonList::ParseString(R"([4294967296, 2.5, 3.5, null, " 12", true, "1.5", {}, 1e300])");
    std::vector<int> numbers;
    for (size_t index = 0; index < list->size(); ++index) numbers.push_back(list->GetInt(index, 7));
    // Halves round to even, so 2.5 gives 2 and 3.5 gives 4. Null gives 0, not the fallback; what
    // is out of range or cannot be converted gives 7.
    EXPECT_EQ(numbers, (std::vector{7, 2, 4, 0, 12, 1, 7, 7, 7}));
    EXPECT_EQ(list->GetString(3, "fallback"), "fallback");
    EXPECT_THROW(list->GetInt(9), std::out_of_range);

    const JsonDictPtr dict = JsonDict::Deserialize(R"({"one":1,"nothing":null,"a":{},"b":{}})");
    EXPECT_FALSE(dict->GetBool("one"));
    EXPECT_EQ(dict->GetString("one", "fallback"), "fallback");
    // A null in a dictionary reads as an empty string, whereas the list above returned the
    // fallback for it.
    EXPECT_EQ(dict->GetString("nothing", "fallback"), "");
    EXPECT_THROW(dict->GetOrCreateList("one"), std::invalid_argument);
    dict->GetOrCreateDict("a")->Set("x", 1);
    EXPECT_TRUE(dict->GetDict("b")->empty()) << "empty containers are not shared";
}

TEST_F(JsonParserTest, LargeDictionariesStayConsistent) {
    JsonDict dict;
    for (int number = 0; number < 100; ++number) dict.Set(std::to_string(number), number);
    // Entries behind the removed one, such as 11 and 99, must still be found by key.
    dict.Remove("10");
    dict.Set("99", -1);
    const JsonDict copy = dict;
    EXPECT_EQ(copy.size(), 99u);
    EXPECT_EQ(copy.GetInt("11"), 11);
    EXPECT_EQ(copy.GetInt("99"), -1);
    EXPECT_FALSE(copy.ContainsKey("10"));
}

}  // namespace
}  // namespace Quarn::Corvane
