#pragma once

#include <memory>

#include "serialization/json/json_values.h"

namespace Quarn::Corvane {

class JsonContext;

/// Maps between documents and described values. Reading goes by the declared type, writing by the run-time type.
/// Feature code goes through JsonApi.
class JsonReflectionParser {
public:
    /// Each is one batch, on a fresh context when none is given.
    static Any Deserialize(const ValueType& type, const JsonValue& json, JsonContext* context);
    static std::shared_ptr<Reflected> Deserialize(const TypeInfo& type, const JsonValue& json, JsonContext* context);
    static JsonValue Serialize(const ValueType& type, const void* value, JsonContext* context);

    /// These map the fields of one object and open no batch, so references and callbacks stay pending.
    /// An abstract class reads as null.
    static std::shared_ptr<Reflected> ReflectionDeserialize(const TypeInfo& type, const JsonDict& json,
                                                            JsonContext& context);
    static void ReflectionDeserializeOnto(const TypeInfo& type, const std::shared_ptr<void>& object,
                                          const JsonDict& json, JsonContext& context);
    static JsonDictPtr ReflectionSerialize(const TypeInfo& type, const void* object, JsonContext& context);

    /// Turns the keys that a field by key was stored as into the store's records.
    static void ReadReference(const ValueType& type, void* target, const JsonValue& json, JsonContext& context);
    /// An array itself; any other value as the pieces of its text between commas.
    static JsonListPtr ElementsOf(const JsonValue& json);
};

}  // namespace Quarn::Corvane
