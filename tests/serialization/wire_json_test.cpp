/*
 * Checks the strict reader and writer of WireJson: text that must survive a round trip unchanged,
 * keys that are unknown, absent or null, and text that must be refused. Failures arrive as
 * exceptions, JsonSyntaxException for malformed text and JsonParsingException for well-formed
 * values that do not fit their field.
 */
#include "serialization/json/wire_json.h"

#include <gmock/gmock.h>

#include "sample_records.h"

namespace Quarn::Corvane::Samples {
namespace {

struct Tag {
    QUARN_VALUE(Tag)

    std::string text;
};

QUARN_DESCRIBE_VALUE(Tag) {
    // Gives Tag the form of a bare string in place of an object, and reads null as "none".
    type.Attribute(
        WireForm::Of<Tag>([](const Tag& tag) { return tag.text; },
                          [](const JsonValue& json) { return Tag{json.IsNull() ? "none" : json.ToString()}; }));
}

TEST(WireJson, RoundTripsWithEnumsByNameAndIsoDates) {
    const std::string text =
        R"({"n":1,"small":2,"weight":0.1,"open":true,"label":"é\n","note":null,"metal":"Gold","metals":{"Tin":"Gold"},)"
        R"("prices":{},"numbers":[1],"found":"2020-01-02T03:04:05.2500000Z",)"
        R"("serial":"0f8fad5b-d9cb-469f-a165-70867728950e","place":{"x":3,"y":4},"inner":null,"extra":{"a":1},"stations":[]})";
    EXPECT_EQ(WireJson::Serialize(WireJson::Deserialize<Chest>(text)), text);
    // A whole second is written without a fraction, whereas the quarter second above takes seven
    // digits.
    EXPECT_EQ(WireJson::Serialize(DateTime::UnixEpoch()), R"("1970-01-01T00:00:00Z")");
    EXPECT_EQ(WireJson::Serialize(WireJson::Deserialize<std::vector<Tag>>(R"(["a",null])")), R"(["a","none"])");
}

TEST(WireJson, SkipsUnknownKeysAndTellsNullFromAbsent) {
    const auto chest = WireJson::Deserialize<Chest>(
        "\xEF\xBB\xBF"
        R"({"N":1,"other":{"n":[2]},"label":null,"small":1,"small":2})");
    // Keys match by case, so "N" is unknown, and the "n" nested in "other" is skipped with it.
    EXPECT_EQ(chest->count, 9);
    EXPECT_EQ(chest->label, "");
    EXPECT_EQ(chest->small, 2);
    EXPECT_EQ(WireJson::Deserialize<Chest>("null"), nullptr);
    // A record is held by pointer and can be null; a value cannot.
    EXPECT_THROW(WireJson::Deserialize<Point>("null"), std::logic_error);
}

TEST(WireJson, RefusesWhatTheForgivingReaderAccepts) {
    for (const std::string text : {"", R"({"n":1,})", "{} x", R"({"label":"secret)"}) {
        // The message must not quote the document's content.
        EXPECT_THAT([&] { WireJson::Deserialize<Chest>(text); },
                    testing::ThrowsMessage<JsonSyntaxException>(testing::Not(testing::HasSubstr("secret"))));
    }
    // The brackets balance, so only the depth can be refused.
    EXPECT_THROW(WireJson::Parse(std::string(5000, '[') + std::string(5000, ']')), JsonSyntaxException);
    for (const char* text : {"[]", R"({"n":"1"})", R"({"n":1.5})", R"({"n":null})", R"({"small":256})",
                             R"({"label":1})", R"({"metal":"Lead"})", R"({"numbers":"1,2"})", R"({"found":"soon"})"}) {
        EXPECT_THROW(WireJson::Deserialize<Chest>(text), JsonParsingException) << text;
    }
}

}  // namespace
}  // namespace Quarn::Corvane::Samples
