#pragma once

#include <string>
#include <vector>

#include "engine/reflection/describe.h"
#include "serialization/json/json_class_info.h"
#include "serialization/schema/json_schema.h"

namespace Quarn::Corvane {

/// A field attribute that constrains the schema of the class that declares the field.
struct JsonPropertyValidationAttribute : Attribute {
    /// Throws JsonSchemaGenerationException when the schema lacks the property, or it is of the wrong type.
    virtual void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const = 0;
};

struct ArrayMinItemsAttribute : JsonPropertyValidationAttribute {
    explicit ArrayMinItemsAttribute(int count) : Count(count) {}
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;

    int Count;
};

struct ArrayMaxItemsAttribute : JsonPropertyValidationAttribute {
    explicit ArrayMaxItemsAttribute(int count) : Count(count) {}
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;

    int Count;
};

struct DictionaryMinItemsAttribute : JsonPropertyValidationAttribute {
    explicit DictionaryMinItemsAttribute(int count) : Count(count) {}
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;

    int Count;
};

struct DictionaryMaxItemsAttribute : JsonPropertyValidationAttribute {
    explicit DictionaryMaxItemsAttribute(int count) : Count(count) {}
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;

    int Count;
};

/// An integer or a real. On a list or map it bounds the elements, as does the maximum.
struct MinimumValueAttribute : JsonPropertyValidationAttribute {
    explicit MinimumValueAttribute(JsonValue value) : Value(std::move(value)) {}
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;

    JsonValue Value;
};

struct MaximumValueAttribute : JsonPropertyValidationAttribute {
    explicit MaximumValueAttribute(JsonValue value) : Value(std::move(value)) {}
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;

    JsonValue Value;
};

struct RequiredAttribute : JsonPropertyValidationAttribute {
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;
};

/// Required when another field of the class, given by its declared name, holds a value.
struct RequiredIfAttribute : JsonPropertyValidationAttribute {
    explicit RequiredIfAttribute(std::string conditionFieldPath, JsonValue referenceValue = true)
        : ConditionFieldPath(std::move(conditionFieldPath)), ReferenceValue(std::move(referenceValue)) {}
    RequiredIfAttribute(std::string conditionFieldPath, DescribedEnum auto referenceValue)
        : RequiredIfAttribute(std::move(conditionFieldPath), static_cast<int32_t>(referenceValue)) {}
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;

    std::string ConditionFieldPath;
    JsonValue ReferenceValue;
};

/// A class is named by `&Class::StaticType`, uncalled, so that a description can name its own class.
using TypeGetter = const TypeInfo& (*)();

/// The field's strings are keys of records of a class. On a map, `referenceByKey` picks its keys over its values.
struct TypedKeyReferenceAttribute : JsonPropertyValidationAttribute {
    explicit TypedKeyReferenceAttribute(TypeGetter referencedType, bool referenceByKey = false)
        : ReferencedType(referencedType), ReferenceByKey(referenceByKey) {}
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;

    TypeGetter ReferencedType;
    bool ReferenceByKey;
};

/// The field's string is a key by which records of a class can be referred to.
struct ReferenceableAsAttribute : JsonPropertyValidationAttribute {
    explicit ReferenceableAsAttribute(TypeGetter referencedType) : ReferencedType(referencedType) {}
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;

    TypeGetter ReferencedType;
};

/// The map's keys are those by which its records can be referred to.
struct ReferenceableDictionaryAttribute : JsonPropertyValidationAttribute {
    void AddConstraint(JsonSchema& objectSchema, const JsonFieldInfo& fieldInfo) const override;
};

/// Marks for the tool that generates the schemas.
struct FailOnAdditionalPropertiesAttribute : Attribute {};
struct ValidatableDataAttribute : Attribute {};

/// Names the data that the tool validates.
class ValidatedDataContainer : public Asset {
    QUARN_OBJECT(ValidatedDataContainer, Asset)

public:
    struct ValidatedData {
        QUARN_VALUE(ValidatedData)

        const TypeInfo* DataType = nullptr;
        std::string DataAssetName;
    };

    std::vector<ValidatedData> DataSources;
};

}  // namespace Quarn::Corvane
