/*
 * Reads, writes and converts values through a ValueType and an untyped address, so every cast to a
 * C++ type rests on the type's kind or native type matching the memory. Scalars go through
 * VisitNumber, Store and the text functions, and whole documents through StoreDocument and
 * LoadDocument. Conversions to a value report failure by their result, whereas ToText and Make
 * throw for types that they cannot handle.
 */
#include "serialization/json/json_values.h"

#include "engine/text/parsing.h"
#include "foundation/text/strings.h"
#include "serialization/json/json_exceptions.h"
#include "serialization/json/json_text.h"

namespace Quarn::Corvane::JsonValues {
namespace {

bool IsHolder(const ValueType& type) { return type.kind == ValueKind::Optional || type.kind == ValueKind::Shared; }

template <class T>
bool Is(const ValueType& type) {
    return *type.native == typeid(T);
}

/// Calls `visit` with the value as its own numeric type. An enum is its 32-bit number.
template <class Visit>
auto VisitNumber(ValueKind kind, const void* value, Visit visit) {
    // The cast must have the width of the kind, or the visitor would touch neighbouring memory.
    // Int32 and Enum share the default branch.
    switch (kind) {
        case ValueKind::Char:
        case ValueKind::UInt8:
            return visit(As<uint8_t>(value));
        case ValueKind::Int8:
            return visit(As<int8_t>(value));
        case ValueKind::Int16:
            return visit(As<int16_t>(value));
        case ValueKind::UInt16:
            return visit(As<uint16_t>(value));
        case ValueKind::UInt32:
            return visit(As<uint32_t>(value));
        case ValueKind::Int64:
            return visit(As<int64_t>(value));
        case ValueKind::UInt64:
            return visit(As<uint64_t>(value));
        case ValueKind::Float:
            return visit(As<float>(value));
        case ValueKind::Double:
            return visit(As<double>(value));
        default:
            return visit(As<int32_t>(value));
    }
}

template <class Number>
std::optional<Number> Convert(const JsonValue& value) {
    if constexpr (std::is_same_v<Number, float>) {
        return value.ToFloat();
    } else if constexpr (std::is_same_v<Number, double>) {
        return value.ToDouble();
    } else {
        // Whole numbers pass through int64 and are then checked against the target's range: 300
        // for a uint8_t gives no value instead of wrapping to 44.
        const std::optional<int64_t> wide = value.ToInt64();
        return wide && std::in_range<Number>(*wide) ? std::optional(static_cast<Number>(*wide)) : std::nullopt;
    }
}

template <class T>
bool Store(void* target, const std::optional<T>& value) {
    // Writes on failure too, so the target then holds T() and not its earlier value.
    As<T>(target) = value.value_or(T());
    return value.has_value();
}

std::optional<bool> ParseBool(std::string_view text) {
    if (IsEqualsIgnoreCasing(text, "true")) return true;
    return IsEqualsIgnoreCasing(text, "false") ? std::optional(false) : std::nullopt;
}

template <class Container>
bool StoreContainer(const ValueType& type, void* target, const std::shared_ptr<Container>& container) {
    if (!container) return false;
    // A container held directly gets a copy. One held by pointer shares the document's own
    // container, so a later change through either is seen by both.
    if (Is<Container>(type)) {
        As<Container>(target) = *container;
    } else {
        As<std::shared_ptr<Container>>(target) = container;
    }
    return true;
}

}  // namespace

// Unwraps level by level, so an optional of a shared pointer to a struct gives the struct. It
// stops at a holder with no element type.
const ValueType& Held(const ValueType& type) { return IsHolder(type) && type.element ? Held(type.element()) : type; }

const TypeInfo* ClassOf(const ValueType& type) {
    const ValueType& held = Held(type);
    return held.type && held.kind != ValueKind::Ref ? &held.type() : nullptr;
}

const TypeInfo& RuntimeClass(const TypeInfo& declared, const void* object) {
    // A reflected object is asked for its class through the address, so `object` must be a live
    // instance, not null. Other classes have no run-time type to ask for.
    return declared.IsReflected() ? As<Reflected>(object).GetType() : declared;
}

// Clearing is preferred. Otherwise a fresh default is assigned over the value, and a type that
// offers neither way keeps what it has.
void Reset(const ValueType& type, void* value) {
    if (type.clear) {
        type.clear(value);
    } else if (type.make && type.assign) {
        type.assign(value, type.make().get());
    }
}

Any Make(const ValueType& type) {
    if (!type.make) throw JsonReflectionException(type.Name() + " has no default constructor.");
    return {type, type.make()};
}

// Depends on the order of ValueKind: characters and numbers must stay together, from Char to
// Double.
bool IsNumeric(ValueKind kind) { return kind >= ValueKind::Char && kind <= ValueKind::Double; }

bool StoreNumber(ValueKind kind, void* target, const JsonValue& value) {
    // A character is taken from text of exactly one byte: "7" stores the character '7', not the
    // number 7, and "ab" stores zero and fails.
    if (const std::string* text = value.AsString(); text && kind == ValueKind::Char) {
        return Store(target, text->size() == 1 ? std::optional(text->front()) : std::nullopt);
    }
    return VisitNumber(kind, target,
                       [&]<class Number>(Number& number) { return Store(&number, Convert<Number>(value)); });
}

JsonValue LoadPrimitive(ValueKind kind, const void* value) {
    if (kind == ValueKind::Bool) return As<bool>(value);
    if (kind == ValueKind::Char) return As<char>(value);
    return VisitNumber(kind, value, [](auto number) { return JsonValue(number); });
}

std::optional<int32_t> ToEnum(const EnumInfo& info, const JsonValue& value) {
    if (value.IsInteger()) return static_cast<int32_t>(*value.ToInt64());
    const std::string* text = value.AsString();
    if (!text || text->empty()) return std::nullopt;
    // A leading digit selects the number, so "2" gives 2, while other text is looked up as member
    // names.
    return text->front() >= '0' && text->front() <= '9' ? value.ToInt() : info.Parse(*text);
}

std::optional<std::string> ToText(const ValueType& type, const void* value) {
    if (IsHolder(type)) {
        const void* held = type.get(value);
        // An empty holder has no text, and neither has a pointer with no element type. The caller
        // decides what a missing key means.
        return held && type.element ? ToText(type.element(), held) : std::nullopt;
    }
    if (type.kind == ValueKind::Bool || IsNumeric(type.kind)) return LoadPrimitive(type.kind, value).ToString();
    switch (type.kind) {
        case ValueKind::String:
            return As<std::string>(value);
        case ValueKind::Enum:
            return type.enumInfo().ToString(As<int32_t>(value));
        case ValueKind::DateTime:
            return As<DateTime>(value).ToIsoString();
        case ValueKind::Guid:
            return As<Guid>(value).ToString();
        default:
            throw JsonSerializationException(type.Name() + " cannot serve as a key.");
    }
}

bool FromText(const ValueType& type, void* target, const std::string& text) {
    // Numbers take the same route as JSON strings, with the same range checks. Apart from strings,
    // a kind handled here gets its default when the text does not convert.
    if (IsNumeric(type.kind)) return StoreNumber(type.kind, target, text);
    switch (type.kind) {
        case ValueKind::String:
            As<std::string>(target) = text;
            return true;
        case ValueKind::Bool:
            return Store(target, ParseBool(Trim(text)));
        case ValueKind::Enum:
            return Store(target, ToEnum(type.enumInfo(), text));
        case ValueKind::DateTime:
            return Store(target, DateTime::TryParse(text));
        case ValueKind::Guid:
            return Store(target, Guid::TryParse(Trim(text)));
        default:
            return false;
    }
}

bool IsDocument(const ValueType& type) {
    return (type.kind == ValueKind::Opaque && (Is<JsonValue>(type) || Is<JsonDict>(type) || Is<JsonList>(type))) ||
           (type.kind == ValueKind::Shared && (Is<JsonDictPtr>(type) || Is<JsonListPtr>(type)));
}

bool StoreDocument(const ValueType& type, void* target, const JsonValue& value) {
    // Compares the held type, so that a dictionary and a pointer to one both arrive here. A value
    // of another kind leaves the target unchanged.
    if (Is<JsonDict>(Held(type))) return StoreContainer(type, target, value.AsDict());
    if (Is<JsonList>(Held(type))) return StoreContainer(type, target, value.AsList());
    As<JsonValue>(target) = value;
    return true;
}

JsonValue LoadDocument(const ValueType& type, const void* value) {
    if (Is<JsonDictPtr>(type)) return As<JsonDictPtr>(value);
    if (Is<JsonListPtr>(type)) return As<JsonListPtr>(value);
    if (Is<JsonDict>(type)) return As<JsonDict>(value);
    if (Is<JsonList>(type)) return As<JsonList>(value);
    // Anything not matched above is taken to be a JsonValue, so callers check IsDocument first.
    return As<JsonValue>(value);
}

}  // namespace Quarn::Corvane::JsonValues
