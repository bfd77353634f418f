#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "serialization/json/json_class_info.h"
#include "serialization/json/json_custom_serializer.h"
#include "serialization/json/json_exceptions.h"
#include "serialization/json/json_reflection_parser.h"
#include "serialization/json/serialization_callback_receiver.h"

namespace Quarn::Corvane {

/// Keyed records, filed under their exact class. Misses and duplicates throw JsonReferenceException.
class JsonObjectStore {
public:
    void Set(const TypeInfo& type, const std::string& key, std::shared_ptr<Reflected> object);
    std::shared_ptr<Reflected> Get(const TypeInfo& type, const std::string& key) const;
    bool HasObject(const TypeInfo& type, const std::string& key) const;
    /// The copy shares the records themselves.
    JsonObjectStore Duplicate() const { return *this; }

    template <class T>
    void Set(const std::string& key, std::shared_ptr<T> object) {
        Set(T::StaticType(), key, std::move(object));
    }
    template <class T>
    std::shared_ptr<T> Get(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(Get(T::StaticType(), key));
    }

private:
    std::map<const TypeInfo*, std::map<std::string, std::shared_ptr<Reflected>>> _types;
};

/// A field whose value lives in a file of its own.
struct SubtreeFileReference {
    std::string Filename;
    std::shared_ptr<void> Owner;
    const JsonFieldInfo* Field;
};

/// The settings and the running state of one mapping job, on one thread. After an exception, use a new one.
class JsonContext {
public:
    static constexpr int MaximumNestingDepth = 100;

    /// Batches nest. References are resolved and callbacks run when the outermost one ends, so documents read
    /// within one batch can refer to each other.
    void BeginDeserialize();
    void EndDeserialize();
    void BeginSerialize();
    void EndSerialize();

    /// Within an open batch, a result with fields by key must be a record, because a plain value is a copy.
    template <class T>
    JsonResult<T> Deserialize(const JsonValue& json) {
        BeginDeserialize();
        const Any result = JsonReflectionParser::Deserialize(ValueTypeOf<JsonResult<T>>(), json, this);
        EndDeserialize();
        return *result.Get<JsonResult<T>>();
    }
    template <class T>
    JsonValue Serialize(const T& data) {
        BeginSerialize();
        JsonValue json = JsonReflectionParser::Serialize(ValueTypeOf<T>(), &data, this);
        EndSerialize();
        return json;
    }

    void RegisterDeserializeByKeyReference(std::shared_ptr<void> object, const JsonFieldInfo& field, JsonValue json);
    void RegisterSerializeByKeyReference(const JsonFieldInfo& field, std::string key);
    void RegisterSerializationCallBack(std::shared_ptr<ISerializationCallbackReceiver> receiver);

    void ResolveReferences();
    /// Resolves the fields whose records are all in the store, and keeps the others pending.
    void ResolveKnownReferences();
    /// The keys that pending fields name and the store lacks.
    OrderedMap<const TypeInfo*, std::set<std::string>> CollectUnknownReferences() const;
    void InvokeSerializationEvents();
    void ValidateReferences();

    /// A new context with copies of the serializers and the store, and the same tolerance.
    JsonContext Duplicate() const;

    JsonObjectStore ObjectStore;
    JsonCustomSerializerCollection CustomSerializers;
    /// Lets a field be written by the key of a record that is not in the store.
    bool TolerateBlindReferencesOnSerialize = false;
    bool RemoveWhitespace = true;
    bool IncludeStatics = false;
    /// A field for which this returns true is neither read nor written.
    std::function<bool(const JsonFieldInfo&)> ShouldFilterField;
    std::deque<SubtreeFileReference> JsonFileReferences;

private:
    struct DeserializeByKeyReferenceData {
        std::shared_ptr<void> object;
        const JsonFieldInfo* field;
        JsonValue json;
    };
    struct SerializeByKeyReferenceData {
        const JsonFieldInfo* field;
        std::string key;
    };

    void Resolve(const DeserializeByKeyReferenceData& reference);

    int _nestedDeserializeCounter = 0;
    int _nestedSerializeCounter = 0;
    std::vector<DeserializeByKeyReferenceData> _referenceDataToBeResolved;  ///< A stack, as is the next.
    std::vector<SerializeByKeyReferenceData> _referenceDataToBeValidated;
    std::deque<std::shared_ptr<ISerializationCallbackReceiver>> _serializationCallbacks;
};

}  // namespace Quarn::Corvane
