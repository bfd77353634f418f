#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "serialization/json/json_custom_serializer.h"

namespace Quarn::Corvane {

/// The type of a serialized field: a described class, a plain value, or none.
class SerializedType {
public:
    SerializedType() = default;
    SerializedType(const TypeInfo& type);
    /// A pointer to a described class stands for that class.
    SerializedType(const ValueType& type);

    /// The plain value of that name, such as "System.Int32", "System.Single", "System.String[]"; else none.
    static SerializedType FindPlain(std::string_view fullName);
    /// The same, or a described class.
    static SerializedType Find(std::string_view fullName);

    explicit operator bool() const { return _class || _value; }
    std::string FullName() const;
    /// Null for a plain value.
    const TypeInfo* Class() const { return _class; }
    /// Null for a class that is known only by name.
    const ValueType* Value() const { return _value; }
    /// Whether it is a node, component or asset.
    bool IsEngineObject() const;

private:
    const TypeInfo* _class = nullptr;
    const ValueType* _value = nullptr;
};

/// The value for one named field of an object.
struct SerializedField {
    /// Stores a plain `value` in a field, converting as the JSON mapper would: so text or a number fills an enum.
    void AssignTo(const ValueType& fieldType, void* field) const;

    std::string id;
    SerializedType type;
    /// A `std::string` id for a parameter reference, an injection or an engine object. A
    /// `std::vector<SerializedField>` with sub-fields. A `std::shared_ptr<Reflected>` for a record. The JsonValue
    /// for a struct known only by name. Otherwise the value itself.
    Any value;
    bool isParameterReference = false;
    bool useInjection = false;
    bool hasSubFields = false;
};

/// Serves SerializedField and `std::vector<SerializedField>`, and needs a serializer for SerializedType beside it.
/// Fields without a type are dropped.
class SerializedFieldSerializer : public JsonCustomSerializer {
public:
    /// The object that an injection id stands for, or null.
    using InjectedLookup = std::function<const Object*(const std::string& id)>;

    explicit SerializedFieldSerializer(InjectedLookup injected = {}) : _injected(std::move(injected)) {}

    Any Deserialize(const JsonDictPtr& json, JsonContext& context) override;
    JsonDictPtr Serialize(JsonSubject value, JsonContext& context) override;
    Any DeserializeList(const JsonListPtr& jsonList, JsonContext& context) override;
    JsonListPtr SerializeList(JsonSubject value, JsonContext& context) override;

private:
    InjectedLookup _injected;
};

}  // namespace Quarn::Corvane
