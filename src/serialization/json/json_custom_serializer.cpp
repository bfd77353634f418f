#include "serialization/json/json_custom_serializer.h"

#include <stdexcept>

#include "foundation/time/date_time_utils.h"

namespace Quarn::Corvane {
namespace {

constexpr const char* Rfc3339Key = "rfc3339";

[[noreturn]] void ThrowNotImplemented(const std::string& operation) {
    throw std::logic_error("This custom serializer does not implement " + operation + ".");
}

}  // namespace

Any JsonCustomSerializer::Deserialize(const JsonDictPtr&, JsonContext&) { ThrowNotImplemented("Deserialize"); }
JsonDictPtr JsonCustomSerializer::Serialize(JsonSubject, JsonContext&) { ThrowNotImplemented("Serialize"); }
Any JsonCustomSerializer::DeserializeList(const JsonListPtr&, JsonContext&) { ThrowNotImplemented("DeserializeList"); }
JsonListPtr JsonCustomSerializer::SerializeList(JsonSubject, JsonContext&) { ThrowNotImplemented("SerializeList"); }

void JsonCustomSerializerCollection::AddSerializer(const std::type_info& type,
                                                   std::shared_ptr<JsonCustomSerializer> serializer) {
    _customSerializers[type] = std::move(serializer);
}

JsonCustomSerializer* JsonCustomSerializerCollection::Find(const std::type_info& type) const {
    if (_customSerializers.empty()) return nullptr;
    const auto found = _customSerializers.find(type);
    return found == _customSerializers.end() ? nullptr : found->second.get();
}

Any DateTimeRfc3339Serializer::Deserialize(const JsonDictPtr& json, JsonContext&) {
    return Any::Of(DateTimeUtils::TryParseRFC3339(json ? json->GetString(Rfc3339Key) : ""));
}

JsonDictPtr DateTimeRfc3339Serializer::Serialize(JsonSubject value, JsonContext&) {
    return std::make_shared<JsonDict>(JsonDict{{Rfc3339Key, DateTimeUtils::ToStringRFC3339(value.As<DateTime>())}});
}

}  // namespace Quarn::Corvane
