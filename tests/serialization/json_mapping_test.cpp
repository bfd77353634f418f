/*
 * Tests how described records are mapped to JSON and back: field order, defaults, coercion,
 * attributes, references by key, custom serializers and splitting into files. Letter and Parcel
 * are local samples for the attributes, while Chest and Station come from the shared sample
 * records. Most checks compare whole compact strings, so a change in field order or in what counts
 * as a default shows up at once. Tests that need batches or special settings pass their own
 * JsonContext.
 */
#include <gmock/gmock.h>

#include "foundation/diagnostics/non_fatal_errors.h"
#include "sample_records.h"
#include "serialization/json/json_file_serializer.h"
#include "support/engine_test.h"

namespace Quarn::Corvane::Samples {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using JsonMapping = EngineTest;

struct Letter : Record {
    QUARN_RECORD(Letter, Record)

    std::string title;
    std::string seal;
    int pages = 0;
    Metal stamp = Metal::Tin;
    Metal postmark = Metal::Tin;
    std::shared_ptr<Letter> reply;
    std::shared_ptr<Station> appendix;
};

QUARN_DESCRIBE(Letter) {
    // The flag decides what happens beyond the limit: false cuts the text and logs an error, true
    // on the next field makes serializing throw.
    QUARN_FIELD(title, IgnoreIfDefault(), SerializedSizeLimit(5, false));
    QUARN_FIELD(seal, IgnoreIfDefault(), SerializedSizeLimit(2, true));
    QUARN_FIELD(pages, IgnoreIfDefault());
    // This enum is written by name and the next one as a number: Gold gives "Gold", Silver gives
    // 1.
    QUARN_FIELD(stamp, IgnoreIfDefault(), EnumAsString());
    QUARN_FIELD(postmark, IgnoreIfDefault());
    QUARN_FIELD(reply, IgnoreIfDefault());
    // Plain serializing leaves this field out; its content goes to a file of its own through
    // JsonFileSerializer.
    QUARN_FIELD(appendix, SerializeFile("appendix.json"));
}

struct Parcel : Letter {
    QUARN_RECORD(Parcel, Letter)

    int grams = 40;
};

// Has no IgnoreIfDefault, so grams is written even at its default of 40.
QUARN_DESCRIBE(Parcel) { QUARN_FIELD(grams); }

TEST_F(JsonMapping, EveryKindOfFieldRoundTripsInOrderOfDescription) {
    // With local time two hours ahead, 03:04 UTC is read as hour 5, and writing must turn it back
    // to reach the same text.
    clock.SetUtcOffset(TimeSpan(2, 0, 0));
    const std::string text =
        R"({"n":1,"small":255,"weight":0.10000000149011612,"open":true,"label":"x","note":null,"metal":3,)"
        R"("metals":{"Gold":"Tin","Tin":"Silver"},"prices":{"3":[{"x":1,"y":2}]},"numbers":[],)"
        R"("found":"2020-01-02T03:04:05.5Z","serial":"0f8fad5b-d9cb-469f-a165-70867728950e","place":{"x":3,"y":4},)"
        R"("inner":null,"extra":{"any":[1]},"stations":[{"id":"a","next":"b"},null,{"id":"b"}]})";
    const std::shared_ptr<Chest> chest = JsonApi::Deserialize<Chest>(text);
    // The text holds the float 0.1 widened to a double, which is why it has so many digits.
    EXPECT_EQ(chest->weight, 0.1f);
    EXPECT_EQ(chest->found.Hour(), 5) << "dates are read as local time";
    EXPECT_EQ(JsonApi::Serialize(chest), text);
}

TEST_F(JsonMapping, AbsentAndNullMembersKeepTheirDefaults) {
    // Empty text and a document that isn't an object give a default Chest as well, not an error.
    for (const char* text : {"", "[1]", R"({"n":null,"label":null,"place":null,"scratch":4})"}) {
        EXPECT_EQ(JsonApi::Serialize(JsonApi::Deserialize<Chest>(text)), JsonApi::Serialize(Chest()));
    }
    // A partly given place keeps the default for the missing part, so y stays 5.
    EXPECT_EQ(JsonApi::Deserialize<Chest>(R"({"place":{"x":3}})")->place.y, 5);
}

TEST_F(JsonMapping, CoercesWhatItCan) {
    // Each row is a field, the JSON given and the JSON expected back. An unknown enum name falls
    // to 0, but an unknown number such as 99 is kept. A date with a numeric offset comes out as
    // the earliest date.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"n", "2.5", "2"},
        {"n", R"("12")", "12"},
        {"n", "{}", "0"},
        {"label", "7", R"("7")"},
        {"label", "true", R"("True")"},
        {"numbers", R"("1, 2,3")", "[1,2,3]"},
        {"metal", R"("gOLD")", "3"},
        {"metal", R"("Lead")", "0"},
        {"metal", "99", "99"},
        {"prices", R"({"Gold":[{}],"Lead":[],"3":[]})", R"({"3":[]})"},
        {"found", R"("2020-01-02T03:04:05+01:00")", R"("0001-01-01T00:00:00Z")"},
    };
    for (const auto& [key, given, expected] : cases) {
        const auto chest = JsonApi::Deserialize<Chest>(fmt::format(R"({{"{}":{}}})", key, given));
        EXPECT_EQ(JsonApi::SerializeDom((*JsonApi::ReflectionSerializeDom(chest).AsDict())[key]), expected) << given;
    }
}

TEST_F(JsonMapping, ReportsBadNumbersAndThrowsForBadShapes) {
    std::vector<std::string> reports;
    // Bad numbers don't throw: the field ends up 0 and the problem goes to this reporter. 256 is
    // one more than the 255 that small holds in the round trip.
    NonFatalErrors::SetReporter([&](const CorvaneException& error) { reports.emplace_back(error.what()); });
    const auto chest = JsonApi::Deserialize<Chest>(R"({"n":"abc","small":256})");
    Step();
    EXPECT_EQ(chest->count + chest->small, 0);
    EXPECT_THAT(reports, testing::ElementsAre(HasSubstr("With value abc"), HasSubstr("With value 256")));

    EXPECT_THAT([] { JsonApi::Deserialize<Chest>(R"({"open":1})"); },
                ThrowsMessage<JsonFormatException>("Cannot translate value 1 to a bool"));
    // These fields need an object, a list or a string, so a bare number is a wrong shape and
    // throws, unlike an unreadable number.
    for (const char* key : {"metals", "found", "serial", "place", "inner", "extra", "stations"}) {
        EXPECT_THROW(JsonApi::Deserialize<Chest>(fmt::format(R"({{"{}":5}})", key)), JsonFormatException) << key;
    }
}

TEST_F(JsonMapping, WritesByRunTimeTypeAndObeysTheAttributes) {
    Letter letter;
    EXPECT_EQ(JsonApi::Serialize(letter), "{}");
    // Four letters and an emoji of four bytes make eight bytes. A cut at five would split the
    // emoji, so it is dropped whole and "abcd" remains.
    letter.title = "abcd😀";
    letter.stamp = Metal::Gold;
    letter.postmark = Metal::Silver;
    // Declared as Letter but holding a Parcel: grams in the output shows that the run-time type is
    // used.
    letter.reply = std::make_shared<Parcel>();
    EXPECT_EQ(JsonApi::Serialize(letter), R"({"title":"abcd","stamp":"Gold","postmark":1,"reply":{"grams":40}})");
    EXPECT_TRUE(TakeError("Json - Truncating field value due to limit (5)"));

    letter.title.clear();
    // The reply now contains itself, so writing never reaches an end and must stop at the depth
    // limit.
    letter.reply->reply = letter.reply;
    EXPECT_THAT([&] { JsonApi::Serialize(letter); },
                ThrowsMessage<JsonSerializationException>("Nesting depth must be less than 100"));
    // Breaks the cycle, which would otherwise keep the parcel alive through its own shared
    // pointer.
    letter.reply->reply = nullptr;
    letter.seal = "wax";
    EXPECT_THROW(JsonApi::Serialize(letter), SizeLimitException);
}

TEST_F(JsonMapping, ResolvesKeysAcrossTheDocumentsOfABatchBeforeCallingBack) {
    JsonContext context;
    // The open batch postpones the check for missing keys. Without it the first station would
    // throw, because "b" hasn't been read yet.
    context.BeginDeserialize();
    const auto first = JsonApi::Deserialize<Station>(R"({"id":"a","next":"b","branches":"b, c"})", &context);
    const auto second = JsonApi::Deserialize<Station>(R"({"id":"b"})", &context);
    // "b" was read with the second document, so just "c" is still unknown.
    EXPECT_EQ(context.CollectUnknownReferences().at(&Station::StaticType()), std::set<std::string>{"c"});
    context.ResolveKnownReferences();
    EXPECT_EQ(first->next, second);
    // A list is filled as a whole: "b" is known, but branches stays empty until "c" arrives. The
    // load callback hasn't run yet either.
    EXPECT_FALSE(first->branches);
    EXPECT_EQ(first->nextWhenLoaded, "");

    const auto third = JsonApi::Deserialize<Station>(R"({"id":"c"})", &context);
    // Closing the batch resolves the rest, in the order of the keys, and then runs the callbacks,
    // which already see next.
    context.EndDeserialize();
    EXPECT_EQ(first->branches, (std::vector{second, third}));
    EXPECT_EQ(first->nextWhenLoaded, "b");
}

TEST_F(JsonMapping, RefusesMissingAndDuplicateKeys) {
    EXPECT_THAT([] { JsonApi::Deserialize<Chest>(R"({"stations":[{"id":"a"},{"id":"a"}]})"); },
                ThrowsMessage<JsonReferenceException>(HasSubstr("already contains")));
    EXPECT_THAT([] { JsonApi::Deserialize<Station>(R"({"id":"a","next":"z"})"); },
                ThrowsMessage<JsonReferenceException>(HasSubstr("Station with key z")));

    // A reference is written as a key alone, so its target must be part of the same output unless
    // the context tolerates blind references.
    Station station;
    station.next = std::make_shared<Station>();
    station.next->id = "z";
    EXPECT_THAT(
        [&] { JsonApi::Serialize(station); },
        ThrowsMessage<JsonReferenceException>("Json references object Station with key z which doesn't exist."));
    JsonContext tolerant;
    tolerant.TolerateBlindReferencesOnSerialize = true;
    EXPECT_EQ(JsonApi::Serialize(station, &tolerant), R"({"id":"","next":"z"})");
}

TEST_F(JsonMapping, BatchesMustPairUp) {
    JsonContext context;
    EXPECT_THROW(context.EndDeserialize(), JsonSerializationException);
    // Serializing and deserializing share one depth count, so filling it with one kind blocks
    // both. A duplicate context starts with room of its own.
    for (int depth = 0; depth < JsonContext::MaximumNestingDepth; ++depth) context.BeginDeserialize();
    EXPECT_THROW(context.BeginSerialize(), JsonSerializationException);
    EXPECT_THROW(context.BeginDeserialize(), JsonSerializationException);
    EXPECT_NO_THROW(context.Duplicate().BeginSerialize());
}

TEST_F(JsonMapping, CustomSerializersAndFiltersTakeOver) {
    JsonContext context;
    context.CustomSerializers.AddSerializer<DateTime>(std::make_shared<DateTimeRfc3339Serializer>());
    // Returning true leaves a field out, so found is the one that remains.
    context.ShouldFilterField = [](const JsonFieldInfo& field) { return field.SerializedName != "found"; };
    const std::string text = R"({"found":{"rfc3339":"2021:03:04T05:06:07.500000000Z"}})";
    EXPECT_EQ(JsonApi::Serialize(JsonApi::Deserialize<Chest>(text, &context), &context), text);
    // The serializer for DateTime also serves the optional, and input of the wrong shape gives the
    // Unix epoch.
    EXPECT_EQ(context.Deserialize<std::optional<DateTime>>(5), DateTime::UnixEpoch());

    // Registering a serializer for the wrong type is accepted; the mismatch shows when it is used.
    context.CustomSerializers.AddSerializer<std::vector<int>>(std::make_shared<DateTimeRfc3339Serializer>());
    EXPECT_THROW(context.Serialize(std::vector{1}), std::logic_error);
}

TEST_F(JsonMapping, MarkedFieldsGoToFilesOfTheirOwn) {
    std::map<std::string, std::string> files;
    // The two callbacks read and write a map in place of a disk; an empty optional means that the
    // file doesn't exist.
    const JsonFileSerializer serializer(
        [&](const std::string& name) { return files.contains(name) ? std::optional(files[name]) : std::nullopt; },
        [&](const std::string& name, const std::string& text) { files[name] = text; });
    Letter letter;
    letter.pages = 2;
    letter.appendix = std::make_shared<Station>();
    letter.appendix->id = "a";
    serializer.SerializeToMultipleFiles(letter, "main.json");
    EXPECT_EQ(files, (decltype(files){{"appendix.json", R"({"id":"a"})"}, {"main.json", R"({"pages":2})"}}));

    // Without the main file the letter starts from defaults, so pages is 0, yet the appendix is
    // still read from its own file.
    files.erase("main.json");
    const auto read =
        std::static_pointer_cast<Letter>(serializer.DeserializeFromMultipleFiles(Letter::StaticType(), "main.json"));
    EXPECT_EQ(read->pages, 0);
    EXPECT_EQ(read->appendix->id, "a");
}

}  // namespace
}  // namespace Quarn::Corvane::Samples
