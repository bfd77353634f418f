/*
 * Checks which keywords a JsonSchema admits for its type, and how the validation attributes on a
 * record's fields become constraints. Offer carries the attributes, and Constrain hands each one
 * the schema and its field. The tests build the sub-schemas first and then compare serialized
 * text, so the order of keywords counts.
 */
#include <gmock/gmock.h>

#include "sample_records.h"
#include "serialization/schema/validation_attributes.h"

namespace Quarn::Corvane::Samples {
namespace {

using Type = JsonSchema::Type;
using testing::ThrowsMessage;

struct Offer {
    QUARN_VALUE(Offer)

    Metal mode = Metal::Tin;
    std::vector<int> prices;
    OrderedMap<std::string, Point> spots;
};

QUARN_DESCRIBE_VALUE(Offer) {
    QUARN_FIELD(mode, SerializedAs("m"), EnumAsString(), RequiredAttribute());
    QUARN_FIELD(prices, ArrayMinItemsAttribute(1), MinimumValueAttribute(0.5),
                RequiredIfAttribute("mode", Metal::Gold));
    QUARN_FIELD(spots, DictionaryMaxItemsAttribute(3), ReferenceableDictionaryAttribute(),
                TypedKeyReferenceAttribute(&Station::StaticType, true));
}

void Constrain(JsonSchema& schema) {
    for (const JsonFieldInfo& field :
         JsonClassInfo::GetJsonTypeReflection(Offer::StaticType()).CachedSerializedFields()) {
        for (const auto& attribute : field.Field->attributes) {
            // Attributes of other kinds, such as SerializedAs, give null here and are skipped.
            const auto* validation = dynamic_cast<const JsonPropertyValidationAttribute*>(attribute.get());
            if (validation) validation->AddConstraint(schema, field);
        }
    }
}

TEST(JsonSchema, TheTypeDecidesWhichKeywordsAreAllowed) {
    JsonSchema schema(Type::Integer);
    schema.SetMinimum(3);
    EXPECT_THAT([&] { schema.SetMinItems(1); },
                ThrowsMessage<JsonSchemaGenerationException>("This schema does not allow array length constraint"));
    // Adding String is what admits the format; the minimum stays, and the type is now written as a
    // list.
    schema.AddType(Type::String).SetStringFormat(JsonSchema::StringFormatType::Regex);
    EXPECT_EQ(schema.GetPropertyOrNull("absent"), nullptr);
    EXPECT_EQ(schema.Serialize(), R"({"type":["integer","string"],"minimum":3,"format":"regex"})");
    // Keys of a JSON object are strings, so an integer schema for them is refused.
    EXPECT_THROW(JsonSchema().SetPropertyNamesSchema(JsonSchema::Create(Type::Integer)), JsonSchemaGenerationException);
}

TEST(JsonSchema, AttributesConstrainTheRightSubSchemas) {
    const JsonSchemaPtr prices = JsonSchema::Create(Type::Array);
    const JsonSchemaPtr spots = JsonSchema::Create(Type::Object);
    prices->SetItemsSchema(JsonSchema::Create());
    spots->SetPropertyNamesSchema(JsonSchema::Create(Type::String));
    JsonSchema schema;
    Constrain(schema.AddProperty("prices", prices).AddProperty("spots", spots));
    // The minimum of 0.5 lands on the items, and minItems on the array itself. The field mode
    // appears under its stored name m, and prices is required only where m is "Gold".
    EXPECT_EQ(
        schema.Serialize(),
        R"({"properties":{"prices":{"type":"array","items":{"minimum":0.5},"minItems":1},)"
        R"("spots":{"type":"object","propertyNames":{"type":"string",)"
        R"("$quarnReferenceable":"Quarn.Corvane.Samples.Point","$quarnClassReference":"Quarn.Corvane.Samples.Station"},)"
        R"("maxProperties":3}},"required":["m"],)"
        R"("allOf":[{"if":{"properties":{"m":{"const":"Gold"}}},"then":{"required":["prices"]}}]})");

    // The schema shares this object, so the new type shows in its property, and the array
    // attributes no longer find an array there.
    prices->OverrideType(Type::Object);
    EXPECT_THAT([&] { Constrain(schema); },
                ThrowsMessage<JsonSchemaGenerationException>("Array property not found: prices"));
}

}  // namespace
}  // namespace Quarn::Corvane::Samples
