/*
 * Declares a JSON Schema that is built by chained calls and is itself a JSON dictionary, so it can
 * be nested in another schema or written out like any other JSON value. The type comes first: it
 * decides which of the type-bound keywords are accepted afterwards, while a schema without one
 * accepts them all. Subschemas are made with Create, passed in as JsonSchemaPtr and read back
 * through the getters for further changes. Conditions and combinations are built from whole
 * schemas in the same way.
 */
#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "serialization/json/json_document.h"

namespace Quarn {
class TypeInfo;
}

namespace Quarn::Corvane {

// Signals a schema that cannot be built as asked. Some misuse ends in std::out_of_range instead:
// AddType on a schema without a type, or an enum value beyond the name tables of SetStringFormat
// and Combine.
class JsonSchemaGenerationException : public std::runtime_error {
public:
    explicit JsonSchemaGenerationException(const std::string& message = "Failed to generate JSON Schema.")
        : std::runtime_error(message) {}
};

// Declared ahead so that the class can use JsonSchemaPtr in its own signatures.
class JsonSchema;
using JsonSchemaPtr = std::shared_ptr<JsonSchema>;

// The values index the keyword table in Combine, so a new or moved entry needs the same change
// there.
enum class JsonSchemaCombinationMethod { AllOf, OneOf, AnyOf };

/// A JSON Schema (draft-07) under construction. A keyword that the schema's type rules out throws
/// JsonSchemaGenerationException.
class JsonSchema : public JsonDict {
public:
    // The values index the name table in GetTypeString; keep both in the same order.
    enum class Type { Null, Boolean, Object, Array, Number, Integer, String };
    // The values index the name table in SetStringFormat, where Default takes up the first slot.
    // An entry inserted in only one of the two would shift every format after it.
    enum class StringFormatType {
        Default,
        DateTime,
        Time,
        Date,
        Email,
        IdnEmail,
        Hostname,
        IdnHostname,
        Ipv4,
        Ipv6,
        Uri,
        UriReference,
        Iri,
        IriReference,
        UriTemplate,
        JsonPointer,
        RelativeJsonPointer,
        Regex
    };

    // Setters and getters share these constants, and the strings end up in the written schema, so
    // changing one changes the output.
    static constexpr const char* TypeKey = "type";
    static constexpr const char* EnumKey = "enum";
    static constexpr const char* ItemsKey = "items";
    static constexpr const char* PropertiesKey = "properties";
    static constexpr const char* AdditionalPropertiesKey = "additionalProperties";
    static constexpr const char* PropertyNamesKey = "propertyNames";
    static constexpr const char* RequiredKey = "required";
    static constexpr const char* FormatKey = "format";
    static constexpr const char* MinItemsKey = "minItems";
    static constexpr const char* MaxItemsKey = "maxItems";
    static constexpr const char* MinPropertiesKey = "minProperties";
    static constexpr const char* MaxPropertiesKey = "maxProperties";
    static constexpr const char* MinimumKey = "minimum";
    static constexpr const char* MaximumKey = "maximum";
    static constexpr const char* DefinitionsKey = "definitions";
    static constexpr const char* RefKey = "$ref";
    static constexpr const char* AllOfKey = "allOf";
    static constexpr const char* OneOfKey = "oneOf";
    static constexpr const char* AnyOfKey = "anyOf";
    static constexpr const char* NotKey = "not";
    static constexpr const char* ConstKey = "const";
    static constexpr const char* IfKey = "if";
    static constexpr const char* ThenKey = "then";
    /// The game's own: the strings are keys of records of this class.
    static constexpr const char* QuarnClassReferenceKey = "$quarnClassReference";
    /// The game's own: the strings are keys by which records of this class can be referred to.
    static constexpr const char* QuarnReferenceableKey = "$quarnReferenceable";

    /// Allows every type.
    JsonSchema() = default;
    explicit JsonSchema(Type type) { OverrideType(type); }
    // Subschemas have to be created as JsonSchema, as here, because the getters recover them with
    // a dynamic cast.
    static JsonSchemaPtr Create() { return std::make_shared<JsonSchema>(); }
    static JsonSchemaPtr Create(Type type) { return std::make_shared<JsonSchema>(type); }
    static std::string_view GetTypeString(Type type);

    bool AllowsType(Type type) const;
    /// Throws unless one of the types is allowed.
    void AssertType(std::string_view reason, std::initializer_list<Type> types) const;
    // Replaces whatever was there, including a list made by AddType: ["string", "null"] becomes
    // "string" again. Keywords already set for the former type stay and are not checked again.
    JsonSchema& OverrideType(Type type) { return With(TypeKey, GetTypeString(type)); }
    /// The schema must have a type already.
    JsonSchema& AddType(Type type);

    JsonSchema& AddProperty(std::string name, JsonSchemaPtr schema);
    // The name need not be among the properties of this schema, so a "then" schema can require a
    // property that its parent describes.
    JsonSchema& AddRequired(std::string name);
    JsonSchema& SetMinProperties(int count);
    JsonSchema& SetMaxProperties(int count);
    /// Takes a schema or a boolean.
    JsonSchema& SetAdditionalPropertiesSchema(JsonValue schema);
    JsonSchema& SetPropertyNamesSchema(JsonSchemaPtr schema);

    JsonSchema& SetMinItems(int count);
    JsonSchema& SetMaxItems(int count);
    JsonSchema& SetItemsSchema(JsonSchemaPtr schema);

    /// Both take an integer or a real.
    JsonSchema& SetMinimum(JsonValue minimum);
    JsonSchema& SetMaximum(JsonValue maximum);
    JsonSchema& SetStringFormat(StringFormatType format);
    JsonSchema& SetPattern(std::string pattern);
    JsonSchema& SetEnumValues(JsonList values) { return With(EnumKey, std::move(values)); }
    // Has no type check, so it also works on an untyped schema that holds nothing but the
    // constant.
    JsonSchema& SetConstValue(JsonValue value) { return With(ConstKey, std::move(value)); }

    JsonSchema& AddDefinitionSchema(const TypeInfo& type, JsonSchemaPtr schema);
    JsonSchema& SetSchemaRef(const TypeInfo& type);
    JsonSchema& SetQuarnClassReference(const TypeInfo& type);
    JsonSchema& SetQuarnReferenceable(const TypeInfo& type);
    JsonSchema& SetJsonSchema7() { return With("$schema", "http://json-schema.org/draft-07/schema#"); }

    /// These add a property to the "if" or "then" schema.
    JsonSchema& If(std::string propertyName, JsonSchemaPtr propertySchema);
    JsonSchema& Then(std::string propertyName, JsonSchemaPtr propertySchema);
    // Replaces the whole "then" schema, whereas the overload above extends it. Calling that one
    // afterwards adds the property to the very object passed in here, which the caller may share.
    JsonSchema& Then(JsonSchemaPtr thenSchema) { return With(ThenKey, std::move(thenSchema)); }
    JsonSchema& Not(JsonSchemaPtr negatedSchema) { return With(NotKey, std::move(negatedSchema)); }
    JsonSchema& Combine(JsonSchemaCombinationMethod method, const std::vector<JsonSchemaPtr>& schemas);
    JsonSchema& AddAllOf(const std::vector<JsonSchemaPtr>& schemas);
    JsonSchema& AddOneOf(const std::vector<JsonSchemaPtr>& schemas);
    JsonSchema& AddAnyOf(const std::vector<JsonSchemaPtr>& schemas);

    /// These are null when the member is absent or of another kind.
    JsonSchemaPtr GetPropertyOrNull(std::string_view name) const;
    JsonSchemaPtr GetItemsSchemaOrNull() const;
    JsonSchemaPtr GetAdditionalPropertiesSchema() const;
    JsonSchemaPtr GetPropertyNamesSchema() const;
    JsonListPtr GetEnumValuesOrNull() const { return (*this)[EnumKey].AsList(); }
    bool HasDefinitionSchema(const TypeInfo& type) const;

private:
    JsonSchema& With(std::string key, JsonValue value);
    // Runs AssertType and returns the schema, so a check and the store that depends on it fit in
    // one chain, with the check always first.
    JsonSchema& Requiring(std::string_view reason, std::initializer_list<Type> types);
    JsonSchema& GetOrCreateSchema(const char* key);
};

}  // namespace Quarn::Corvane
