/*
 * Stores values whose type is known only at run time, by writing a type beside the value. Reading
 * restores the type and flags first, and these decide what form the value takes. SerializedType
 * connects type names with reflection descriptors, through a table for plain values and the type
 * registry for classes. The list functions go through the single-field ones, and AssignTo finally
 * puts a value into a real field.
 */
#include "serialization/graph/serialized_field.h"

#include "engine/core/color.h"
#include "serialization/json/json_context.h"

namespace Quarn::Corvane {
namespace {

struct PlainType {
    std::string_view fullName;
    const ValueType& (*type)();
};

// Searched by name in FindPlain and by descriptor in FullName, so one entry serves both
// directions.
constexpr PlainType PlainTypes[] = {
    {"System.Boolean", ValueTypeOf<bool>},
    {"System.Char", ValueTypeOf<char>},
    {"System.SByte", ValueTypeOf<int8_t>},
    {"System.Byte", ValueTypeOf<uint8_t>},
    {"System.Int16", ValueTypeOf<int16_t>},
    {"System.UInt16", ValueTypeOf<uint16_t>},
    {"System.Int32", ValueTypeOf<int32_t>},
    {"System.UInt32", ValueTypeOf<uint32_t>},
    {"System.Int64", ValueTypeOf<int64_t>},
    {"System.Single", ValueTypeOf<float>},
    {"System.Double", ValueTypeOf<double>},
    {"System.String", ValueTypeOf<std::string>},
    {"System.DateTime", ValueTypeOf<DateTime>},
    {"System.Guid", ValueTypeOf<Guid>},
    {"System.Int32[]", ValueTypeOf<std::vector<int>>},
    {"System.Single[]", ValueTypeOf<std::vector<float>>},
    {"System.String[]", ValueTypeOf<std::vector<std::string>>},
    {"Quarn.Vector2", ValueTypeOf<Vector2>},
    {"Quarn.Vector3", ValueTypeOf<Vector3>},
    {"Quarn.Vector4", ValueTypeOf<Vector4>},
    {"Quarn.Color", ValueTypeOf<Color>},
};

// Expects a field with a type. The order of the tests matters: a parameter reference of type
// System.Int32 holds an id, so its value must be taken as text before the type is used to read it.
Any ReadFieldValue(const SerializedField& field, const JsonValue& json, JsonContext& context) {
    if (json.IsNull()) return {};
    if (field.isParameterReference || field.type.IsEngineObject()) return Any::Of(json.ToString());
    if (field.hasSubFields) return Any::Of(context.Deserialize<std::vector<SerializedField>>(json));
    if (field.type.Value()) return JsonReflectionParser::Deserialize(*field.type.Value(), json, &context);
    // Without a value descriptor the type must have a class. One that is not reflected has no
    // fields to map, so its JSON is kept as it stands.
    if (!field.type.Class()->IsReflected()) return Any::Of(json);
    return Any::Of(JsonReflectionParser::Deserialize(*field.type.Class(), json, &context));
}

}  // namespace

SerializedType::SerializedType(const TypeInfo& type) : _class(&type) {}

// Keeps the descriptor's address and, where it has a class, that class too. Both can thus be set
// at once.
SerializedType::SerializedType(const ValueType& type) : _class(type.type ? &type.type() : nullptr), _value(&type) {}

SerializedType SerializedType::FindPlain(std::string_view fullName) {
    for (const PlainType& plain : PlainTypes) {
        if (plain.fullName == fullName) return plain.type();
    }
    return {};
}

SerializedType SerializedType::Find(std::string_view fullName) {
    // Plain names are tried first and so win over a described class of the same name.
    if (const SerializedType plain = FindPlain(fullName)) return plain;
    const TypeInfo* described = TypeInfo::Find(fullName);
    return described ? SerializedType(*described) : SerializedType();
}

// Looks for a plain name first, then the class's name, then the descriptor's own. An enum gives
// "System.Int32", and no type gives an empty string.
std::string SerializedType::FullName() const {
    // An enum cannot be found by its name, so it is stored as its number.
    const ValueType* value = _value && _value->kind == ValueKind::Enum ? &ValueTypeOf<int32_t>() : _value;
    for (const PlainType& plain : PlainTypes) {
        // Descriptors are compared by address, not by name or content.
        if (&plain.type() == value) return std::string(plain.fullName);
    }
    if (_class) return _class->FullName();
    return value ? value->Name() : "";
}

bool SerializedType::IsEngineObject() const { return _class && _class->IsA(Object::StaticType()); }

void SerializedField::AssignTo(const ValueType& fieldType, void* field) const {
    // An empty value resets the field instead of leaving its old content.
    if (!value) return JsonValues::Reset(fieldType, field);
    // A record is handed over as a shared pointer, and setShared returning false becomes
    // std::bad_cast.
    if (const auto* record = value.Get<std::shared_ptr<Reflected>>(); record && fieldType.setShared) {
        if (!fieldType.setShared(field, *record)) throw std::bad_cast();
    } else if (!fieldType.assign) {
        throw std::bad_cast();
    } else if (*value.Type()->native == *fieldType.native) {
        // Equal native types need no conversion, so the value is assigned directly.
        fieldType.assign(field, value.Address());
    } else {
        // Other types meet in JSON: a std::string is written as a JSON string and read back as the
        // field's type. The temporary Any lives until the statement ends, so its address stays
        // valid during the assignment.
        const JsonValue json = JsonReflectionParser::Serialize(*value.Type(), value.Address(), nullptr);
        fieldType.assign(field, JsonReflectionParser::Deserialize(fieldType, json, nullptr).Address());
    }
}

Any SerializedFieldSerializer::Deserialize(const JsonDictPtr& json, JsonContext& context) {
    if (!json) throw JsonFormatException("A serialized field must be a JSON object.");
    // The flags are read along with the type because ReadFieldValue needs them to choose the
    // value's form.
    SerializedField field{.id = json->GetString("id"),
                          .type = context.Deserialize<SerializedType>((*json)["type"].AsDict()),
                          .isParameterReference = json->GetBool("isParameterReference"),
                          .useInjection = json->GetBool("useInjection"),
                          .hasSubFields = json->GetBool("hasSubFields")};
    if (field.type) {
        field.value = ReadFieldValue(field, (*json)["value"], context);
    } else if (!field.useInjection) {
        // With neither a type nor an injection nothing tells how to read the value, so no field is
        // returned.
        return {};
    } else if (const std::string id = json->GetString("value");
               const Object* object = _injected ? _injected(id) : nullptr) {
        // An injected field keeps the id as its value and takes its type from the object found. If
        // the lookup is unset or finds nothing, the field stays without a type and DeserializeList
        // drops it.
        field.value = Any::Of(id);
        field.type = object->GetType();
    }
    return Any::Of(std::move(field));
}

JsonDictPtr SerializedFieldSerializer::Serialize(JsonSubject subject, JsonContext& context) {
    const auto& field = subject.As<SerializedField>();
    if (!field.type) return nullptr;
    // Written by the type the value really has, which can differ from the field's type: a
    // reference of type System.Int32 still writes its id as text.
    const Any& value = field.value;
    return std::make_shared<JsonDict>(JsonDict{
        {"type", context.Serialize(field.type)},
        {"id", field.id},
        {"useInjection", field.useInjection},
        {"hasSubFields", field.hasSubFields},
        {"isParameterReference", field.isParameterReference},
        {"value", value ? JsonReflectionParser::Serialize(*value.Type(), value.Address(), &context) : JsonValue()},
    });
}

Any SerializedFieldSerializer::DeserializeList(const JsonListPtr& jsonList, JsonContext& context) {
    if (!jsonList) throw JsonFormatException("Serialized fields must be a JSON array.");
    std::vector<SerializedField> fields;
    for (const JsonValue& element : *jsonList) {
        // Null elements are passed over here, since Deserialize throws when it gets no dictionary.
        const Any read = element.IsNull() ? Any() : Deserialize(element.AsDict(), context);
        if (read && read.Get<SerializedField>()->type) fields.push_back(*read.Get<SerializedField>());
    }
    return Any::Of(std::move(fields));
}

JsonListPtr SerializedFieldSerializer::SerializeList(JsonSubject value, JsonContext& context) {
    const JsonListPtr list = JsonList::EmptyList();
    for (const SerializedField& field : value.As<std::vector<SerializedField>>()) {
        // Tested beforehand because Serialize returns null for a field without a type, which would
        // otherwise end up in the list.
        if (field.type) list->Add(Serialize({typeid(field), &field}, context));
    }
    return list;
}

}  // namespace Quarn::Corvane
