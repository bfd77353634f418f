#pragma once

#include <memory>

#include "serialization/settings/settings.h"
#include "serialization/storage/asset_reader.h"

namespace Quarn::Corvane {

class ISettingsSerializer {
public:
    virtual ~ISettingsSerializer() = default;

    virtual SettingsValues Deserialize(const ValueType& type, const StreamPtr& stream) const = 0;
};

/// Gives nothing for text that is not JSON, and throws for a value that does not fit its field.
class SettingsSerializerGeneralJson : public ISettingsSerializer {
public:
    SettingsValues Deserialize(const ValueType& type, const StreamPtr& stream) const override;
};

/// Reads a class from the packaged file named after its id, if there is one.
class SettingsReaderStreamingAssets : public ISettingsReader {
public:
    SettingsReaderStreamingAssets(std::shared_ptr<ISettingsSerializer> serializer, std::shared_ptr<IAssetReader> reader)
        : _serializer(std::move(serializer)), _reader(std::move(reader)) {}

    SettingsValues Read(const ValueType& type) const override;

private:
    std::shared_ptr<ISettingsSerializer> _serializer;
    std::shared_ptr<IAssetReader> _reader;
};

}  // namespace Quarn::Corvane
