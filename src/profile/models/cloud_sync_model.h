#pragma once

#include <string>

#include "profile/model_base.h"

namespace Quarn::Corvane {

/// The stamp of the last exchange with the server. Equal stamps on both sides mean that there is nothing to merge.
class CloudSyncModel : public ModelBase {
    QUARN_RECORD(CloudSyncModel, ModelBase)

    static constexpr std::string_view FilePath = "cloud_sync.json";
    static constexpr std::string_view DefaultValue = "default_cloud_sync_value";

    std::string_view Identifier() const override { return "cloudSync"; }
    std::string_view FileName() const override { return FilePath; }

    void SetLastSync(std::string hash);

    std::string LastSync{DefaultValue};
};

namespace ProfileHash {

/// The stamp of a text: its SHA-1 in lower-case hexadecimal.
std::string CalculateHash(std::string_view data);

}  // namespace ProfileHash
}  // namespace Quarn::Corvane
