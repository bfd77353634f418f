#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflection/type_info.h"
#include "serialization/json/json_document.h"

namespace Quarn::Corvane {

class JsonContext;

/// How one described field is mapped.
struct JsonFieldInfo {
    JsonFieldInfo(const TypeInfo& owner, const FieldInfo& field);

    /// Applies the size limit.
    std::string ToLimitedString(std::string text) const;

    const TypeInfo* Owner;  ///< The class being mapped, which may have inherited the field.
    const FieldInfo* Field;
    /// The element type of a list or map, else the field's own type.
    const Quarn::ValueType* ValueType;
    std::string SerializedName;
    std::optional<std::string> SerializedFileName;
    bool IsKeyField = false;
    bool SerializeByKey = false;
    bool EnumAsString = false;
    bool IgnoreIfDefault = false;
    bool FailOnSizeLimit = false;
    int SizeLimit = -1;  ///< Negative for none.
};

/// How one described class is mapped. Built once, never changed, and shared by all threads.
class JsonClassInfo {
public:
    static const JsonClassInfo& GetJsonTypeReflection(const TypeInfo& type);
    static bool IsClassInfoCached(const TypeInfo& type);

    explicit JsonClassInfo(const TypeInfo& type);

    const TypeInfo& Type() const { return _type; }
    const std::vector<JsonFieldInfo>& CachedSerializedFields() const { return _fields; }
    const std::vector<JsonFieldInfo>& CachedSerializedStaticFields() const { return _staticFields; }
    bool TypeHasKey() const { return _keyField.has_value(); }
    std::optional<std::string> KeySerializedName() const;

    /// The text of the object's key; empty without a key field or when that holds nothing.
    std::optional<std::string> GetKey(const void* object) const;
    /// Hands the context to the object's field of type `JsonContext*`, if it has one.
    void InjectContext(void* object, JsonContext& context) const;

private:
    const TypeInfo& _type;
    std::vector<JsonFieldInfo> _fields;
    std::vector<JsonFieldInfo> _staticFields;
    std::optional<JsonFieldInfo> _keyField;
    const FieldInfo* _contextField = nullptr;
};

}  // namespace Quarn::Corvane
