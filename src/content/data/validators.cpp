/*
 * Adds rules to the JSON schema of game data that a single field's type cannot express. Small
 * helpers build schema pieces, and the attributes' AddConstraint methods attach them either to the
 * field's own property or, for rules that link two fields, to the whole object as if-then clauses.
 * A rule binds only objects that meet its condition; others pass it untouched.
 */
#include "content/data/validators.h"

#include "content/data/item_data.h"
#include "content/data/loot_data.h"
#include "content/data/run_data.h"
#include "engine/core/log.h"

namespace Quarn::Corvane {
namespace {

using Type = JsonSchema::Type;

// Creates a schema, applies one setter to it and returns it, so that a piece fits into one
// expression. Args is deduced from the setter alone; type_identity_t keeps the passed values out
// of the deduction, which lets a const char* convert to whatever the setter takes.
template <class... Args>
JsonSchemaPtr Built(Type type, JsonSchema& (JsonSchema::*set)(Args...), std::type_identity_t<Args>... args) {
    JsonSchemaPtr schema = JsonSchema::Create(type);
    ((*schema).*set)(std::forward<Args>(args)...);
    return schema;
}

JsonSchemaPtr Constant(const char* text) { return Built(Type::String, &JsonSchema::SetConstValue, text); }

JsonSchemaPtr OneOf(JsonList texts) { return Built(Type::String, &JsonSchema::SetEnumValues, std::move(texts)); }

JsonSchemaPtr KeyOf(const TypeInfo& type) { return Built(Type::String, &JsonSchema::SetQuarnClassReference, type); }

JsonSchemaPtr ObjectWith(const char* property, const char* text) {
    return Built(Type::Object, &JsonSchema::AddProperty, property, Constant(text));
}

// When the property named by tested meets the condition, the one named by bound has to meet the
// constraint.
JsonSchemaPtr IfThen(const char* tested, JsonSchemaPtr condition, const char* bound, JsonSchemaPtr constraint) {
    JsonSchemaPtr rule = JsonSchema::Create();
    rule->If(tested, std::move(condition)).Then(bound, std::move(constraint));
    return rule;
}

JsonSchemaPtr StorePriceRule(JsonList productTypes, const char* iapType) {
    JsonSchemaPtr rule = IfThen("productType", OneOf(std::move(productTypes)), "cost", ObjectWith("iapType", iapType));
    // The second condition confines the rule to prices in IAP: a Character priced in another
    // currency needs no iapType.
    rule->If("cost", ObjectWith("currencyType", "IAP"));
    return rule;
}

}  // namespace

void EnumSchemaFromAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    const JsonSchemaPtr property = objectSchema.GetPropertyOrNull(fieldInfo.SerializedName);
    // A missing or non-text property is logged and the schema stays as it was, whereas
    // HexColorStringAttribute throws in the same case and ends the generation.
    if (!property || !property->AllowsType(Type::String)) {
        EngineLog::Error("GameData",
                         "Can't add enum values for {}. EnumSchemaFromAttribute has to be used with a string field!",
                         fieldInfo.SerializedName);
    } else if (Values.empty()) {
        EngineLog::Error("GameData", "No enum values found for type {}. It needs static or const string fields.",
                         EnumSchemaProvider);
    } else {
        property->SetEnumValues(JsonList(Values.begin(), Values.end()));
    }
}

void HexColorStringAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    const JsonSchemaPtr property = objectSchema.GetPropertyOrNull(fieldInfo.SerializedName);
    if (!property || !property->AllowsType(Type::String)) {
        throw JsonSchemaGenerationException("Color string not found: " + fieldInfo.SerializedName);
    }
    // The pattern is anchored at both ends and wants six digits: #1A2b3C matches, #FFF does not.
    property->SetPattern(HexPattern);
}

void ProductCostValidator::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo&) const {
    objectSchema.AddAllOf({
        StorePriceRule({"Character", "Hoverboard", "City", "Upgrade"}, "NonConsumable"),
        StorePriceRule({"CurrencyPack", "LootBox"}, "Consumable"),
    });
}

void ProductItemsValidator::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo&) const {
    const JsonSchemaPtr noBundle = Built(Type::String, &JsonSchema::Not, Constant("Bundle"));
    // Every type but Bundle is held to at most one item.
    objectSchema.AddAllOf({IfThen("productType", noBundle, "items", Built(Type::Array, &JsonSchema::SetMaxItems, 1))});
    // For these types an item also has to be of the product's own type, so a City product can hold
    // one City item and nothing else. Bundle must stay out of this list, as it mixes types.
    for (const char* type : {"Character", "Hoverboard", "City", "LootBox", "Upgrade"}) {
        const JsonSchemaPtr items = Built(Type::Array, &JsonSchema::SetItemsSchema, ObjectWith("type", type));
        objectSchema.AddAllOf({IfThen("productType", Constant(type), "items", items)});
    }
}

void RewardIDValidator::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo&) const {
    JsonList currencies;
    // The names come from the enum itself, so a new currency is accepted without a change here.
    for (const CurrencyType type : EnumValues<CurrencyType>()) currencies.Add(EnumName(type));
    objectSchema.AddAllOf({
        IfThen("type", Constant("Currency"), "id", OneOf(currencies)),
        IfThen("type", Constant("LootBox"), "id", KeyOf(LootBoxData::StaticType())),
        IfThen("type", Constant("Character"), "id", KeyOf(CharacterData::StaticType())),
        IfThen("type", Constant("Hoverboard"), "id", KeyOf(BoardData::StaticType())),
        IfThen("type", Constant("City"), "id", KeyOf(CityData::StaticType())),
        IfThen("type", Constant("Trophy"), "id", JsonSchema::Create(Type::String)),
    });
}

}  // namespace Quarn::Corvane
