/*
 * Works out how the described fields of a class map to JSON and keeps the result in a cache shared
 * by the whole process. The first request for a class builds its info: stored fields become
 * JsonFieldInfo entries, and their attributes then adjust those entries. Later requests return the
 * same object.
 */
#include "serialization/json/json_class_info.h"

#include <mutex>
#include <unordered_map>

#include "foundation/diagnostics/logging.h"
#include "serialization/json/json_attributes.h"
#include "serialization/json/json_exceptions.h"
#include "serialization/json/json_text.h"
#include "serialization/json/json_values.h"

namespace Quarn::Corvane {
namespace {

/// Derived from the type registry alone, so like that it outlives every application.
struct ClassInfoCache {
    // Guards the map only. The infos in it are read without the lock, which works because they do
    // not change once built.
    std::mutex mutex;
    // References to elements of a std::unordered_map survive rehashing, so infos handed out
    // earlier stay valid as classes are added.
    std::unordered_map<const TypeInfo*, JsonClassInfo> classes;

    static ClassInfoCache& Instance() {
        static ClassInfoCache cache;
        return cache;
    }
};

}  // namespace

void JsonKey::ModifyFieldInfo(JsonFieldInfo& field) const { field.IsKeyField = true; }
void JsonSerializeKeyOnly::ModifyFieldInfo(JsonFieldInfo& field) const { field.SerializeByKey = true; }
void EnumAsString::ModifyFieldInfo(JsonFieldInfo& field) const { field.EnumAsString = true; }
void IgnoreIfDefault::ModifyFieldInfo(JsonFieldInfo& field) const { field.IgnoreIfDefault = true; }
void SerializeFile::ModifyFieldInfo(JsonFieldInfo& field) const { field.SerializedFileName = SerializedFilename; }

void SerializedSizeLimit::ModifyFieldInfo(JsonFieldInfo& field) const {
    field.SizeLimit = Size;
    field.FailOnSizeLimit = FailOnLimit;
}

JsonFieldInfo::JsonFieldInfo(const TypeInfo& owner, const FieldInfo& field)
    : Owner(&owner), Field(&field), ValueType(field.type) {
    // ValueType goes one level into a container: for a std::vector<int> field it describes int,
    // while Field->type still describes the vector.
    const Quarn::ValueType& held = JsonValues::Held(*field.type);
    if (held.kind == ValueKind::List || held.kind == ValueKind::Map) ValueType = &held.element();
    const auto* renamed = field.attributes.Find<SerializedAs>();
    SerializedName = renamed ? renamed->SerializedAsName : field.name;
    // Modifiers run last, when the name and defaults are set, so they can override them. If two
    // set the same member, the later one wins.
    for (const auto& attribute : field.attributes) {
        if (const auto* modifier = dynamic_cast<const JsonFieldInfoModifierAttribute*>(attribute.get())) {
            modifier->ModifyFieldInfo(*this);
        }
    }
}

std::string JsonFieldInfo::ToLimitedString(std::string text) const {
    if (SizeLimit < 0) return text;
    // Counted in UTF-16 units, where a character outside the basic plane takes two. With a limit
    // of 5, a text of 5 units passes whole and one of 6 throws or is cut to 5.
    const size_t length = JsonText::Utf16Length(text);
    if (length <= static_cast<size_t>(SizeLimit)) return text;
    if (FailOnSizeLimit) {
        throw SizeLimitException(
            fmt::format("JsonField {0} Failed on Size Limit\nSize: {1}\nLimit: {2}\nFull string: {3}", SerializedName,
                        length, SizeLimit, text));
    }
    AppLegacyLoggers::Instance().Json.ErrorFormat("Json - Truncating field value due to limit ({0})\n{1}", SizeLimit,
                                                  text);
    return std::string(JsonText::Utf16Slice(text, 0, static_cast<size_t>(SizeLimit)));
}

const JsonClassInfo& JsonClassInfo::GetJsonTypeReflection(const TypeInfo& type) {
    ClassInfoCache& cache = ClassInfoCache::Instance();
    const std::lock_guard lock(cache.mutex);
    // Builds the info only when the class is missing, and does so under the lock. The constructor
    // and the field modifiers it runs must therefore not call back into this cache, as std::mutex
    // is not recursive.
    return cache.classes.try_emplace(&type, type).first->second;
}

bool JsonClassInfo::IsClassInfoCached(const TypeInfo& type) {
    ClassInfoCache& cache = ClassInfoCache::Instance();
    const std::lock_guard lock(cache.mutex);
    return cache.classes.contains(&type);
}

JsonClassInfo::JsonClassInfo(const TypeInfo& type) : _type(type) {
    for (const FieldInfo& field : type.Fields()) {
        // A context field is kept apart from the mapped fields, so it does not appear in JSON.
        if (*field.type->native == typeid(JsonContext*)) {
            _contextField = &field;
        } else if (field.IsStored() && _fields.emplace_back(type, field).IsKeyField) {
            // Copied rather than pointed to, because _fields may move its elements as it grows.
            // With several key fields the last one counts.
            _keyField = _fields.back();
        }
    }
    for (const FieldInfo& field : type.StaticFields()) {
        if (field.IsStored()) _staticFields.emplace_back(type, field);
    }
}

std::optional<std::string> JsonClassInfo::KeySerializedName() const {
    return _keyField ? std::optional(_keyField->SerializedName) : std::nullopt;
}

std::optional<std::string> JsonClassInfo::GetKey(const void* object) const {
    if (!_keyField || !object) return std::nullopt;
    // Uses the field's full type, since the address is that of the whole field.
    return JsonValues::ToText(*_keyField->Field->type, _keyField->Field->Address(object));
}

void JsonClassInfo::InjectContext(void* object, JsonContext& context) const {
    // The object keeps a bare pointer, which is valid only as long as the context lives.
    if (_contextField) JsonValues::As<JsonContext*>(_contextField->Address(object)) = &context;
}

}  // namespace Quarn::Corvane
