#pragma once

#include "foundation/diagnostics/logging.h"
#include "profile/profile_provider.h"

namespace Quarn::Corvane {

class ProfileLocalProvider;

/// The save of an earlier game. `Migrate` also writes what it imported as the local profile.
class ProfileImportProvider : public ProfileProvider {
public:
    virtual bool HasData() const = 0;
    virtual void Delete() = 0;
};

/// Imports the one JSON file of this game's older version.
std::unique_ptr<ProfileImportProvider> CreateLegacyLocalProvider(ProfileLocalProvider& localProvider, Log logger);
/// Imports the older publisher's binary save.
std::unique_ptr<ProfileImportProvider> CreateBrantelLocalProvider(ProfileLocalProvider& localProvider, Log logger);

}  // namespace Quarn::Corvane
