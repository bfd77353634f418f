#pragma once

#include <functional>
#include <optional>
#include <string>

#include "serialization/json/json_context.h"

namespace Quarn::Corvane {

/// Stores a record as a main file, plus one file for each field marked `SerializeFile`. It opens no batch.
class JsonFileSerializer {
public:
    /// Empty when there is no such file.
    using GetFileTextDelegate = std::function<std::optional<std::string>(const std::string& filename)>;
    using WriteFileTextDelegate = std::function<void(const std::string& filename, const std::string& text)>;

    JsonFileSerializer(GetFileTextDelegate getFileText, WriteFileTextDelegate writeFileText)
        : _getFileText(std::move(getFileText)), _writeFileText(std::move(writeFileText)) {}

    /// A null object is written as an empty one.
    void SerializeToFile(const TypeInfo& type, const void* object, const std::string& filename,
                         JsonContext& context) const;
    /// A missing file gives the record's defaults.
    std::shared_ptr<Reflected> DeserializeFromFile(const TypeInfo& type, const std::string& filename,
                                                   JsonContext& context) const;

    void SerializeToMultipleFiles(const Reflected& record, const std::string& filename,
                                  JsonContext* context = nullptr) const;
    std::shared_ptr<Reflected> DeserializeFromMultipleFiles(const TypeInfo& type, const std::string& filename,
                                                            JsonContext* context = nullptr) const;

private:
    JsonDictPtr ReadFile(const std::string& filename) const;

    GetFileTextDelegate _getFileText;
    WriteFileTextDelegate _writeFileText;
};

}  // namespace Quarn::Corvane
