/*
 * Turns validation attributes on a field into keywords in the schema of the class that owns the
 * field. The helpers look up the field's property by its serialized name, step down to the schema
 * of its elements or keys where needed, and throw JsonSchemaGenerationException if that is not
 * there. Constraints that go through them therefore need the property and its subschemas to be in
 * place beforehand. The changes are made in place, inside the object schema passed in.
 */
#include "serialization/schema/validation_attributes.h"

#include "serialization/json/json_attributes.h"
#include "serialization/json/json_values.h"

namespace Quarn::Corvane {
namespace {

// The reference does not keep the schema alive; it stays valid because the parent schema still
// holds it.
JsonSchema& Found(const JsonSchemaPtr& schema, const JsonFieldInfo& field,
                  const char* message = "Property not found: ") {
    if (!schema) throw JsonSchemaGenerationException(message + field.SerializedName);
    return *schema;
}

// The object is const, but its properties are reached through shared pointers, so the result can
// be changed.
JsonSchema& PropertyOf(const JsonSchema& object, const JsonFieldInfo& field) {
    return Found(object.GetPropertyOrNull(field.SerializedName), field);
}

// A property of the wrong type is reported in the same way as a missing one. A property that
// allows several types passes if the wanted one is among them.
JsonSchema& ContainerOf(const JsonSchema& object, const JsonFieldInfo& field, JsonSchema::Type type) {
    const JsonSchemaPtr property = object.GetPropertyOrNull(field.SerializedName);
    return Found(property && property->AllowsType(type) ? property : nullptr, field,
                 type == JsonSchema::Type::Array ? "Array property not found: " : "Dictionary property not found: ");
}

ValueKind KindOf(const JsonFieldInfo& field) { return JsonValues::Held(*field.Field->type).kind; }

/// The schema of a container's elements, or of the property itself.
JsonSchema& ValuesOf(const JsonSchema& object, const JsonFieldInfo& field) {
    JsonSchema& property = PropertyOf(object, field);
    // Limits belong to the elements: a minimum of 1 on a list of integers goes into "items", while
    // on the list's own "array" schema SetMinimum would throw. Only one level is unwrapped, so for
    // a list of lists this is the schema of the inner list.
    if (KindOf(field) == ValueKind::List) return Found(property.GetItemsSchemaOrNull(), field);
    return KindOf(field) == ValueKind::Map ? Found(property.GetAdditionalPropertiesSchema(), field) : property;
}

// Works only for a property that already has a "propertyNames" schema; otherwise it throws.
JsonSchema& KeysOf(const JsonSchema& object, const JsonFieldInfo& field) {
    return Found(PropertyOf(object, field).GetPropertyNamesSchema(), field);
}

}  // namespace

void ArrayMinItemsAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    ContainerOf(objectSchema, fieldInfo, JsonSchema::Type::Array).SetMinItems(Count);
}

void ArrayMaxItemsAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    ContainerOf(objectSchema, fieldInfo, JsonSchema::Type::Array).SetMaxItems(Count);
}

void DictionaryMinItemsAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    // A dictionary is a JSON object, so its entries are counted as properties: a Count of 2
    // becomes "minProperties": 2.
    ContainerOf(objectSchema, fieldInfo, JsonSchema::Type::Object).SetMinProperties(Count);
}

void DictionaryMaxItemsAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    ContainerOf(objectSchema, fieldInfo, JsonSchema::Type::Object).SetMaxProperties(Count);
}

void MinimumValueAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    ValuesOf(objectSchema, fieldInfo).SetMinimum(Value);
}

void MaximumValueAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    ValuesOf(objectSchema, fieldInfo).SetMaximum(Value);
}

void RequiredAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    // "required" is a list on the owning object, not a mark on the property, so no property is
    // looked up.
    objectSchema.AddRequired(fieldInfo.SerializedName);
}

void RequiredIfAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    const FieldInfo* conditionField = fieldInfo.Owner->FindField(ConditionFieldPath);
    if (!conditionField) throw JsonSchemaGenerationException("Property not found: " + ConditionFieldPath);
    // Supplies the condition field's key as it appears in the JSON, which may differ from its name
    // in the class.
    const JsonFieldInfo condition(*fieldInfo.Owner, *conditionField);

    const JsonSchemaPtr expected = JsonSchema::Create();
    // With EnumAsString the JSON holds the enum's name, so an integer reference value has to be
    // translated or the constant would never match. If 2 is named "Heavy", the constant becomes
    // "Heavy".
    if (condition.EnumAsString && conditionField->type->kind == ValueKind::Enum && ReferenceValue.IsInteger()) {
        expected->SetConstValue(conditionField->type->enumInfo().ToString(ReferenceValue.ToInt().value_or(0)));
    } else {
        expected->SetConstValue(ReferenceValue);
    }
    const JsonSchemaPtr required = JsonSchema::Create();
    required->AddRequired(fieldInfo.SerializedName);
    // Each rule gets a schema of its own under "allOf", because an object has room for just one
    // "if" and one "then", and a second conditional field would mix with the first. For a field
    // "load" that depends on "mode", the rule reads: if "mode" is "Heavy", then "load" is
    // required.
    const JsonSchemaPtr rule = JsonSchema::Create();
    rule->If(condition.SerializedName, expected).Then(required);
    objectSchema.AddAllOf({rule});
}

void TypedKeyReferenceAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    // ReferenceByKey matters only for maps; for other fields the reference goes on the elements or
    // on the property itself.
    const bool onKeys = ReferenceByKey && KindOf(fieldInfo) == ValueKind::Map;
    (onKeys ? KeysOf(objectSchema, fieldInfo) : ValuesOf(objectSchema, fieldInfo))
        .SetQuarnClassReference(ReferencedType());
}

void ReferenceableAsAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    PropertyOf(objectSchema, fieldInfo).SetQuarnReferenceable(ReferencedType());
}

void ReferenceableDictionaryAttribute::AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const {
    // The map's keys are what others refer to, under the class of its values. A value type without
    // a class has no TypeInfo to give to SetQuarnReferenceable, so the keyword is set directly,
    // with the type's own name as the fallback.
    const TypeInfo* valueClass = JsonValues::ClassOf(*fieldInfo.ValueType);
    KeysOf(objectSchema, fieldInfo)
        .Set(JsonSchema::QuarnReferenceableKey, valueClass ? valueClass->FullName() : fieldInfo.ValueType->Name());
}

QUARN_DESCRIBE_VALUE(ValidatedDataContainer::ValidatedData) {
    QUARN_FIELD(DataType);
    QUARN_FIELD(DataAssetName);
}

QUARN_DESCRIBE(ValidatedDataContainer) { QUARN_FIELD(DataSources); }

}  // namespace Quarn::Corvane
