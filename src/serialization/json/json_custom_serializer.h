#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/reflection/value_type_of.h"
#include "serialization/json/json_document.h"

namespace Quarn::Corvane {

class JsonContext;

/// The value that a custom serializer is asked to write.
struct JsonSubject {
    const std::type_info& type;
    const void* address;

    template <class T>
    bool Is() const {
        return type == typeid(T);
    }
    /// Throws std::bad_cast unless the value is exactly a `T`.
    template <class T>
    const T& As() const {
        if (!Is<T>()) throw std::bad_cast();
        return *static_cast<const T*>(address);
    }
};

/// Reads and writes one type in place of the mapper. Override the pair for objects, or the pair for a list type;
/// the others throw std::logic_error. For inner values call `context.Deserialize` and `context.Serialize`.
class JsonCustomSerializer {
public:
    virtual ~JsonCustomSerializer() = default;

    /// `json` is null when the document holds another kind of value. Returns the type itself (`Any::Of(value)`),
    /// a `std::shared_ptr` to it as the field declares it, or nothing.
    virtual Any Deserialize(const JsonDictPtr& json, JsonContext& context);
    virtual JsonDictPtr Serialize(JsonSubject value, JsonContext& context);
    virtual Any DeserializeList(const JsonListPtr& jsonList, JsonContext& context);
    virtual JsonListPtr SerializeList(JsonSubject value, JsonContext& context);
};

/// Custom serializers by exact type. One for `T` also serves `std::optional<T>` and `std::shared_ptr<T>`.
class JsonCustomSerializerCollection {
public:
    /// Replaces an earlier one for the type.
    void AddSerializer(const std::type_info& type, std::shared_ptr<JsonCustomSerializer> serializer);
    template <class T>
    void AddSerializer(std::shared_ptr<JsonCustomSerializer> serializer) {
        AddSerializer(typeid(T), std::move(serializer));
    }

    bool HasSerializer(const std::type_info& type) const { return Find(type) != nullptr; }
    /// Null when there is none.
    JsonCustomSerializer* Find(const std::type_info& type) const;
    size_t CustomSerializerCount() const { return _customSerializers.size(); }
    /// The copy shares the serializers themselves.
    JsonCustomSerializerCollection Duplicate() const { return *this; }

private:
    std::unordered_map<std::type_index, std::shared_ptr<JsonCustomSerializer>> _customSerializers;
};

/// Stores a DateTime as {"rfc3339": text}.
class DateTimeRfc3339Serializer : public JsonCustomSerializer {
public:
    Any Deserialize(const JsonDictPtr& json, JsonContext& context) override;
    JsonDictPtr Serialize(JsonSubject value, JsonContext& context) override;
};

}  // namespace Quarn::Corvane
