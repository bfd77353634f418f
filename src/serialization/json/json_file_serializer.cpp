/*
 * Stores a record across a main file and one file for each field that has its own, and reads it
 * back the same way. The main file is mapped first; after that, ForEachSubFile drains the
 * context's JsonFileReferences queue, which mapping a sub-file can extend again. One context
 * serves the whole run, so keys and pending references are shared between the files. Text goes in
 * and out only through the two delegates.
 */
#include "serialization/json/json_file_serializer.h"

namespace Quarn::Corvane {
namespace {

/// Handles the queued sub-files in order, those that handling them queues included.
void ForEachSubFile(JsonContext& context,
                    const std::function<void(const SubtreeFileReference&, const TypeInfo& type, void* field)>& handle) {
    // The front entry is popped only after it has been handled, because `file` refers into the
    // queue. New entries join at the back: if the main file queues A and B, and A queues C, the
    // order is A, B, C. Entries that a given context already held are handled too.
    for (; !context.JsonFileReferences.empty(); context.JsonFileReferences.pop_front()) {
        const SubtreeFileReference& file = context.JsonFileReferences.front();
        const FieldInfo& field = *file.Field->Field;
        const TypeInfo* type = JsonValues::ClassOf(*field.type);
        if (!type) throw JsonReflectionException("Only a described class can have a file of its own: " + field.name);
        handle(file, *type, field.Address(file.Owner.get()));
    }
}

}  // namespace

void JsonFileSerializer::SerializeToFile(const TypeInfo& type, const void* object, const std::string& filename,
                                         JsonContext& context) const {
    const JsonDictPtr json =
        object ? JsonReflectionParser::ReflectionSerialize(type, object, context) : JsonDict::EmptyDict();
    _writeFileText(filename, json->Serialize());
}

std::shared_ptr<Reflected> JsonFileSerializer::DeserializeFromFile(const TypeInfo& type, const std::string& filename,
                                                                   JsonContext& context) const {
    return JsonReflectionParser::ReflectionDeserialize(type, *ReadFile(filename), context);
}

void JsonFileSerializer::SerializeToMultipleFiles(const Reflected& record, const std::string& filename,
                                                  JsonContext* given) const {
    JsonContext fresh;
    JsonContext& context = given ? *given : fresh;
    SerializeToFile(record.GetType(), &record, filename, context);
    ForEachSubFile(context, [&](const SubtreeFileReference& file, const TypeInfo& type, void* field) {
        // With a `get`, the object is reached through the field's holder instead of at the field's
        // own address. If that gives null, the file is still written, as an empty object.
        const ValueType& fieldType = *file.Field->Field->type;
        SerializeToFile(type, fieldType.get ? fieldType.get(field) : field, file.Filename, context);
    });
}

std::shared_ptr<Reflected> JsonFileSerializer::DeserializeFromMultipleFiles(const TypeInfo& type,
                                                                            const std::string& filename,
                                                                            JsonContext* given) const {
    JsonContext fresh;
    JsonContext& context = given ? *given : fresh;
    const std::shared_ptr<Reflected> record = DeserializeFromFile(type, filename, context);
    ForEachSubFile(context, [&](const SubtreeFileReference& file, const TypeInfo& subType, void* field) {
        const ValueType& fieldType = *file.Field->Field->type;
        // A shared pointer gets a newly built record; other fields are filled in place.
        if (fieldType.setShared) {
            fieldType.setShared(field, DeserializeFromFile(subType, file.Filename, context));
            return;
        }
        // Shares ownership with the owning object, so whatever keeps this pointer also keeps the
        // memory around the field alive.
        const std::shared_ptr<void> object(file.Owner, fieldType.emplace ? fieldType.emplace(field) : field);
        JsonReflectionParser::ReflectionDeserializeOnto(subType, object, *ReadFile(file.Filename), context);
    });
    return record;
}

JsonDictPtr JsonFileSerializer::ReadFile(const std::string& filename) const {
    return JsonDict::Deserialize(_getFileText(filename).value_or(""));
}

}  // namespace Quarn::Corvane
