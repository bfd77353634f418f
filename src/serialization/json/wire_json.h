#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "serialization/json/json_values.h"

namespace Quarn::Corvane {

/// The text is not JSON, or a value in it does not fit its field.
class JsonParsingException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The narrower case: the text is not JSON.
class JsonSyntaxException : public JsonParsingException {
public:
    using JsonParsingException::JsonParsingException;
};

/// Gives a described class a JSON form of its own in WireJson and in settings files:
///
///     type.Attribute(WireForm::Of<Tag>([](const Tag& tag) { return tag.Text; },
///                                      [](const JsonValue& json) { return Tag(json.ToString()); }));
struct WireForm : Attribute {
    template <class T>
    static WireForm Of(std::function<JsonValue(const T&)> write, std::function<T(const JsonValue&)> read) {
        WireForm form;
        form.Write = [write](const void* value) { return write(*static_cast<const T*>(value)); };
        form.Read = [read](void* value, const JsonValue& json) { *static_cast<T*>(value) = read(json); };
        return form;
    }

    std::function<JsonValue(const void* value)> Write;
    /// Also gets a null.
    std::function<void(void* value, const JsonValue& json)> Read;
};

/// Strict JSON for records that travel to and from servers. Any described class, list or map will do, with its keys
/// named by `SerializedAs`. Usable on any thread.
///
/// Writing is compact; enums go by name, dates as ISO 8601, and `IgnoreIfDefault` omits a null.
/// Reading skips unknown keys and leaves absent ones as constructed. A null empties a pointer, optional, string, list
/// or map, and is std::logic_error for a struct held by value. All else amiss is JsonParsingException.
class WireJson {
public:
    struct ReadOptions {
        /// For files written by hand: comments are allowed, keys match in any case, and numbers may be quoted.
        bool handWritten = false;
    };

    template <class T>
    static std::string Serialize(const T& value) {
        return Format(ToDocument(ValueTypeOf<T>(), &value));
    }
    /// A record comes back as a `std::shared_ptr`, which is null for the text "null".
    template <class T>
    static JsonResult<T> Deserialize(std::string_view text) {
        return FromDocument<T>(Parse(text, {}));
    }
    template <class T>
    static JsonResult<T> FromDocument(const JsonValue& json) {
        JsonResult<T> result{};
        Read(ValueTypeOf<JsonResult<T>>(), &result, json, {});
        return result;
    }

    /// Skips a byte-order mark. Throws JsonSyntaxException, whose message never quotes the text.
    static JsonValue Parse(std::string_view text, ReadOptions options);
    static JsonValue Parse(std::string_view text) { return Parse(text, {}); }
    static std::string Format(const JsonValue& json);
    static JsonValue ToDocument(const ValueType& type, const void* value);
    static void Read(const ValueType& type, void* target, const JsonValue& json, ReadOptions options);
    /// The member that belongs to a key, or null.
    static const JsonValue* FindMember(const JsonDict& json, std::string_view key, ReadOptions options);
};

}  // namespace Quarn::Corvane
