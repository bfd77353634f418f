/*
 * Builds a JSON Schema as an ordinary JSON dictionary, so every keyword set here is a member that
 * can be written out as it stands. Setters for keywords that suit only some types first test the
 * "type" member as it is at that moment, then store the value, so a failed test leaves the schema
 * unchanged. Setters return the schema itself for chaining. Nested schemas are held by shared
 * pointer, and the getters hand back the stored object, so a change made through it shows in the
 * parent.
 */
#include "serialization/schema/json_schema.h"

#include <algorithm>
#include <array>

#include "engine/reflection/type_info.h"

namespace Quarn::Corvane {
namespace {

// The cast looks at how the dictionary was created, not at its contents: a plain JsonDict that
// holds valid schema keywords still gives null.
JsonSchemaPtr AsSchema(const JsonValue& value) { return std::dynamic_pointer_cast<JsonSchema>(value.AsDict()); }

}  // namespace

std::string_view JsonSchema::GetTypeString(Type type) {
    // Indexed by Type, so the order must match the enum. A negative value turns into a huge size_t
    // and is caught by the same bound check.
    static constexpr std::array Names = {"null", "boolean", "object", "array", "number", "integer", "string"};
    if (static_cast<size_t>(type) >= Names.size()) throw JsonSchemaGenerationException("Invalid schema type.");
    return Names[static_cast<size_t>(type)];
}

bool JsonSchema::AllowsType(Type type) const {
    const JsonValue* allowed = Find(TypeKey);
    const JsonValue name = GetTypeString(type);
    // A schema without a type allows everything. Names are compared exactly, so "number" does not
    // allow Integer, although integers are numbers.
    if (!allowed || *allowed == name) return true;
    const JsonListPtr names = allowed->AsList();
    return names && std::ranges::find(*names, name) != names->end();
}

void JsonSchema::AssertType(std::string_view reason, std::initializer_list<Type> types) const {
    // One allowed type is enough. An empty list throws, since none_of is true when there is
    // nothing to test.
    if (std::ranges::none_of(types, [this](Type type) { return AllowsType(type); })) {
        throw JsonSchemaGenerationException("This schema does not allow " + std::string(reason));
    }
}

JsonSchema& JsonSchema::AddType(Type type) {
    if (!ContainsKey(TypeKey)) throw std::out_of_range("The schema has no type to add to.");
    // A single type is stored as a bare string, so it becomes a one-element list before the new
    // name is appended: "string" plus Null gives ["string", "null"].
    if ((*this)[TypeKey].AsString()) Set(TypeKey, JsonList{GetString(TypeKey)});
    GetOrCreateList(TypeKey)->Add(GetTypeString(type));
    return *this;
}

JsonSchema& JsonSchema::AddProperty(std::string name, JsonSchemaPtr schema) {
    Requiring("object properties", {Type::Object})
        .GetOrCreateDict(PropertiesKey)
        ->Add(std::move(name), std::move(schema));
    return *this;
}

JsonSchema& JsonSchema::AddRequired(std::string name) {
    Requiring("object property requirements", {Type::Object}).GetOrCreateList(RequiredKey)->Add(std::move(name));
    return *this;
}

JsonSchema& JsonSchema::SetMinProperties(int count) {
    return Requiring("dictionary length constraint", {Type::Object}).With(MinPropertiesKey, count);
}

JsonSchema& JsonSchema::SetMaxProperties(int count) {
    return Requiring("dictionary length constraint", {Type::Object}).With(MaxPropertiesKey, count);
}

JsonSchema& JsonSchema::SetAdditionalPropertiesSchema(JsonValue schema) {
    return Requiring("object property schemas", {Type::Object}).With(AdditionalPropertiesKey, std::move(schema));
}

JsonSchema& JsonSchema::SetPropertyNamesSchema(JsonSchemaPtr schema) {
    AssertType("property names schemas", {Type::Object});
    // The type name itself is compared because AllowsType would also accept a schema with no type.
    // The schema must not be null.
    if (schema->GetString(TypeKey) != GetTypeString(Type::String)) {
        throw JsonSchemaGenerationException("propertyNames schemas MUST be 'string' type schemas");
    }
    return With(PropertyNamesKey, std::move(schema));
}

JsonSchema& JsonSchema::SetMinItems(int count) {
    return Requiring("array length constraint", {Type::Array}).With(MinItemsKey, count);
}

JsonSchema& JsonSchema::SetMaxItems(int count) {
    return Requiring("array length constraint", {Type::Array}).With(MaxItemsKey, count);
}

JsonSchema& JsonSchema::SetItemsSchema(JsonSchemaPtr schema) {
    return Requiring("array elements", {Type::Array}).With(ItemsKey, std::move(schema));
}

JsonSchema& JsonSchema::SetMinimum(JsonValue minimum) {
    // Both types are listed because either one will do: on an "integer" schema the test for Number
    // fails and the one for Integer passes.
    return Requiring("the minimum keyword", {Type::Integer, Type::Number}).With(MinimumKey, std::move(minimum));
}

JsonSchema& JsonSchema::SetMaximum(JsonValue maximum) {
    return Requiring("the maximum keyword", {Type::Integer, Type::Number}).With(MaximumKey, std::move(maximum));
}

JsonSchema& JsonSchema::SetStringFormat(StringFormatType format) {
    // Indexed by StringFormatType, so the order must match the enum. The empty first entry only
    // keeps the positions aligned: Default is handled before the lookup and passes a null value
    // instead. A number past the end makes at() throw std::out_of_range.
    static constexpr std::array Names = {"",
                                         "date-time",
                                         "time",
                                         "date",
                                         "email",
                                         "idn-email",
                                         "hostname",
                                         "idn-hostname",
                                         "ipv4",
                                         "ipv6",
                                         "uri",
                                         "uri-reference",
                                         "iri",
                                         "iri-reference",
                                         "uri-template",
                                         "json-pointer",
                                         "relative-json-pointer",
                                         "regex"};
    AssertType("setting string format", {Type::String});
    return With(FormatKey, format == StringFormatType::Default ? JsonValue() : Names.at(static_cast<size_t>(format)));
}

JsonSchema& JsonSchema::SetPattern(std::string pattern) {
    return Requiring("setting string pattern", {Type::String}).With("pattern", std::move(pattern));
}

JsonSchema& JsonSchema::AddDefinitionSchema(const TypeInfo& type, JsonSchemaPtr schema) {
    GetOrCreateDict(DefinitionsKey)->Set(type.FullName(), std::move(schema));
    return *this;
}

JsonSchema& JsonSchema::SetSchemaRef(const TypeInfo& type) {
    // The path must use the same key as AddDefinitionSchema: a type with the full name A.B gives
    // "#/definitions/A.B". The definition is not looked up, so a reference can be made before it
    // is added, which lets schemas refer to each other.
    return With(RefKey, fmt::format("#/{0}/{1}", DefinitionsKey, type.FullName()));
}

JsonSchema& JsonSchema::SetQuarnClassReference(const TypeInfo& type) {
    return With(QuarnClassReferenceKey, type.FullName());
}
JsonSchema& JsonSchema::SetQuarnReferenceable(const TypeInfo& type) {
    return With(QuarnReferenceableKey, type.FullName());
}

JsonSchema& JsonSchema::If(std::string propertyName, JsonSchemaPtr propertySchema) {
    // Repeated calls add to the same "if" schema, so its conditions must hold together.
    GetOrCreateSchema(IfKey).AddProperty(std::move(propertyName), std::move(propertySchema));
    return *this;
}

JsonSchema& JsonSchema::Then(std::string propertyName, JsonSchemaPtr propertySchema) {
    GetOrCreateSchema(ThenKey).AddProperty(std::move(propertyName), std::move(propertySchema));
    return *this;
}

JsonSchema& JsonSchema::Combine(JsonSchemaCombinationMethod method, const std::vector<JsonSchemaPtr>& schemas) {
    static constexpr std::array Keys = {AllOfKey, OneOfKey, AnyOfKey};
    // Keys follows the order of JsonSchemaCombinationMethod. New schemas go after those already
    // under the keyword, so separate callers can each contribute without replacing earlier ones.
    const JsonListPtr list = GetOrCreateList(Keys.at(static_cast<size_t>(method)));
    list->insert(list->end(), schemas.begin(), schemas.end());
    return *this;
}

JsonSchema& JsonSchema::AddAllOf(const std::vector<JsonSchemaPtr>& schemas) {
    return Combine(JsonSchemaCombinationMethod::AllOf, schemas);
}

JsonSchema& JsonSchema::AddOneOf(const std::vector<JsonSchemaPtr>& schemas) {
    return Combine(JsonSchemaCombinationMethod::OneOf, schemas);
}

JsonSchema& JsonSchema::AddAnyOf(const std::vector<JsonSchemaPtr>& schemas) {
    return Combine(JsonSchemaCombinationMethod::AnyOf, schemas);
}

JsonSchemaPtr JsonSchema::GetPropertyOrNull(std::string_view name) const {
    return AsSchema((*GetDict(PropertiesKey))[name]);
}
JsonSchemaPtr JsonSchema::GetItemsSchemaOrNull() const { return AsSchema((*this)[ItemsKey]); }
// Also null when the member is a boolean, which SetAdditionalPropertiesSchema accepts.
JsonSchemaPtr JsonSchema::GetAdditionalPropertiesSchema() const { return AsSchema((*this)[AdditionalPropertiesKey]); }
JsonSchemaPtr JsonSchema::GetPropertyNamesSchema() const { return AsSchema((*this)[PropertyNamesKey]); }

bool JsonSchema::HasDefinitionSchema(const TypeInfo& type) const {
    return GetDict(DefinitionsKey)->ContainsKey(type.FullName());
}

JsonSchema& JsonSchema::With(std::string key, JsonValue value) {
    Set(std::move(key), std::move(value));
    return *this;
}

JsonSchema& JsonSchema::Requiring(std::string_view reason, std::initializer_list<Type> types) {
    AssertType(reason, types);
    return *this;
}

JsonSchema& JsonSchema::GetOrCreateSchema(const char* key) {
    // The pointer returned by AsSchema is temporary; the reference outlives it because the
    // dictionary keeps its own share of the schema.
    if (!AsSchema((*this)[key])) Add(key, Create());
    return *AsSchema((*this)[key]);
}

}  // namespace Quarn::Corvane
