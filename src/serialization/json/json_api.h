#pragma once

#include <span>
#include <string>
#include <string_view>

#include "serialization/json/json_context.h"
#include "serialization/json/json_parser.h"

namespace Quarn::Corvane {

/// The front door of the game's own, forgiving JSON library. Usable on any thread, each with its own context.
///
///     std::shared_ptr<WalletModel> wallet = JsonApi::Deserialize<WalletModel>(text);
///     std::string text = JsonApi::Serialize(wallet);
///
/// A missing or null member leaves its field as constructed. Where null and empty must differ, declare the field as
/// `std::optional` or `std::shared_ptr`. json_attributes.h tunes fields; for strict JSON see WireJson.
class JsonApi {
public:
    static constexpr std::string_view INDENT_STRING = "\t";

    /// Text that is not a JSON object maps as an empty one: test LastDecodeSuccessful to tell.
    template <class T>
    static JsonResult<T> Deserialize(std::string_view text, JsonContext* context = nullptr) {
        return ReflectionDeserializeDom<T>(JsonDict::Deserialize(text), context);
    }
    static std::shared_ptr<Reflected> Deserialize(std::string_view text, const TypeInfo& type,
                                                  JsonContext* context = nullptr) {
        return ReflectionDeserializeDom(type, JsonDict::Deserialize(text), context);
    }
    template <class T>
    static std::string Serialize(const T& value, JsonContext* context = nullptr) {
        return SerializeDom(ReflectionSerializeDom(value, context), context);
    }

    /// Failures are logged, and give null.
    static JsonValue DeserializeDom(std::string_view text) { return JsonParser::DeserializeDom(text); }
    static std::string SerializeDom(const JsonValue& json, const JsonContext* context = nullptr) {
        return JsonParser::SerializeDom(json, {.removeWhitespace = !context || context->RemoveWhitespace});
    }

    template <class T>
    static JsonResult<T> ReflectionDeserializeDom(const JsonValue& json, JsonContext* context = nullptr) {
        const Any result = JsonReflectionParser::Deserialize(ValueTypeOf<JsonResult<T>>(), json, context);
        return *result.Get<JsonResult<T>>();
    }
    static std::shared_ptr<Reflected> ReflectionDeserializeDom(const TypeInfo& type, const JsonValue& json,
                                                               JsonContext* context = nullptr) {
        return JsonReflectionParser::Deserialize(type, json, context);
    }
    template <class T>
    static JsonValue ReflectionSerializeDom(const T& value, JsonContext* context = nullptr) {
        return JsonReflectionParser::Serialize(ValueTypeOf<T>(), &value, context);
    }

    /// These map the fields of one record and open no batch, so references and callbacks stay pending.
    static std::shared_ptr<Reflected> ReflectionDeserializeDomAsType(const TypeInfo& type, const JsonDict& json,
                                                                     JsonContext& context) {
        return JsonReflectionParser::ReflectionDeserialize(type, json, context);
    }
    static JsonDictPtr ReflectionSerializeDomAsType(const TypeInfo& type, const Reflected& record,
                                                    JsonContext& context);
    /// Reads the members that are present onto a record that exists.
    static void DeserializeOnto(const std::shared_ptr<Reflected>& record, const JsonDict& json,
                                JsonContext* context = nullptr);

    /// About this thread's last parse.
    static bool LastDecodeSuccessful() { return JsonParser::LastDecodeSuccessful(); }
    static int GetLastErrorIndex() { return JsonParser::GetLastErrorIndex(); }
    static std::string GetLastErrorSnippet() { return JsonParser::GetLastErrorSnippet(); }

    static size_t BuilderCapacity() { return JsonParser::BuilderCapacity(); }
    static void SetBuilderCapacity(size_t capacity) { JsonParser::SetBuilderCapacity(capacity); }

    /// Builds the field tables of these classes, and of the classes in their fields, ahead of time.
    static void PrepareReflectionForSerialization(std::span<const TypeInfo* const> types);
    /// An indented copy of a JSON text.
    static std::string BeautifyJson(std::string_view text);
};

}  // namespace Quarn::Corvane
