/*
 * Fills described C++ values from a JsonValue tree, steered at run time by ValueType and TypeInfo.
 * ReadValue is the recursive centre: it skips null, offers the value to custom serializers and
 * then branches on the kind. Objects pass through ReadNew and ReadOnto to ReadFields, which reads
 * a field at once or leaves it in the shared JsonContext as a sub-file or a reference by key. The
 * two Deserialize methods wrap this in a batch; the other entry points leave the batch to their
 * caller.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/parsing.h"
#include "foundation/diagnostics/errors.h"
#include "foundation/diagnostics/logging.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "serialization/json/json_context.h"
#include "serialization/json/json_text.h"

namespace Quarn::Corvane {
namespace {

using JsonValues::As;

/// Points at a value while owning whatever holds it, so pending references and callbacks never dangle.
using Slot = std::shared_ptr<void>;

// Uses the aliasing constructor of shared_ptr: the result points at `address` but shares the
// owner's count. With a null owner it points without owning anything.
Slot Inside(const Slot& owner, void* address) { return {owner, address}; }

[[noreturn]] void ThrowCannotTranslate(const JsonValue& json, std::string_view type) {
    throw JsonFormatException(fmt::format("Cannot translate value {0} to a {1}", json.ToString(), type));
}

void ReadNumber(const ValueType& type, void* target, const JsonValue& json) {
    if (JsonValues::StoreNumber(type.kind, target, json)) return;
    const std::string message =
        fmt::format("Input JSON is invalid: failed to parse field of type {0} from data of type {1}. With value {2}",
                    type.Name(), json.TypeName(), json.ToString());
    // A number that cannot be stored raises no JsonFormatException to the caller. A dictionary or
    // list in its place is logged as a warning; anything else goes to NonFatalErrors with the
    // exception as its cause.
    if (json.AsDict() || json.AsList()) {
        AppLegacyLoggers::Instance().Json.Warning(message);
    } else {
        const JsonFormatException cause("The value is no number, or does not fit.");
        NonFatalErrors::Report(CorvaneException(message, std::make_exception_ptr(cause)));
    }
}

DateTime ReadDateTime(const JsonValue& json) {
    const std::string* text = json.AsString();
    if (!text) ThrowCannotTranslate(json, "DateTime");
    // Of the ISO forms only "yyyy-MM-ddTHH:mm:ss", up to seven fraction digits and "Z".
    const bool hasShape =
        text->size() >= 20 && text->size() <= 28 && (*text)[10] == 'T' && (*text)[16] == ':' && text->back() == 'Z';
    // TryParse alone does not decide, the shape must match as well. Up to the seconds there are 19
    // characters, so "Z" makes 20, and a point with seven digits makes 28. Other text is logged
    // with the accepted patterns and reads as MinValue, whereas a value that is no string throws.
    if (const std::optional<DateTime> time = DateTime::TryParse(*text); time && hasShape) return time->ToLocalTime();
    EngineLog::Write(Severity::Info, "Json", *text);
    EngineLog::Write(Severity::Info, "Json", "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF'Z'");
    EngineLog::Write(Severity::Info, "Json", "yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'");
    return DateTime::MinValue();
}

/// Stores what a custom serializer returned: the type itself, or what an optional or a pointer of that type holds.
void Assign(const ValueType& type, void* target, const Any& value) {
    // An empty result is a deliberate "nothing" and clears the target, unlike a JSON null, which
    // leaves it alone.
    if (!value) return JsonValues::Reset(type, target);
    const ValueType& given = *value.Type();
    if (*given.native == *type.native && type.assign) return type.assign(target, value.Address());
    // Tries to share the returned record itself; if setShared refuses it, the steps below go on
    // with what the pointer holds.
    if (type.setShared && given.getShared && type.setShared(target, given.getShared(value.Address()))) return;
    if (given.kind == ValueKind::Shared && given.element) {
        // The returned pointer is unwrapped and its object tried as a plain value. The new Any
        // owns nothing, which is enough because `value` outlives the nested call.
        void* held = given.get(value.Address());
        return Assign(type, target, Any(given.element(), Inside(nullptr, held)));
    }
    if (!type.emplace) throw std::bad_cast();
    // Peels one layer off the target and tries again: an int returned for an optional int finds no
    // equal type at first, then matches the emplaced element. When no layer is left, the cast
    // fails.
    Assign(type.element(), type.emplace(target), value);
}

class Reader {
public:
    explicit Reader(JsonContext& context) : _context(context) {}

    void ReadValue(const ValueType& type, const Slot& slot, const JsonValue& json) {
        // Null returns before anything is touched, so the target keeps the value it had, and
        // custom serializers are not asked about it.
        if (json.IsNull() || ReadCustom(type, slot, json)) return;
        void* const target = slot.get();
        if (JsonValues::IsNumeric(type.kind) && type.kind != ValueKind::UInt64) return ReadNumber(type, target, json);
        if (JsonValues::IsDocument(type)) {
            if (JsonValues::StoreDocument(type, target, json)) return;
            ThrowCannotTranslate(json, *JsonValues::Held(type).native == typeid(JsonList) ? "JsonList" : "JsonDict");
        }
        switch (type.kind) {
            case ValueKind::Bool:
                if (!json.AsBool()) ThrowCannotTranslate(json, "bool");
                As<bool>(target) = *json.AsBool();
                return;
            case ValueKind::String:
                // Takes a JSON value of whatever type through its text, so a number or a bool in a
                // string field does not throw.
                As<std::string>(target) = json.ToString();
                return;
            case ValueKind::Enum:
                // A value that names no member is stored as 0 instead of throwing.
                As<int32_t>(target) = JsonValues::ToEnum(type.enumInfo(), json).value_or(0);
                return;
            case ValueKind::DateTime:
                As<DateTime>(target) = ReadDateTime(json);
                return;
            case ValueKind::Guid:
                if (!json.AsString() || !JsonValues::FromText(type, target, *json.AsString())) {
                    ThrowCannotTranslate(json, "Guid");
                }
                return;
            case ValueKind::Optional:
            case ValueKind::Shared:
                return ReadHeld(type, slot, json);
            case ValueKind::List:
                // Each element's slot shares the ownership of the list's slot, so something
                // registered deep inside still keeps the outermost object alive.
                return ForEachElement(type, target, json, [&](void* element, const JsonValue& value) {
                    ReadValue(type.element(), Inside(slot, element), value);
                });
            case ValueKind::Map:
                return ForEachEntry(type, target, json, [&](void* entry, const JsonValue& value) {
                    ReadValue(type.element(), Inside(slot, entry), value);
                });
            case ValueKind::Struct:
                return ReadObject(type.type(), slot, json);
            default:
                ThrowCannotTranslate(json, type.Name());
        }
    }

    /// `object` is null for an abstract class, which reads as nothing.
    void ReadObject(const TypeInfo& type, const Slot& object, const JsonValue& json) {
        const JsonDictPtr dict = json.AsDict();
        // Checked before the null object, so JSON of the wrong shape throws for an abstract class
        // as well.
        if (!dict) ThrowCannotTranslate(json, type.FullName());
        if (!object) return;
        ReadNew(type, object, *dict);
        // Only a Reflected object may be viewed as one for the dynamic_cast below; a plain struct
        // has to leave here.
        if (!type.IsReflected()) return;
        if (auto* receiver = dynamic_cast<ISerializationCallbackReceiver*>(&As<Reflected>(object.get()))) {
            // Registered after the fields were read, so nested objects come before the object that
            // holds them. The entry shares ownership and keeps the receiver alive until it is
            // called.
            _context.RegisterSerializationCallBack({object, receiver});
        }
    }

    void ReadNew(const TypeInfo& type, const Slot& object, const JsonDict& json) {
        const JsonClassInfo& info = JsonClassInfo::GetJsonTypeReflection(type);
        // The context is injected before the first field is read. ReadOnto by itself, as used for
        // an object that already exists, injects nothing.
        info.InjectContext(object.get(), _context);
        ReadOnto(info, object, json);
    }

    void ReadOnto(const JsonClassInfo& info, const Slot& object, const JsonDict& json) {
        ReadFields(info.CachedSerializedFields(), object, json);
        if (_context.IncludeStatics) ReadFields(info.CachedSerializedStaticFields(), object, json);
        // The key is taken from the object, not from the JSON, so this must follow ReadFields. The
        // cast from a void pointer is valid only for a Reflected object; for others, null goes
        // into the store under the key.
        if (const std::optional<std::string> key = info.GetKey(object.get())) {
            _context.ObjectStore.Set(info.Type(), *key,
                                     info.Type().IsReflected() ? std::static_pointer_cast<Reflected>(object) : nullptr);
        }
    }

    // Follows the shape of the type down to its pointers and looks up a record for each. For a
    // list of pointers, `["a","b"]` gives two lookups; in a map the member names stay keys and
    // only the values are looked up.
    void ReadReference(const ValueType& type, void* target, const JsonValue& json) {
        if (json.IsNull()) return;
        const auto readElement = [&](void* element, const JsonValue& value) {
            ReadReference(type.element(), element, value);
        };
        if (type.kind == ValueKind::List) {
            ForEachElement(type, target, json, readElement);
        } else if (type.kind == ValueKind::Map) {
            ForEachEntry(type, target, json, readElement);
        } else if (type.setShared && type.type) {
            // The store is asked at this moment, so the records have to be registered before
            // references are resolved.
            type.setShared(target, _context.ObjectStore.Get(type.type(), json.ToString()));
        } else if (type.emplace) {
            readElement(type.emplace(target), json);
        } else {
            AppLegacyLoggers::Instance().Json.ErrorFormat("Unsupported data type in Settings: {0}", type.Name());
        }
    }

    /// Null when the type has no custom serializer.
    std::optional<Any> CallCustom(const std::type_info& type, bool isList, const JsonValue& json) {
        JsonCustomSerializer* serializer = _context.CustomSerializers.Find(type);
        if (!serializer) return std::nullopt;
        _context.BeginDeserialize();
        // The serializer gets a null list or dictionary when the JSON has another shape, and has
        // to cope with that itself.
        Any value = isList ? serializer->DeserializeList(json.AsList(), _context)
                           : serializer->Deserialize(json.AsDict(), _context);
        _context.EndDeserialize();
        return value;
    }

private:
    bool ReadCustom(const ValueType& type, const Slot& slot, const JsonValue& json) {
        // Leaves early in the common case, sparing a type lookup for every value.
        if (_context.CustomSerializers.CustomSerializerCount() == 0) return false;
        // Looks at the type inside its holder, so a serializer for a class also serves fields that
        // hold it indirectly. For a pointer to a described class, the class is what counts, not
        // the pointer type.
        const ValueType& held = JsonValues::Held(type);
        const std::type_info& native =
            held.kind == ValueKind::Shared && held.type ? held.type().Native() : *held.native;
        const std::optional<Any> value = CallCustom(native, held.kind == ValueKind::List, json);
        // Two kinds of nothing differ here: without a serializer `value` has no content and normal
        // reading goes on, while a serializer that returned an empty Any has handled the value and
        // resets the target.
        if (value) Assign(type, slot.get(), *value);
        return value.has_value();
    }

    void ReadHeld(const ValueType& type, const Slot& slot, const JsonValue& json) {
        if (type.setShared && type.type) {
            const std::shared_ptr<Reflected> record = type.type().CreateShared();
            // The pointer is set before the fields are read, and becomes null for an abstract
            // class. The record is then its own owner: what is registered below it keeps the
            // record alive, not the object that points to it.
            type.setShared(slot.get(), record);
            ReadObject(type.type(), record, json);
        } else if (type.emplace) {
            ReadValue(type.element(), Inside(slot, type.emplace(slot.get())), json);
        } else {
            ThrowCannotTranslate(json, type.Name());
        }
    }

    void ReadFields(const std::vector<JsonFieldInfo>& fields, const Slot& object, const JsonDict& json) {
        for (const JsonFieldInfo& field : fields) {
            // A filtered field is left fully untouched: it is neither read nor queued.
            if (_context.ShouldFilterField && _context.ShouldFilterField(field)) continue;
            const JsonValue& value = json[field.SerializedName];
            if (field.SerializedFileName) {
                // Queued whatever the JSON holds for the field, and ahead of the key test, so a
                // field marked both ways goes to its file. The entry keeps a pointer to `field`,
                // so the cached list must outlive the queue.
                _context.JsonFileReferences.push_back({*field.SerializedFileName, object, &field});
            } else if (field.SerializeByKey) {
                // Only noted here, because the record it names may be read later in the same
                // batch.
                _context.RegisterDeserializeByKeyReference(object, field, value);
            } else if (!value.IsNull()) {
                const ValueType& type = *field.Field->type;
                void* const target = field.Field->Address(object.get());
                // A nested object starts from its own defaults, not from those that its owner gave it.
                if (type.kind == ValueKind::Struct) JsonValues::Reset(type, target);
                ReadValue(type, Inside(object, target), value);
            }
        }
    }

    using ElementReader = std::function<void(void* element, const JsonValue& json)>;

    /// Sizes the list first, so its elements keep their addresses.
    static void ForEachElement(const ValueType& type, void* list, const JsonValue& json, const ElementReader& read) {
        const JsonListPtr elements = JsonReflectionParser::ElementsOf(json);
        // Clearing first matters because a null element is skipped by the reader: without it, an
        // old value could survive under that null.
        type.clear(list);
        type.resize(list, elements->size());
        // A container of fixed size may not follow the resize. Three places and five JSON elements
        // mean that three are read and two dropped.
        const size_t count = std::min(elements->size(), type.size(list));
        for (size_t index = 0; index < count; ++index) read(type.at(list, index), (*elements)[index]);
    }

    /// Different texts can name one key ("Gold", "gold", "3"). Only the last is read, so no entry is built twice.
    void ForEachEntry(const ValueType& type, void* map, const JsonValue& json, const ElementReader& read) {
        const JsonDictPtr dict = json.AsDict();
        if (!dict) ThrowCannotTranslate(json, "Dictionary");
        type.clear(map);
        // Keyed by the address of the map's entry, so two texts for one key meet here and the
        // later value replaces the earlier. All inserts come before the first read, so entries
        // must not move when others are added.
        OrderedMap<void*, const JsonValue*> entries;
        const Any key = JsonValues::Make(type.key());
        for (const auto& [text, value] : *dict) {
            if (DictionaryResolveKey(type.key(), key.Address(), text))
                entries[type.insert(map, key.Address())] = &value;
        }
        for (const auto& [entry, value] : entries) read(entry, *value);
    }

    /// False when the member is to be skipped.
    bool DictionaryResolveKey(const ValueType& type, void* key, const std::string& text) {
        // Keys that are records are looked up at once, not deferred like fields by key, so they
        // must be in the store before the map is read.
        if (type.setShared && type.type) return type.setShared(key, _context.ObjectStore.Get(type.type(), text));
        if (JsonValues::FromText(type, key, text)) return true;
        // An unknown enum name only loses its own entry, while a bad key of another kind ends the
        // read with an exception.
        if (type.kind != ValueKind::Enum) ThrowCannotTranslate(text, type.Name());
        return false;
    }

    JsonContext& _context;
};

/// Runs `read` as one batch, on a fresh context when none is given.
void InBatch(JsonContext* given, const std::function<void(Reader&)>& read) {
    // A context is built only when none was given, and then lives exactly as long as this batch.
    std::optional<JsonContext> fresh;
    JsonContext& context = given ? *given : fresh.emplace();
    Reader reader(context);
    context.BeginDeserialize();
    read(reader);
    // Must come after the whole read, since references and callbacks stay pending until the batch
    // closes.
    context.EndDeserialize();
}

}  // namespace

Any JsonReflectionParser::Deserialize(const ValueType& type, const JsonValue& json, JsonContext* context) {
    if (!type.make) throw JsonReflectionException(type.Name() + " has no default constructor.");
    // Built before reading, so a null document gives the type's default value. The returned Any
    // shares this same object.
    const Slot value = type.make();
    InBatch(context, [&](Reader& reader) { reader.ReadValue(type, value, json); });
    return {type, value};
}

std::shared_ptr<Reflected> JsonReflectionParser::Deserialize(const TypeInfo& type, const JsonValue& json,
                                                             JsonContext* context) {
    std::shared_ptr<Reflected> record;
    InBatch(context, [&](Reader& reader) {
        // Unlike the overload for values, null gives a null record here, not a default one.
        if (json.IsNull()) return;
        record = type.CreateShared();
        const std::optional<Any> custom = reader.CallCustom(type.Native(), false, json);
        if (!custom) return reader.ReadObject(type, record, json);
        // A result of exactly this class is copied into the record created above. A result of
        // another type goes through Assign, which can replace the record with the returned
        // pointer; an abstract class has no record to copy into and takes that way too.
        if (*custom && *custom->Type()->native == type.Native() && record) {
            custom->Type()->assign(record.get(), custom->Address());
        } else {
            Assign(ValueTypeOf<std::shared_ptr<Reflected>>(), &record, *custom);
        }
    });
    return record;
}

std::shared_ptr<Reflected> JsonReflectionParser::ReflectionDeserialize(const TypeInfo& type, const JsonDict& json,
                                                                       JsonContext& context) {
    const std::shared_ptr<Reflected> record = type.CreateShared();
    if (record) Reader(context).ReadNew(type, record, json);
    return record;
}

void JsonReflectionParser::ReflectionDeserializeOnto(const TypeInfo& type, const std::shared_ptr<void>& object,
                                                     const JsonDict& json, JsonContext& context) {
    Reader(context).ReadOnto(JsonClassInfo::GetJsonTypeReflection(type), object, json);
}

void JsonReflectionParser::ReadReference(const ValueType& type, void* target, const JsonValue& json,
                                         JsonContext& context) {
    Reader(context).ReadReference(type, target, json);
}

JsonListPtr JsonReflectionParser::ElementsOf(const JsonValue& json) {
    if (JsonListPtr list = json.AsList()) return list;
    // Lets a plain string stand for a list: "a, b" gives the elements "a" and "b". The pieces are
    // views into `text`, so it has to stay a named local until the list is built.
    const std::string text = json.ToString();
    const std::vector<std::string_view> pieces = SplitAndTrim(text, ',');
    return std::make_shared<JsonList>(pieces.begin(), pieces.end());
}

}  // namespace Quarn::Corvane
