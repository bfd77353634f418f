#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    /// The accounts that a device played this profile under before it linked one that was already the player's, as
    /// the player's second phone does on its first link. Their entries in a tournament or challenge are the player's
    /// own. Sorted, and at most `MostFormerUserIds`.
    std::vector<std::string> FormerUserIds;
    static constexpr size_t MostFormerUserIds = 32;

    /// Keeps `id` among the former accounts; says whether it was new. An id that no server gives is left out.
    bool AddFormerUserId(std::string_view id);
    bool IsFormerUserId(std::string_view id) const;
};

}  // namespace Quarn::Corvane
