/*
 * Derives JSON schemas from reflected C++ types and checks documents against them. GenerateSchema
 * walks the serialized fields of a record and SchemaOfValue maps their types, the two calling each
 * other for nested records. CheckAgainstSchema then walks schema and document side by side and
 * gathers violations instead of stopping at the first. Besides those it collects keys, references
 * and texts with their paths, using the class names that the generator put into the schema.
 */
#include "content/schema_check.h"

#include <algorithm>
#include <regex>

#include "engine/core/date_time.h"
#include "serialization/json/json_values.h"
#include "serialization/schema/validation_attributes.h"

namespace Quarn::Corvane {
namespace {

using Type = JsonSchema::Type;

JsonSchemaPtr SchemaOfEnum(const EnumInfo& info) {
    JsonList names;
    std::string anyName;
    for (const EnumMember& member : info.Members()) {
        names.Add(member.name);
        anyName += (anyName.empty() ? "" : "|") + member.name;
    }
    const JsonSchemaPtr schema = JsonSchema::Create(Type::String);
    if (info.IsFlags()) {
        // Flags are written as one string, so a list of allowed values would not do. Members A and
        // B give "^(A|B)(, ?(A|B))*$", which takes "A", "A,B" and "A, B".
        schema->SetPattern(fmt::format("^({0})(, ?({0}))*$", anyName));
    } else {
        schema->SetEnumValues(names);
    }
    return schema;
}

JsonSchemaPtr SchemaOfValue(const ValueType& type, bool byKey) {
    // Tested before the kind, because a free-form document has no fields to describe and takes any
    // object.
    if (JsonValues::IsDocument(type)) return JsonSchema::Create(Type::Object);
    const JsonSchemaPtr schema = JsonSchema::Create(Type::String);
    switch (type.kind) {
        case ValueKind::String:
            break;
        case ValueKind::Bool:
            schema->OverrideType(Type::Boolean);
            break;
        case ValueKind::Int32:
        case ValueKind::Int64:
            schema->OverrideType(Type::Integer);
            break;
        case ValueKind::Float:
        case ValueKind::Double:
            schema->OverrideType(Type::Number);
            break;
        case ValueKind::DateTime:
            schema->SetStringFormat(JsonSchema::StringFormatType::DateTime);
            break;
        case ValueKind::Enum:
            return SchemaOfEnum(type.enumInfo());
        case ValueKind::List:
            // The by-key setting is handed down to the elements, so a list of records stored by
            // key becomes an array of references.
            schema->OverrideType(Type::Array).SetItemsSchema(SchemaOfValue(type.element(), byKey));
            break;
        case ValueKind::Map:
            schema->OverrideType(Type::Object).SetPropertyNamesSchema(JsonSchema::Create(Type::String));
            schema->SetAdditionalPropertiesSchema(SchemaOfValue(type.element(), byKey));
            break;
        case ValueKind::Shared:
            // Stored by value, the record's whole schema is nested in place. Stored by key, the
            // value stays a string that names the class, which also ends the nesting where records
            // refer to each other.
            if (!byKey) return GenerateSchema(type.type());
            schema->SetQuarnClassReference(type.type());
            break;
        default:
            // Kinds without a mapping throw, so a new one is noticed instead of passing as a
            // string.
            throw JsonSchemaGenerationException("No schema for " + type.Name());
    }
    return schema;
}

bool HasType(const JsonValue& json, std::string_view type) {
    if (type == "object") return json.AsDict() != nullptr;
    if (type == "array") return json.AsList() != nullptr;
    if (type == "string") return json.AsString();
    if (type == "boolean") return json.AsBool();
    // Names not handled above count as "number", so callers must pass only the type names of JSON
    // schema.
    return type == "integer" ? json.IsInteger() : json.IsNumber();
}

class Checker {
public:
    SchemaFindings findings;

    void Check(const JsonDict& schema, const JsonValue& json, const std::string& path) {
        if (schema.ContainsKey("type") && !HasType(json, schema.GetString("type"))) {
            // A value of the wrong type gets this one violation; the remaining keywords would only
            // repeat the mistake.
            return Fail(path, "is no " + schema.GetString("type"));
        }
        const JsonListPtr allowed = schema["enum"].AsList();
        if (allowed && std::ranges::count(*allowed, json) == 0) Fail(path, "cannot be " + json.ToString());
        if (schema.ContainsKey("const") && schema["const"] != json) Fail(path, "must be " + schema["const"].ToString());

        // The value's own kind picks the checks, not the schema's "type", so partial schemas under
        // "allOf" or "then" work without one.
        if (json.IsNumber()) CheckBounds(schema, "minimum", "maximum", *json.ToDouble(), path);
        if (json.AsString()) CheckText(schema, *json.AsString(), path);
        if (json.AsList()) CheckList(schema, *json.AsList(), path);
        if (json.AsDict()) CheckObject(schema, *json.AsDict(), path);

        // The list is dereferenced untested, here and for "required", so GetList has to give an
        // empty one where the keyword is absent.
        const JsonListPtr rules = schema.GetList("allOf");
        for (const JsonValue& rule : *rules) Check(*rule.AsDict(), json, path);
        // Conditions are tried in Passes, and a failed "if" is no violation: it merely skips
        // "then".
        if (schema.ContainsKey("not") && Passes(schema["not"], json)) Fail(path, "is ruled out");
        if (schema.ContainsKey("if") && Passes(schema["if"], json)) Check(*schema.GetDict("then"), json, path);
    }

private:
    static bool Passes(const JsonValue& schema, const JsonValue& json) {
        // A separate checker keeps the trial's violations, keys and texts out of the real
        // findings.
        Checker trial;
        trial.Check(*schema.AsDict(), json, "");
        return trial.findings.violations.empty();
    }

    void Fail(const std::string& path, const std::string& problem) {
        findings.violations.push_back(path + " " + problem);
    }

    void CheckBounds(const JsonDict& schema, const char* min, const char* max, double value, const std::string& path) {
        // A missing bound defaults to the value itself, which is neither below nor above it, so
        // nothing is reported. Bounds are inclusive for the same reason. Lists and objects pass
        // their size as the value.
        if (value < schema.GetDouble(min, value)) Fail(path, fmt::format("breaks {} {}", min, schema.GetString(min)));
        if (value > schema.GetDouble(max, value)) Fail(path, fmt::format("breaks {} {}", max, schema.GetString(max)));
    }

    void CheckText(const JsonDict& schema, const std::string& text, const std::string& path) {
        // The search matches anywhere in the text, so a pattern that is to cover all of it needs ^
        // and $, as the one for flags has.
        if (schema.ContainsKey("pattern") && !std::regex_search(text, std::regex(schema.GetString("pattern")))) {
            Fail(path, "cannot be " + text);
        }
        // The shortest full form, YYYY-MM-DDThh:mm:ssZ, has 20 characters. A bare date or a time
        // with an offset is refused even if it parses.
        const bool isUniversalTime = text.size() >= 20 && text.ends_with('Z') && DateTime::TryParse(text);
        if (schema.GetString("format") == "date-time" && !isUniversalTime) Fail(path, "is no universal time");

        const auto note = [&](std::vector<SchemaFindings::Text>& list, const char* keyword) {
            const std::string name = schema.GetString(keyword);
            // Keeps what follows the last colon or dot, so "Quarn::Corvane::BoardData" is noted as
            // "BoardData". Without a separator the search gives npos, adding 1 wraps to 0, and the
            // whole name stays.
            if (!name.empty()) list.push_back({path, text, name.substr(name.find_last_of(":.") + 1)});
        };
        note(findings.keys, JsonSchema::QuarnReferenceableKey);
        note(findings.references, JsonSchema::QuarnClassReferenceKey);
        // Added whether or not the text is a key or reference, and without a class name.
        findings.texts.push_back({path, text, ""});
    }

    void CheckList(const JsonDict& schema, const JsonList& list, const std::string& path) {
        CheckBounds(schema, "minItems", "maxItems", static_cast<double>(list.size()), path);
        for (size_t index = 0; index < list.size(); ++index) {
            Check(*schema.GetDict("items"), list[index], fmt::format("{}/{}", path, index));
        }
    }

    void CheckObject(const JsonDict& schema, const JsonDict& object, const std::string& path) {
        CheckBounds(schema, "minProperties", "maxProperties", static_cast<double>(object.size()), path);
        const JsonListPtr required = schema.GetList("required");
        for (const JsonValue& name : *required) {
            if (!object.ContainsKey(name.ToString())) Fail(path, "lacks " + name.ToString());
        }
        for (const auto& [name, value] : object) {
            const std::string inner = path.empty() ? name : path + "/" + name;
            // A property name is checked like any string, so it can break a pattern or land among
            // the texts. The "#key" suffix tells it apart from the value at the same path.
            if (const JsonDictPtr names = schema["propertyNames"].AsDict()) Check(*names, name, inner + "#key");
            const JsonValue* listed = schema.GetDict("properties")->Find(name);
            // A listed property takes precedence. Otherwise "additionalProperties" decides: false
            // reports the key, a schema is applied to the value, and an absent one leaves the
            // value unchecked.
            const JsonValue& property = listed ? *listed : schema["additionalProperties"];
            if (property == JsonValue(false)) Fail(inner, "is an unknown key");
            if (property.AsDict()) Check(*property.AsDict(), value, inner);
        }
    }
};

}  // namespace

JsonSchemaPtr GenerateSchema(const TypeInfo& type) {
    const JsonSchemaPtr schema = JsonSchema::Create(Type::Object);
    // Closes the record, so a misspelt field is reported as unknown instead of being passed over.
    schema->SetAdditionalPropertiesSchema(false);
    for (const JsonFieldInfo& field : JsonClassInfo::GetJsonTypeReflection(type).CachedSerializedFields()) {
        const JsonSchemaPtr property = SchemaOfValue(*field.Field->type, field.SerializeByKey);
        if (field.IsKeyField) {
            // Marks the string as a key of this type, which the checker collects under "keys". A
            // record without its key is a violation, while other fields stay optional unless an
            // attribute says otherwise.
            property->SetQuarnReferenceable(type);
            schema->AddRequired(field.SerializedName);
        }
        // Added before the attributes run, because they receive the whole schema and the field,
        // not the property itself.
        schema->AddProperty(field.SerializedName, property);
        for (const auto& attribute : field.Field->attributes) {
            const auto* validation = dynamic_cast<const JsonPropertyValidationAttribute*>(attribute.get());
            if (validation) validation->AddConstraint(*schema, field);
        }
    }
    return schema;
}

SchemaFindings CheckAgainstSchema(const JsonSchema& schema, const JsonValue& document) {
    Checker checker;
    // The empty root path makes top-level names appear without a leading slash, as in "items/0".
    checker.Check(schema, document, "");
    return checker.findings;
}

}  // namespace Quarn::Corvane
