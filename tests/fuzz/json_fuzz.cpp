// No input may crash or hang the JSON readers and mappers, and what was read must survive being written.

#include <cstdlib>

#include "../serialization/sample_records.h"
#include "serialization/json/wire_json.h"

namespace Quarn::Corvane::Samples {
namespace {

/// Stations that name each other would keep each other alive.
void Unlink(JsonContext& context, const JsonValue& json) {
    const JsonDictPtr dict = json.AsDict();
    if (!dict) return;
    Unlink(context, (*dict)["inner"]);
    const JsonListPtr stations = dict->GetList("stations");
    for (size_t index = 0; index < stations->size(); ++index) {
        const std::string id = (*stations->GetDict(index))["id"].ToString();
        if (!context.ObjectStore.HasObject(Station::StaticType(), id)) continue;
        context.ObjectStore.Get<Station>(id)->next.reset();
        context.ObjectStore.Get<Station>(id)->branches.reset();
    }
}

void Map(const JsonValue& json) {
    JsonContext context;
    try {
        JsonApi::Serialize(context.Deserialize<Chest>(json));
    } catch (const JsonFormatException&) {
    } catch (const JsonReferenceException&) {
    } catch (const JsonSerializationException&) {
    }
    Unlink(context, json);
}

void MapStrictly(std::string_view text) {
    try {
        WireJson::Serialize(WireJson::Deserialize<Chest>(text));
    } catch (const JsonParsingException&) {
    } catch (const JsonSerializationException&) {
    } catch (const std::logic_error&) {
    }
}

void Check(std::string_view text) {
    const JsonValue json = JsonApi::DeserializeDom(text);
    JsonApi::DeserializeDom(JsonApi::SerializeDom(json));
    if (!JsonApi::LastDecodeSuccessful()) std::abort();
    Map(json);
    // The fuzzer takes long to guess a key, so the input also serves as the value of a field, picked by its length.
    const auto& fields = JsonClassInfo::GetJsonTypeReflection(Chest::StaticType()).CachedSerializedFields();
    const std::string& key = fields[text.size() % fields.size()].SerializedName;
    Map(JsonDict{{key, json}});
    MapStrictly(fmt::format("{{\"{}\":{}}}", key, text));
}

}  // namespace
}  // namespace Quarn::Corvane::Samples

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Quarn::Corvane::Samples::Check({reinterpret_cast<const char*>(data), size});
    return 0;
}
