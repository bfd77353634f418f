#pragma once

#include <string>

#include "profile/model_base.h"

namespace Quarn::Corvane {

/// Who the profile is.
class IdentityModel : public ModelBase {
    QUARN_RECORD(IdentityModel, ModelBase)

    std::string_view Identifier() const override { return "identity"; }
    std::string_view FileName() const override { return "identity.json"; }

    /// These two are never stored: they hold only in the session that made the profile, until a merge.
    bool IsNewAccount = false;
    bool HasBeenMigratedFromBrantel = false;

    std::string ProfileID;
    DateTime CreationDate = DateTime::UtcNow();
    std::string Device;               ///< Of the last start.
    std::string GameVersion;          ///< Of the last start.
    std::string PreviousGameVersion;  ///< Before the last update.
};

}  // namespace Quarn::Corvane
