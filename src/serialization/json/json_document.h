#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Quarn::Corvane {

class JsonDict;
class JsonList;
using JsonDictPtr = std::shared_ptr<JsonDict>;
using JsonListPtr = std::shared_ptr<JsonList>;

/// One value of a document. Copies share the same JsonDict or JsonList.
class JsonValue {
public:
    enum class Kind { Null, Bool, Int32, Int64, Real, String, Dict, List };

    JsonValue() = default;
    JsonValue(const JsonValue&) = default;
    JsonValue(JsonValue&&) noexcept = default;
    JsonValue& operator=(const JsonValue&) = default;
    JsonValue& operator=(JsonValue&&) noexcept = default;
    /// Out of line, like JsonDict's, so that a large document is freed by the code that read it, whatever the
    /// optimisation of the code that lets it go.
    ~JsonValue();
    JsonValue(std::nullptr_t) {}
    JsonValue(std::same_as<bool> auto value) : _value(value) {}
    JsonValue(char value) : _value(std::string(1, value)) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    JsonValue(T value) {
        if constexpr (std::numeric_limits<T>::digits < 32) {
            _value = static_cast<int32_t>(value);
        } else if (std::in_range<int64_t>(value)) {
            _value = static_cast<int64_t>(value);
        } else {
            _value = static_cast<double>(value);
        }
    }
    JsonValue(std::floating_point auto value) : _value(static_cast<double>(value)) {}
    JsonValue(const char* text) : _value(std::string(text)) {}
    JsonValue(std::string_view text) : _value(std::string(text)) {}
    JsonValue(std::string text) : _value(std::move(text)) {}
    JsonValue(JsonDict dict);
    JsonValue(JsonList list);
    /// An empty pointer or optional gives null.
    template <std::convertible_to<JsonDictPtr> Pointer>
        requires(!std::same_as<Pointer, std::nullptr_t>)
    JsonValue(Pointer dict) {
        if (dict) _value = JsonDictPtr(std::move(dict));
    }
    JsonValue(JsonListPtr list);
    template <class T>
    JsonValue(const std::optional<T>& value) {
        if (value) *this = JsonValue(*value);
    }

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsInteger() const { return GetKind() == Kind::Int32 || GetKind() == Kind::Int64; }
    bool IsNumber() const { return IsInteger() || GetKind() == Kind::Real; }

    /// These convert nothing: they are null when the value is of another kind.
    const bool* AsBool() const { return std::get_if<bool>(&_value); }
    const std::string* AsString() const { return std::get_if<std::string>(&_value); }
    JsonDictPtr AsDict() const;
    JsonListPtr AsList() const;

    /// These convert: null is 0, a boolean 1 or 0, text is parsed, and a real rounds to the nearest integer, ties to
    /// even. They are empty for a container, for text that is no number and for a number that does not fit.
    std::optional<int32_t> ToInt() const;
    std::optional<int64_t> ToInt64() const;
    std::optional<float> ToFloat() const;
    std::optional<double> ToDouble() const;
    /// Plain text, not JSON: a string as it is, a number, "True" or "False", "" for null, a container's TypeName.
    std::string ToString() const;
    /// The kind's name, for messages.
    std::string_view TypeName() const;

    /// Compares content. Numbers are equal by value, whatever their kind.
    bool operator==(const JsonValue& other) const;

private:
    std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, JsonDictPtr, JsonListPtr> _value;
};

/// A JSON object: members by case-sensitive key, in insertion order.
class JsonDict {
public:
    using Member = std::pair<std::string, JsonValue>;

    JsonDict() = default;
    explicit JsonDict(size_t capacity) { _members.reserve(capacity); }
    JsonDict(std::initializer_list<Member> members);
    JsonDict(const JsonDict& other);
    JsonDict(JsonDict&&) noexcept = default;
    JsonDict& operator=(const JsonDict& other) { return *this = JsonDict(other); }
    JsonDict& operator=(JsonDict&&) noexcept = default;
    virtual ~JsonDict();

    /// A new one at each call.
    static JsonDictPtr EmptyDict() { return std::make_shared<JsonDict>(); }
    /// Never null: text that is not a JSON object gives an empty dictionary.
    static JsonDictPtr Deserialize(std::string_view text);
    /// Compact text.
    std::string Serialize() const;

    auto begin() const { return _members.begin(); }
    auto end() const { return _members.end(); }
    size_t size() const { return _members.size(); }
    bool empty() const { return _members.empty(); }

    bool ContainsKey(std::string_view name) const { return Find(name) != nullptr; }
    /// Null when the key is missing. Valid until the dictionary changes.
    const JsonValue* Find(std::string_view name) const;
    /// The null value when the key is missing.
    const JsonValue& operator[](std::string_view name) const;

    /// A key that is present keeps its place.
    void Set(std::string name, JsonValue value);
    /// Throws when the key is present.
    void Add(std::string name, JsonValue value);
    bool Remove(std::string_view name);
    void Clear();

    /// Never null: a missing member, or one of another kind, gives a new empty container.
    JsonDictPtr GetDict(std::string_view name) const;
    JsonListPtr GetList(std::string_view name) const;
    /// These add the container when the key is missing, and throw when it holds another kind.
    JsonDictPtr GetOrCreateDict(std::string_view name);
    JsonListPtr GetOrCreateList(std::string_view name);

    /// Numbers convert as in JsonValue::ToInt; the fallback serves when that fails or the key is missing.
    int32_t GetInt(std::string_view name, int32_t fallback = 0) const;
    int64_t GetInt64(std::string_view name, int64_t fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    double GetDouble(std::string_view name, double fallback = 0) const;
    bool GetBool(std::string_view name, bool fallback = false) const;
    /// A stored null gives the empty text, not the fallback.
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;

    /// Equal members in the same order.
    bool operator==(const JsonDict& other) const { return _members == other._members; }

private:
    struct KeyHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    using Index = std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>>;

    void RebuildIndex();

    std::vector<Member> _members;
    std::unique_ptr<Index> _index;  ///< Only large dictionaries have one; small ones are faster searched.
};

/// A JSON array. The getters work as JsonDict's do, but throw std::out_of_range for an index outside the list.
class JsonList : public std::vector<JsonValue> {
public:
    using std::vector<JsonValue>::vector;

    /// A new one at each call.
    static JsonListPtr EmptyList() { return std::make_shared<JsonList>(); }
    /// Null when the text is not a JSON array.
    static JsonListPtr ParseString(std::string_view text);

    void Add(JsonValue value) { push_back(std::move(value)); }

    JsonDictPtr GetDict(size_t index) const;
    JsonListPtr GetList(size_t index) const;
    int32_t GetInt(size_t index, int32_t fallback = 0) const { return at(index).ToInt().value_or(fallback); }
    int64_t GetInt64(size_t index, int64_t fallback = 0) const { return at(index).ToInt64().value_or(fallback); }
    float GetFloat(size_t index, float fallback = 0) const { return at(index).ToFloat().value_or(fallback); }
    double GetDouble(size_t index, double fallback = 0) const { return at(index).ToDouble().value_or(fallback); }
    bool GetBool(size_t index, bool fallback = false) const;
    /// A null element gives the fallback.
    std::string GetString(size_t index, std::string_view fallback = {}) const;
};

}  // namespace Quarn::Corvane
