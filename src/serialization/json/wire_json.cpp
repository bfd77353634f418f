/*
 * Moves data between JSON text, documents and typed objects. Parse feeds the nlohmann parser's
 * events to DocumentBuilder, Reader fills a typed target from a document, and Write builds a
 * document from a typed value, which Format turns into text. Classes with a WireForm attribute
 * read and write themselves, and others go field by field through JsonClassInfo. Reading is strict
 * unless `handWritten` is set, which admits comments, text in place of numbers and booleans, and
 * member names in any case.
 */
#include "serialization/json/wire_json.h"

#include <nlohmann/json.hpp>

#include "foundation/text/strings.h"
#include "serialization/json/json_class_info.h"
#include "serialization/json/json_exceptions.h"
#include "serialization/json/json_parser.h"
#include "serialization/json/json_text.h"

namespace Quarn::Corvane {
namespace {

using JsonValues::As;

/// Builds a document from the strict parser's events.
class DocumentBuilder : public nlohmann::json::json_sax_t {
public:
    const JsonValue& Document() const { return _document; }

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(int64_t value) override { return Add(value); }
    bool number_unsigned(uint64_t value) override { return Add(value); }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    // JSON text has no binary values, so this event is not expected here.
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(JsonDict()); }
    bool start_array(size_t) override { return Open(JsonList()); }
    bool end_object() override { return end_array(); }

    bool key(std::string& name) override {
        _key = std::move(name);
        return true;
    }

    bool end_array() override {
        // A closed container needs no further work, because Open has already put it into its
        // parent.
        _open.pop_back();
        return true;
    }

    // The library's own message quotes the text, which may hold a token.
    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        throw JsonSyntaxException(fmt::format("The text is not valid JSON at byte {}.", position));
    }

private:
    bool Add(JsonValue value) {
        if (_open.empty()) {
            _document = std::move(value);
        } else if (const JsonDictPtr dict = _open.back().AsDict()) {
            // Uses up the name that key() left. A nested container is added as it opens, before
            // its own keys overwrite `_key`.
            dict->Set(std::move(_key), std::move(value));
        } else {
            _open.back().AsList()->push_back(std::move(value));
        }
        return true;
    }

    bool Open(JsonValue container) {
        if (_open.size() >= JsonParser::MaximumDepth) throw JsonSyntaxException("The text is nested too deeply.");
        // Added before it is pushed; the other way round, the container would be put into itself.
        // Later elements are added through `_open`, so this relies on copies of a JsonValue
        // sharing one container.
        Add(container);
        _open.push_back(std::move(container));
        return true;
    }

    JsonValue _document;
    std::vector<JsonValue> _open;
    std::string _key;
};

// Fills a target in place. Read turns a refusal by TryRead into an exception that names the type
// and field, so whatever was stored before the failure stays stored.
class Reader {
public:
    explicit Reader(WireJson::ReadOptions options) : _options(options) {}

    void Read(const ValueType& type, void* target, const JsonValue& json) {
        if (!TryRead(type, target, json)) {
            throw JsonParsingException(fmt::format("Expected {}{} but found {}.", type.Name(),
                                                   _key.empty() ? "" : fmt::format(" for \"{}\"", _key),
                                                   json.TypeName()));
        }
    }

private:
    bool TryRead(const ValueType& type, void* target, const JsonValue& json) {
        // Comes before the null test, since a WireForm may give null a meaning of its own.
        if (type.kind == ValueKind::Struct) return ReadObject(type.type(), target, json);
        if (json.IsNull()) {
            JsonValues::Reset(type, target);
            // Null empties an optional, pointer, list or map and is accepted for strings and
            // documents. A plain number is put back to its default and then refused, so Read
            // throws.
            return type.clear || type.kind == ValueKind::String || JsonValues::IsDocument(type);
        }
        if (JsonValues::IsDocument(type)) return JsonValues::StoreDocument(type, target, json);
        switch (type.kind) {
            case ValueKind::Optional:
            case ValueKind::Shared:
                return type.emplace && TryRead(type.element(), type.emplace(target), json);
            case ValueKind::List:
                return json.AsList() && ReadList(type, target, *json.AsList());
            case ValueKind::Map:
                return json.AsDict() && ReadMap(type, target, *json.AsDict());
            default:
                return ReadScalar(type, target, json);
        }
    }

    bool ReadScalar(const ValueType& type, void* target, const JsonValue& json) const {
        const bool isNumber = JsonValues::IsNumeric(type.kind) && type.kind != ValueKind::Char;
        if (const std::string* text = json.AsString()) {
            // Characters, strings, enums, dates and identifiers are text on the wire. "5" for an
            // integer field passes only in hand-written input.
            const bool wantsText = !isNumber && type.kind != ValueKind::Bool;
            return (wantsText || _options.handWritten) && JsonValues::FromText(type, target, *text);
        }
        if (json.AsBool() && type.kind == ValueKind::Bool) {
            As<bool>(target) = *json.AsBool();
            return true;
        }
        const bool isReal = type.kind == ValueKind::Float || type.kind == ValueKind::Double;
        // A real counts as whole when it equals its own integer conversion, so 3.5 is refused for
        // an integer or enum.
        const bool isWhole = json.IsInteger() || (json.IsNumber() && json == json.ToInt64());
        // Characters are not among the numbers here, so 65 is refused for one; it has to come as a
        // string.
        const bool fits = isReal ? json.IsNumber() : isWhole && (isNumber || type.kind == ValueKind::Enum);
        return fits && JsonValues::StoreNumber(type.kind, target, json);
    }

    bool ReadObject(const TypeInfo& type, void* object, const JsonValue& json) {
        if (const auto* form = type.Attributes().Find<WireForm>()) {
            form->Read(object, json);
            return true;
        }
        // Throws a different type from the other mismatches, which end in a JsonParsingException.
        if (json.IsNull()) throw std::logic_error(type.Name() + " is a value type and cannot be null.");
        const JsonDictPtr dict = json.AsDict();
        if (!dict) return false;
        for (const JsonFieldInfo& field : JsonClassInfo::GetJsonTypeReflection(type).CachedSerializedFields()) {
            // A member missing from the JSON leaves its field as it was, and JSON members that
            // match no field are ignored.
            if (const JsonValue* member = WireJson::FindMember(*dict, field.SerializedName, _options)) {
                _key = field.SerializedName;
                Read(*field.Field->type, field.Field->Address(object), *member);
            }
        }
        return true;
    }

    bool ReadList(const ValueType& type, void* list, const JsonList& json) {
        type.clear(list);
        type.resize(list, json.size());
        // A list whose resize cannot reach the length of the JSON is refused before any element is
        // read.
        if (type.size(list) != json.size()) return false;
        for (size_t index = 0; index < json.size(); ++index) Read(type.element(), type.at(list, index), json[index]);
        return true;
    }

    bool ReadMap(const ValueType& type, void* map, const JsonDict& json) {
        type.clear(map);
        // One key object serves for all entries and is overwritten on each pass, so `insert` must
        // not hold on to its address.
        const Any key = JsonValues::Make(type.key());
        for (const auto& [text, value] : json) {
            if (!JsonValues::FromText(type.key(), key.Address(), text)) return false;
            Read(type.element(), type.insert(map, key.Address()), value);
        }
        return true;
    }

    WireJson::ReadOptions _options;
    // Views the name inside the cached class information, which has to outlive the reader.
    std::string_view _key;  ///< Of the field being read, for messages.
};

JsonValue Write(const ValueType& type, const void* value, int depth);

JsonValue WriteObject(const TypeInfo& declared, const void* object, int depth) {
    // Stops objects that contain each other. Fields, list elements and map values each add one to
    // the depth, while optionals and pointers pass it on unchanged.
    if (depth >= JsonParser::MaximumDepth) throw JsonSerializationException("The objects are nested too deeply.");
    const TypeInfo& type = JsonValues::RuntimeClass(declared, object);
    if (const auto* form = type.Attributes().Find<WireForm>()) return form->Write(object);
    JsonDict json;
    for (const JsonFieldInfo& field : JsonClassInfo::GetJsonTypeReflection(type).CachedSerializedFields()) {
        JsonValue member = Write(*field.Field->type, field.Field->Address(object), depth + 1);
        // IgnoreIfDefault drops only a null member here; a zero, false or "" is still written.
        if (!field.IgnoreIfDefault || !member.IsNull()) json.Set(field.SerializedName, std::move(member));
    }
    return json;
}

JsonValue WriteContainer(const ValueType& type, const void* container, int depth) {
    if (type.kind == ValueKind::List) {
        JsonList list;
        for (size_t index = 0; index < type.size(container); ++index) {
            list.push_back(Write(type.element(), type.at(container, index), depth + 1));
        }
        return list;
    }
    JsonDict dict;
    type.forEach(container, [&](const void* key, void* value) {
        // A key without text, such as an empty optional, is written as "".
        dict.Set(JsonValues::ToText(type.key(), key).value_or(""), Write(type.element(), value, depth + 1));
    });
    return dict;
}

JsonValue Write(const ValueType& type, const void* value, int depth) {
    if (JsonValues::IsDocument(type)) return JsonValues::LoadDocument(type, value);
    switch (type.kind) {
        case ValueKind::Optional:
        case ValueKind::Shared:
            // An empty optional or pointer becomes null. A filled one with neither an element type
            // nor a class leaves the switch and throws below.
            if (!type.get(value)) return {};
            if (type.element) return Write(type.element(), type.get(value), depth);
            if (type.type) return WriteObject(type.type(), type.get(value), depth);
            break;
        case ValueKind::Struct:
            return WriteObject(type.type(), value, depth);
        case ValueKind::List:
        case ValueKind::Map:
            return WriteContainer(type, value, depth);
        case ValueKind::DateTime: {
            const DateTime time = As<DateTime>(value);
            // Whole seconds use the shorter form without a fraction.
            const bool hasFraction = time.Ticks() % TimeSpan::TicksPerSecond != 0;
            return hasFraction ? time.ToIsoString() : time.ToString("yyyy-MM-ddTHH:mm:ssK");
        }
        case ValueKind::String:
        case ValueKind::Enum:
        case ValueKind::Guid:
            return JsonValues::ToText(type, value);
        // Widening 0.1f directly would give 0.10000000149011612. NaN and infinity do not parse, so
        // they pass on as they are and fail when the document is formatted.
        case ValueKind::Float:
            // By way of its shortest text, so that 0.1f is written as 0.1.
            return JsonText::ParseReal(fmt::to_string(As<float>(value))).value_or(As<float>(value));
        default:
            if (type.kind == ValueKind::Bool || JsonValues::IsNumeric(type.kind)) {
                return JsonValues::LoadPrimitive(type.kind, value);
            }
    }
    throw JsonSerializationException(type.Name() + " is not supported.");
}

}  // namespace

JsonValue WireJson::Parse(std::string_view text, ReadOptions options) {
    DocumentBuilder builder;
    // The `true` refuses text after the document, and the last argument allows comments. The
    // result needs no check, because parse_error throws.
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, options.handWritten);
    return builder.Document();
}

std::string WireJson::Format(const JsonValue& json) {
    return JsonParser::SerializeDom(json, {.escapeNonAscii = false});
}

JsonValue WireJson::ToDocument(const ValueType& type, const void* value) { return Write(type, value, 0); }

void WireJson::Read(const ValueType& type, void* target, const JsonValue& json, ReadOptions options) {
    Reader(options).Read(type, target, json);
}

// An exact match wins, so with "ID" before "id" a search for "id" finds the second. Otherwise the
// first name that differs only in case is taken. The result points into `json` and must not
// outlive it.
const JsonValue* WireJson::FindMember(const JsonDict& json, std::string_view key, ReadOptions options) {
    const JsonValue* exact = json.Find(key);
    if (exact || !options.handWritten) return exact;
    for (const auto& [name, value] : json) {
        if (IsEqualsIgnoreCasing(name, key)) return &value;
    }
    return nullptr;
}

}  // namespace Quarn::Corvane
