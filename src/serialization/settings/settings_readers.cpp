/*
 * Turns a class's packaged JSON file into an instance plus the list of fields it gives. A missing
 * file, text that is not JSON, or a null document yields empty values, which the manager skips. A
 * document of another kind than an object throws, as does a value that does not fit its field.
 */
#include "serialization/settings/settings_readers.h"

#include "serialization/json/json_class_info.h"
#include "serialization/json/wire_json.h"
#include "serialization/storage/file_storage.h"

namespace Quarn::Corvane {
namespace {

constexpr WireJson::ReadOptions HandWritten{.handWritten = true};

/// Whether a file can leave the field unset. The others always get a value from it, if only zero.
bool CanBeUnset(const ValueType& type) {
    if (type.kind == ValueKind::Struct) return type.type().IsReflected();
    return type.clear || type.kind == ValueKind::String || type.kind == ValueKind::Opaque;
}

/// Returns whether the field was given a value.
bool ReadField(const JsonFieldInfo& field, void* object, const JsonDict& json) {
    const ValueType& type = *field.Field->type;
    const JsonValue* value = WireJson::FindMember(json, field.SerializedName, HandWritten);
    // The declared default stands in only when no member is found: with DefaultValue(0.8), a file
    // of {} gives 0.8.
    if (const auto* declared = field.Field->attributes.Find<DefaultValue>(); declared && !value)
        value = &declared->Value;
    // False keeps the field out of `given`, so the merge does not overwrite what a lower-priority
    // source set.
    if (CanBeUnset(type) && (!value || value->IsNull())) return false;
    try {
        void* const target = field.Field->Address(object);
        // A field that cannot be unset is reset when it has neither member nor default, and still
        // counts as given.
        value ? WireJson::Read(type, target, *value, HandWritten) : JsonValues::Reset(type, target);
    } catch (const JsonParsingException& error) {
        throw JsonParsingException(
            fmt::format("{}, \"{}\": {}", field.Owner->Name(), field.SerializedName, error.what()));
    }
    return true;
}

}  // namespace

SettingsValues SettingsSerializerGeneralJson::Deserialize(const ValueType& type, const StreamPtr& stream) const {
    JsonValue document;
    try {
        document = WireJson::Parse(Convert::ToString(stream), HandWritten);
    } catch (const JsonSyntaxException&) {
        return {};
    }
    if (document.IsNull()) return {};
    const JsonDictPtr json = document.AsDict();
    if (!json) throw JsonParsingException("The settings of " + type.Name() + " must be a JSON object.");

    SettingsValues values{JsonValues::Make(type)};
    for (const JsonFieldInfo& field : JsonClassInfo::GetJsonTypeReflection(type.type()).CachedSerializedFields()) {
        if (ReadField(field, values.instance.Address(), *json)) values.given.push_back(field.Field);
    }
    return values;
}

SettingsValues SettingsReaderStreamingAssets::Read(const ValueType& type) const {
    try {
        // Slashes in an id become underscores, so "a/b" is looked up as "a_b.json" and not in a
        // sub-folder.
        const std::string name = Paths::Filename(SettingsHelper::MakeID(type.type()) + ".json");
        return _serializer->Deserialize(type, _reader->ReadStream(name));
    } catch (const FileNotFoundException&) {
        return {};
    }
}

}  // namespace Quarn::Corvane
