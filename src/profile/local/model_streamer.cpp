/*
 * Converts each profile model to versioned text and back. The model's JSON is embedded as a string
 * beside its version number, so the version can be read before a class is chosen for the data.
 * Reading picks the class of that version, fills it and has the shared migrators bring it up to
 * the current class. CreateModelStreamers sets up one streamer per model format.
 */
#include "profile/local/model_streamer.h"

#include <algorithm>

#include "foundation/diagnostics/non_fatal_errors.h"
#include "profile/migration/model_migration.h"
#include "serialization/json/json_api.h"
#include "serialization/json/json_attributes.h"

namespace Quarn::Corvane {
namespace {

/// No model writes one, and the game takes the entries of a model's lists for granted.
bool HasNullInAList(const JsonValue& value) {
    // Searches at any depth, through lists and objects alike. Only list entries count: {"a": null}
    // passes, while {"a": [null]} does not.
    if (const JsonListPtr list = value.AsList()) {
        return std::ranges::any_of(*list,
                                   [](const JsonValue& entry) { return entry.IsNull() || HasNullInAList(entry); });
    }
    const JsonDictPtr dict = value.AsDict();
    return dict && std::ranges::any_of(*dict, [](const auto& member) { return HasNullInAList(member.second); });
}

}  // namespace

JsonDictPtr ParseJsonObject(std::string_view text) {
    const JsonDictPtr json = JsonApi::DeserializeDom(text).AsDict();
    // LastDecodeSuccessful speaks of the latest decode, so it has to be asked before any other
    // text is parsed.
    if (!json || !JsonApi::LastDecodeSuccessful()) throw CorvaneException("The text is no JSON object.");
    return json;
}

void ReportProfileFailure(const Log& logger, const std::string& context, std::exception_ptr cause) {
    const CorvaneException error(context, std::move(cause));
    logger.Exception(error);
    NonFatalErrors::Report(error);
}

// These names are in saved files and on the server; renaming one would make existing data
// unreadable.
QUARN_DESCRIBE_VALUE(ModelStoredData) {
    QUARN_FIELD(Version, SerializedAs("version"));
    QUARN_FIELD(Data, SerializedAs("data"));
}

ModelLocalStreamer::ModelLocalStreamer(const ModelFormat& format, std::shared_ptr<const ModelMigrators> migrators,
                                       Log logger)
    : _currentVersion(format.version),
      _entries{{format.version, format.type}},
      _fileName(format.type->CreateShared<ModelBase>()->FileName()),
      _migrators(std::move(migrators)),
      _logger(std::move(logger)) {
    // Finds older classes by name: for a type WalletModel at version 3 it looks for WalletModelV1
    // and WalletModelV2. One that does not exist is simply left out, and FromStoredData reports
    // its version as unknown.
    for (int version = 1; version < _currentVersion; ++version) {
        const std::string name = fmt::format("{}V{}", format.type->Name(), version);
        if (const TypeInfo* older = TypeInfo::Find(name, &ModelBase::StaticType())) _entries[version] = older;
    }
}

ModelStoredData ModelLocalStreamer::GetStoredModel(const ModelBase& model) const {
    return {_currentVersion, JsonApi::Serialize(Shared(const_cast<ModelBase*>(&model)))};
}

std::shared_ptr<ModelBase> ModelLocalStreamer::FromStoredData(const ModelStoredData& stored) const {
    const auto entry = _entries.find(stored.Version);
    if (entry == _entries.end()) {
        const std::string message =
            fmt::format("ProfileManager::Failed to read version - {} - {}", stored.Version, stored.Data);
        _logger.Error(message);
        NonFatalErrors::Report(CorvaneException(message));
        return nullptr;
    }
    const JsonDictPtr json = ParseJsonObject(stored.Data);
    // Checked on the raw JSON, before anything is built from it.
    if (HasNullInAList(json)) throw CorvaneException("An entry of a list is null.");
    // Fills the class of the stored version, not the current one; Migrate does the rest.
    const auto model = JsonApi::ReflectionDeserializeDom(*entry->second, json);
    return _migrators->Migrate(std::dynamic_pointer_cast<ModelBase>(model));
}

std::string ModelLocalStreamer::ToFileText(const ModelBase& model) const {
    return JsonApi::Serialize(GetStoredModel(model));
}

std::shared_ptr<ModelBase> ModelLocalStreamer::FromFileText(std::string_view text) const {
    return FromStoredData(JsonApi::ReflectionDeserializeDom<ModelStoredData>(ParseJsonObject(text)));
}

std::shared_ptr<const ModelStreamers> CreateModelStreamers(const Log& logger) {
    const auto migrators = std::make_shared<const ModelMigrators>();
    auto streamers = std::make_shared<ModelStreamers>();
    for (const ModelFormat& format : ProfileModel::Formats()) {
        // All streamers share one set of migrators, and the order of the formats becomes the order
        // of the map.
        streamers->try_emplace(format.type, format, migrators, logger);
    }
    return streamers;
}

}  // namespace Quarn::Corvane
