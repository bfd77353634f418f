#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "foundation/diagnostics/logging.h"
#include "profile/profile_model.h"

namespace Quarn::Corvane {

class ModelMigrators;

class JsonDict;

/// Throws unless the whole text is one JSON object: the parser forgives much, and half a save must not pass for one.
std::shared_ptr<JsonDict> ParseJsonObject(std::string_view text);
/// To the log and to the crash reporter.
void ReportProfileFailure(const Log& logger, const std::string& context, std::exception_ptr cause);

/// How one model is stored, in its file and on the server.
struct ModelStoredData {
    QUARN_VALUE(ModelStoredData)

    int Version = 0;
    std::string Data;  ///< The model's own JSON text.
};

/// Turns one class of model into its stored form and back.
class ModelLocalStreamer {
public:
    ModelLocalStreamer(const ModelFormat& format, std::shared_ptr<const ModelMigrators> migrators, Log logger);

    const std::string& FileName() const { return _fileName; }

    ModelStoredData GetStoredModel(const ModelBase& model) const;
    /// The model in the current class, dirty when it was migrated. An unknown version is logged and gives null;
    /// data that cannot be parsed, mapped or migrated throws. Usable on any thread.
    std::shared_ptr<ModelBase> FromStoredData(const ModelStoredData& stored) const;

    /// The same two with the text of a file.
    std::string ToFileText(const ModelBase& model) const;
    std::shared_ptr<ModelBase> FromFileText(std::string_view text) const;

private:
    int _currentVersion;
    std::map<int, const TypeInfo*> _entries;  ///< The class that reads each version.
    std::string _fileName;
    std::shared_ptr<const ModelMigrators> _migrators;
    Log _logger;
};

/// By model class, in the order of `ProfileModel::Models`.
using ModelStreamers = OrderedMap<const TypeInfo*, ModelLocalStreamer>;

/// One for each model of the profile.
std::shared_ptr<const ModelStreamers> CreateModelStreamers(const Log& logger);

}  // namespace Quarn::Corvane
