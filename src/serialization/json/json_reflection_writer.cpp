/*
 * Turns a value known by its ValueType and address into a JsonValue tree. Writer::WriteValue picks
 * a path by kind and calls itself for what optionals, pointers, lists, maps and fields hold, while
 * class objects go through WriteClass to WriteFieldsOf. The JsonContext is the shared state: it
 * supplies custom serializers and the field filter, and collects stored objects, references by key
 * and file references along the way. Calls to BeginSerialize and EndSerialize must pair up,
 * because they nest around the whole value, each class object and each custom serializer.
 */
#include "serialization/json/json_context.h"

namespace Quarn::Corvane {
namespace {

using JsonValues::As;

/// Owns a record that is shared. Any other object is the caller's to keep for as long as the context.
std::shared_ptr<void> Retain(const TypeInfo& type, const void* object) {
    const auto* record = type.IsReflected() ? dynamic_cast<const Record*>(&As<Reflected>(object)) : nullptr;
    // Joins the record's ownership to the plain address. With no owner the result still holds a
    // non-null pointer but has a use count of zero, so it keeps nothing alive.
    return {record ? record->weak_from_this().lock() : nullptr, const_cast<void*>(object)};
}

// Decides what IgnoreIfDefault leaves out. Lists, maps, structs, dates and identifiers have no
// case here, so even an empty list counts as a value and is written.
bool IsDefaultValue(const ValueType& type, const void* value) {
    switch (type.kind) {
        case ValueKind::Enum:
            return As<int32_t>(value) == 0;  // By name or by number alike.
        case ValueKind::String:
            return As<std::string>(value).empty();
        case ValueKind::Bool:
            return !As<bool>(value);
        case ValueKind::Char:
            return As<char>(value) == 0;
        case ValueKind::Optional:
            // An optional that holds "" counts as default, yet one that holds 0 does not: it was
            // set, and the number is written.
            return !type.get(value) ||
                   (type.element().kind == ValueKind::String && As<std::string>(type.get(value)).empty());
        case ValueKind::Shared:
            return !type.get(value);
        case ValueKind::TypeHandle:
            return !As<const TypeInfo*>(value);
        case ValueKind::Opaque:
            return JsonValues::IsDocument(type) && JsonValues::LoadDocument(type, value).IsNull();
        default:
            return JsonValues::IsNumeric(type.kind) && JsonValues::LoadPrimitive(type.kind, value) == 0;
    }
}

class Writer {
public:
    explicit Writer(JsonContext& context) : _context(context) {}

    /// `field` is null outside an object. Its attributes also apply to the elements of a container.
    JsonValue WriteValue(const ValueType& type, const void* value, const JsonFieldInfo* field) {
        // Must come before the test for holders, since a JsonDictPtr is also of kind Shared and
        // would otherwise be taken apart by WriteHeld.
        if (JsonValues::IsDocument(type)) return JsonValues::LoadDocument(type, value);
        if (type.kind == ValueKind::Optional || type.kind == ValueKind::Shared) return WriteHeld(type, value, field);
        if (type.kind == ValueKind::Struct) return WriteClass(type.type(), value, field);
        if (type.kind == ValueKind::TypeHandle && !As<const TypeInfo*>(value)) return {};
        // A list or map in a by-key field passes over custom serializers, so that its elements
        // reach WriteClass with the field and are each written as a key.
        if (!IsByKey(field)) {
            const bool isList = type.kind == ValueKind::List;
            if (std::optional<JsonValue> json = WriteCustom({*type.native, value}, isList)) return *json;
        }
        switch (type.kind) {
            case ValueKind::String:
                return field ? field->ToLimitedString(As<std::string>(value)) : As<std::string>(value);
            case ValueKind::UInt64:
                throw JsonSerializationException("ulongs are not supported.");
            case ValueKind::Enum:
                if (!field || !field->EnumAsString) return As<int32_t>(value);
                return field->ToLimitedString(type.enumInfo().ToString(As<int32_t>(value)));
            case ValueKind::DateTime:
                // The 'Z' is literal text, so the time has to be converted to UTC first: 12:30 at
                // an offset of +02:00 is written as 10:30.
                return As<DateTime>(value).ToUniversalTime().ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFF'Z'");
            case ValueKind::Guid:
                return As<Guid>(value).ToString();
            case ValueKind::List:
                return WriteList(type, value, field);
            case ValueKind::Map:
                return WriteMap(type, value, field);
            default:
                if (type.kind != ValueKind::Bool && !JsonValues::IsNumeric(type.kind)) ThrowUnsupported(type);
                return JsonValues::LoadPrimitive(type.kind, value);
        }
    }

    JsonDictPtr WriteFieldsOf(const TypeInfo& type, const void* object) {
        const JsonClassInfo& info = JsonClassInfo::GetJsonTypeReflection(type);
        // An object that has a key enters the store before its fields are written. For a class
        // that is not reflected, the key is stored with a null pointer.
        if (const std::optional<std::string> key = info.GetKey(object)) {
            _context.ObjectStore.Set(
                type, *key, type.IsReflected() ? std::static_pointer_cast<Reflected>(Retain(type, object)) : nullptr);
        }
        const JsonDictPtr dict = std::make_shared<JsonDict>(info.CachedSerializedFields().size());
        for (const JsonFieldInfo& field : info.CachedSerializedFields()) WriteField(field, type, object, *dict);
        if (_context.IncludeStatics) {
            for (const JsonFieldInfo& field : info.CachedSerializedStaticFields())
                WriteField(field, type, object, *dict);
        }
        return dict;
    }

private:
    static bool IsByKey(const JsonFieldInfo* field) { return field && field->SerializeByKey; }

    [[noreturn]] static void ThrowUnsupported(const ValueType& type) {
        throw JsonSerializationException(type.Name() + " is not supported.");
    }

    // No value means that no serializer is registered for the type. That differs from a JSON null,
    // which is a finished result that the caller returns.
    std::optional<JsonValue> WriteCustom(JsonSubject value, bool isList) {
        JsonCustomSerializer* serializer = _context.CustomSerializers.Find(value.type);
        if (!serializer) return std::nullopt;
        _context.BeginSerialize();
        JsonValue json = isList ? JsonValue(serializer->SerializeList(value, _context))
                                : JsonValue(serializer->Serialize(value, _context));
        _context.EndSerialize();
        return json;
    }

    JsonValue WriteHeld(const ValueType& type, const void* holder, const JsonFieldInfo* field) {
        const void* value = type.get(holder);
        if (!value) return {};
        // When the element type is known, the value is written as that type. Otherwise it must be
        // a shared Reflected object, and the class comes from the pointer's declared type or,
        // failing that, from the object itself.
        if (type.element) return WriteValue(type.element(), value, field);
        const std::shared_ptr<Reflected> record = type.getShared(holder);
        if (!record) ThrowUnsupported(type);
        return WriteClass(type.type ? type.type() : record->GetType(), record.get(), field);
    }

    JsonValue WriteClass(const TypeInfo& declared, const void* object, const JsonFieldInfo* field) {
        // Writes the object's key in place of its fields and reports the reference to the context,
        // with "" for an object that has no key.
        if (IsByKey(field)) {
            const std::optional<std::string> key = JsonClassInfo::GetJsonTypeReflection(declared).GetKey(object);
            _context.RegisterSerializeByKeyReference(*field, key.value_or(""));
            return key;
        }
        const TypeInfo& actual = JsonValues::RuntimeClass(declared, object);
        // The declared class is asked first, so a serializer registered for a base class wins over
        // one for the run-time class.
        for (const TypeInfo* type : {&declared, &actual}) {
            if (std::optional<JsonValue> json = WriteCustom({type->Native(), object}, false)) return *json;
        }
        // The batch is what stops objects that contain each other.
        _context.BeginSerialize();
        JsonValue json = WriteFieldsOf(actual, object);
        _context.EndSerialize();
        return json;
    }

    void WriteField(const JsonFieldInfo& field, const TypeInfo& owner, const void* object, JsonDict& dict) {
        if (_context.ShouldFilterField && _context.ShouldFilterField(field)) return;
        const ValueType& type = *field.Field->type;
        const void* value = field.Field->Address(object);
        // A file field gets no member in the dictionary. The context queues it with its owner and
        // the field description instead, whether or not the value is a default.
        if (field.SerializedFileName) {
            _context.JsonFileReferences.push_back({*field.SerializedFileName, Retain(owner, object), &field});
        } else if (!field.IgnoreIfDefault || !IsDefaultValue(type, value)) {
            dict.Set(field.SerializedName, WriteValue(type, value, &field));
        }
    }

    JsonValue WriteList(const ValueType& type, const void* list, const JsonFieldInfo* field) {
        JsonList json;
        json.reserve(type.size(list));
        for (size_t index = 0; index < type.size(list); ++index) {
            json.push_back(WriteValue(type.element(), type.at(list, index), field));
        }
        return json;
    }

    JsonValue WriteMap(const ValueType& type, const void* map, const JsonFieldInfo* field) {
        JsonDict json(type.size(map));
        type.forEach(map, [&](const void* key, void* value) {
            json.Set(GetKey(type.key(), key, field), WriteValue(type.element(), value, field));
        });
        return json;
    }

    static std::string GetKey(const ValueType& type, const void* key, const JsonFieldInfo* field) {
        // An enum key with value 2 becomes "2", unless the field asks for enums as strings; then
        // ToText gives its name.
        if (type.kind == ValueKind::Enum && !(field && field->EnumAsString)) return std::to_string(As<int32_t>(key));
        const TypeInfo* keyClass = JsonValues::ClassOf(type);
        const std::optional<std::string> text =
            keyClass ? JsonClassInfo::GetJsonTypeReflection(*keyClass).GetKey(type.get ? type.get(key) : key)
                     : JsonValues::ToText(type, key);
        // An empty optional or an object without a key cannot name a member, so the whole write
        // fails here.
        if (!text) throw JsonSerializationException("A key of type " + type.Name() + " has no text.");
        return *text;
    }

    JsonContext& _context;
};

}  // namespace

JsonValue JsonReflectionParser::Serialize(const ValueType& type, const void* value, JsonContext* given) {
    std::optional<JsonContext> fresh;
    // Without a given context, a new one lives for this call, and whatever it collected is dropped
    // on return.
    JsonContext& context = given ? *given : fresh.emplace();
    context.BeginSerialize();
    JsonValue json = Writer(context).WriteValue(type, value, nullptr);
    context.EndSerialize();
    return json;
}

JsonDictPtr JsonReflectionParser::ReflectionSerialize(const TypeInfo& type, const void* object, JsonContext& context) {
    // Goes straight to the fields and opens no batch. Custom serializers for the object itself are
    // not looked up, so one that calls this to write its own object is not entered again.
    return Writer(context).WriteFieldsOf(type, object);
}

}  // namespace Quarn::Corvane
