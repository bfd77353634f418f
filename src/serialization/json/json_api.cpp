/*
 * Holds the parts of the JSON front door that are more than a forwarded call: checked mapping of a
 * record as a given class, reading onto an existing record, building field tables early and
 * indenting text. The mapping itself is done by JsonReflectionParser.
 */
#include "serialization/json/json_api.h"

#include <set>

namespace Quarn::Corvane {
namespace {

void Prepare(const TypeInfo* type, std::set<const TypeInfo*>& visited) {
    // Marking a class before walking its fields ends the recursion for classes that refer to
    // themselves or each other.
    if (!type || !visited.insert(type).second) return;
    for (const JsonFieldInfo& field : JsonClassInfo::GetJsonTypeReflection(*type).CachedSerializedFields()) {
        Prepare(JsonValues::ClassOf(*field.ValueType), visited);
    }
}

}  // namespace

JsonDictPtr JsonApi::ReflectionSerializeDomAsType(const TypeInfo& type, const Reflected& record, JsonContext& context) {
    // The type may be a base of the record's class, but not an unrelated one.
    if (!record.GetType().IsA(type)) {
        throw JsonReflectionException(
            fmt::format("Object must be descendant of the type associated with the JsonClassInfo instance. ({0})",
                        type.FullName()));
    }
    return JsonReflectionParser::ReflectionSerialize(type, &record, context);
}

void JsonApi::DeserializeOnto(const std::shared_ptr<Reflected>& record, const JsonDict& json, JsonContext* context) {
    // Stands in when the caller gives no context, and lasts for this call only.
    JsonContext fresh;
    JsonReflectionParser::ReflectionDeserializeOnto(record->GetType(), record, json, context ? *context : fresh);
}

void JsonApi::PrepareReflectionForSerialization(std::span<const TypeInfo* const> types) {
    std::set<const TypeInfo*> visited;
    for (const TypeInfo* type : types) Prepare(type, visited);
}

std::string JsonApi::BeautifyJson(std::string_view text) {
    std::string result;
    int depth = 0;
    bool insideString = false;
    bool escaped = false;
    const auto newLine = [&] {
        result += '\n';
        for (int level = 0; level < depth; ++level) result += INDENT_STRING;
    };
    for (const char character : text) {
        if (character == '"' && !escaped) insideString = !insideString;
        // A backslash that is itself escaped does not escape what follows. In "a\\" the first
        // backslash sets the flag and the second clears it, so the last quote closes the string.
        escaped = character == '\\' && !escaped;
        if (!insideString && (character == '}' || character == ']')) {
            // The depth drops before the line break, so a closing bracket lines up with the line
            // that opened it.
            --depth;
            newLine();
        }
        result += character;
        if (insideString) continue;
        if (character == '{' || character == '[') {
            ++depth;
            newLine();
        } else if (character == ',') {
            newLine();
        } else if (character == ':') {
            result += ' ';
        }
    }
    return result;
}

}  // namespace Quarn::Corvane
