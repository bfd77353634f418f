#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/reflection/value_type_of.h"
#include "serialization/json/json_document.h"

namespace Quarn::Corvane {

/// What reading a `T` gives: a `std::shared_ptr` for a record, which has an identity, and the value for all else.
template <class T>
using JsonResult = std::conditional_t<std::is_base_of_v<Reflected, T>, std::shared_ptr<T>, T>;

/// What both mappers do with values that they know only by `ValueType` and address.
namespace JsonValues {

using Detail::As;

/// The type inside any optionals and shared pointers. A pointer to an abstract class stays as it is.
const ValueType& Held(const ValueType& type);
/// The described class of a struct, or of what an optional or a pointer holds; else null.
const TypeInfo* ClassOf(const ValueType& type);
/// The run-time class of an object that is declared as `declared`.
const TypeInfo& RuntimeClass(const TypeInfo& declared, const void* object);
/// Puts the default value back, where the type allows.
void Reset(const ValueType& type, void* value);
/// A default value. Throws JsonReflectionException for a type that has none.
Any Make(const ValueType& type);

/// Characters and numbers.
bool IsNumeric(ValueKind kind);
/// Converts as JsonValue::ToInt does. False, with zero stored, when the value does not convert or fit.
bool StoreNumber(ValueKind kind, void* target, const JsonValue& value);
/// Of a boolean, character, number or enum.
JsonValue LoadPrimitive(ValueKind kind, const void* value);
/// From an integer, member names in any case, or a number as text.
std::optional<int32_t> ToEnum(const EnumInfo& info, const JsonValue& value);

/// A value as plain text, for keys; enums by name. Empty for an empty optional or pointer.
std::optional<std::string> ToText(const ValueType& type, const void* value);
/// The reverse, for strings, numbers, booleans, enums, dates and identifiers. False when the text does not convert.
bool FromText(const ValueType& type, void* target, const std::string& text);

/// Whether the type is JsonValue, or JsonDict or JsonList, held directly or by pointer.
bool IsDocument(const ValueType& type);
/// False when the value is of the wrong kind.
bool StoreDocument(const ValueType& type, void* target, const JsonValue& value);
JsonValue LoadDocument(const ValueType& type, const void* value);

}  // namespace JsonValues
}  // namespace Quarn::Corvane
