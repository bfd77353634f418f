#include "serialization/json/json_context.h"

#include <algorithm>

namespace Quarn::Corvane {
namespace {

using UnknownKeys = OrderedMap<const TypeInfo*, std::set<std::string>>;

void OpenBatch(int& counter) {
    if (++counter > JsonContext::MaximumNestingDepth) {
        throw JsonSerializationException(
            fmt::format("Nesting depth must be less than {}", JsonContext::MaximumNestingDepth));
    }
}

void CollectUnknown(const ValueType& declared, const JsonValue& json, const JsonObjectStore& store,
                    UnknownKeys& unknown) {
    if (json.IsNull()) return;
    const ValueType& type = JsonValues::Held(declared);
    const JsonDictPtr dict = json.AsDict();
    if (type.kind == ValueKind::List) {
        const JsonListPtr list = JsonReflectionParser::ElementsOf(json);
        for (const JsonValue& element : *list) CollectUnknown(type.element(), element, store, unknown);
    } else if (type.kind == ValueKind::Map && dict) {
        for (const auto& [key, value] : *dict) {
            CollectUnknown(type.key(), key, store, unknown);
            CollectUnknown(type.element(), value, store, unknown);
        }
    } else if (declared.kind == ValueKind::Shared && declared.type &&
               !store.HasObject(declared.type(), json.ToString())) {
        unknown[&declared.type()].insert(json.ToString());
    }
}

}  // namespace

void JsonObjectStore::Set(const TypeInfo& type, const std::string& key, std::shared_ptr<Reflected> object) {
    if (!_types[&type].try_emplace(key, std::move(object)).second) {
        throw JsonReferenceException(
            fmt::format("JsonObjectStore already contains the {0} with key {1}", type.FullName(), key));
    }
}

std::shared_ptr<Reflected> JsonObjectStore::Get(const TypeInfo& type, const std::string& key) const {
    if (!_types.contains(&type)) {
        throw JsonReferenceException("JsonObjectStore doesn't contain any objects of type " + type.FullName());
    }
    if (!HasObject(type, key)) {
        throw JsonReferenceException(
            fmt::format("JsonObjectStore doesn't contain the {0} with key {1}", type.FullName(), key));
    }
    return _types.at(&type).at(key);
}

bool JsonObjectStore::HasObject(const TypeInfo& type, const std::string& key) const {
    const auto objects = _types.find(&type);
    return objects != _types.end() && objects->second.contains(key);
}

void JsonContext::BeginDeserialize() {
    if (_nestedSerializeCounter > 0) {
        throw JsonSerializationException("Call to BeginDeserialize() while already doing a Serialization Batch Job.");
    }
    OpenBatch(_nestedDeserializeCounter);
}

void JsonContext::EndDeserialize() {
    if (_nestedDeserializeCounter == 0) {
        throw JsonSerializationException("Call to EndDeserialize() but not doing a Deserialization Batch Job.");
    }
    if (--_nestedDeserializeCounter > 0) return;
    ResolveReferences();
    InvokeSerializationEvents();
}

void JsonContext::BeginSerialize() {
    if (_nestedDeserializeCounter > 0) {
        throw JsonSerializationException("Call to BeginSerialize() while already doing a Deserialization Batch Job.");
    }
    OpenBatch(_nestedSerializeCounter);
}

void JsonContext::EndSerialize() {
    if (_nestedSerializeCounter == 0) {
        throw JsonSerializationException("Call to EndSerialize() but not doing a Serialization Batch Job.");
    }
    if (--_nestedSerializeCounter == 0) ValidateReferences();
}

void JsonContext::RegisterDeserializeByKeyReference(std::shared_ptr<void> object, const JsonFieldInfo& field,
                                                    JsonValue json) {
    if (!json.IsNull()) _referenceDataToBeResolved.push_back({std::move(object), &field, std::move(json)});
}

void JsonContext::RegisterSerializeByKeyReference(const JsonFieldInfo& field, std::string key) {
    if (!TolerateBlindReferencesOnSerialize) _referenceDataToBeValidated.push_back({&field, std::move(key)});
}

void JsonContext::RegisterSerializationCallBack(std::shared_ptr<ISerializationCallbackReceiver> receiver) {
    _serializationCallbacks.push_back(std::move(receiver));
}

void JsonContext::Resolve(const DeserializeByKeyReferenceData& reference) {
    const FieldInfo& field = *reference.field->Field;
    // Read aside, so that a missing key leaves the field as it was.
    const Any value = JsonValues::Make(*field.type);
    JsonReflectionParser::ReadReference(*field.type, value.Address(), reference.json, *this);
    field.type->assign(field.Address(reference.object.get()), value.Address());
}

void JsonContext::ResolveReferences() {
    for (; !_referenceDataToBeResolved.empty(); _referenceDataToBeResolved.pop_back()) {
        Resolve(_referenceDataToBeResolved.back());
    }
}

void JsonContext::ResolveKnownReferences() {
    std::vector<DeserializeByKeyReferenceData> unresolved;
    for (; !_referenceDataToBeResolved.empty(); _referenceDataToBeResolved.pop_back()) {
        try {
            Resolve(_referenceDataToBeResolved.back());
        } catch (const JsonReferenceException&) {
            unresolved.push_back(_referenceDataToBeResolved.back());
        }
    }
    _referenceDataToBeResolved.assign(unresolved.rbegin(), unresolved.rend());
}

UnknownKeys JsonContext::CollectUnknownReferences() const {
    UnknownKeys unknown;
    std::for_each(_referenceDataToBeResolved.rbegin(), _referenceDataToBeResolved.rend(), [&](const auto& reference) {
        CollectUnknown(*reference.field->Field->type, reference.json, ObjectStore, unknown);
    });
    return unknown;
}

void JsonContext::InvokeSerializationEvents() {
    while (!_serializationCallbacks.empty()) {
        const std::shared_ptr<ISerializationCallbackReceiver> receiver = std::move(_serializationCallbacks.front());
        _serializationCallbacks.pop_front();
        receiver->OnAfterDeserialize();
    }
}

void JsonContext::ValidateReferences() {
    if (TolerateBlindReferencesOnSerialize) _referenceDataToBeValidated.clear();
    for (; !_referenceDataToBeValidated.empty(); _referenceDataToBeValidated.pop_back()) {
        const auto& [field, key] = _referenceDataToBeValidated.back();
        const ValueType* element = field->ValueType;
        while (element->kind == ValueKind::List || element->kind == ValueKind::Map) element = &element->element();
        const TypeInfo* type = JsonValues::ClassOf(*element);
        if (!type || !ObjectStore.HasObject(*type, key)) {
            throw JsonReferenceException(fmt::format("Json references object {0} with key {1} which doesn't exist.",
                                                     type ? type->Name() : field->ValueType->Name(), key));
        }
    }
}

JsonContext JsonContext::Duplicate() const {
    JsonContext copy;
    copy.CustomSerializers = CustomSerializers.Duplicate();
    copy.ObjectStore = ObjectStore.Duplicate();
    copy.TolerateBlindReferencesOnSerialize = TolerateBlindReferencesOnSerialize;
    return copy;
}

}  // namespace Quarn::Corvane
