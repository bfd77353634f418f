#pragma once

#include <filesystem>
#include <functional>

#include "foundation/diagnostics/logging.h"
#include "profile/profile_provider.h"

namespace Quarn::Corvane {

class ProfileLocalProvider;

/// The save file of an earlier game, which stays where it is. One that is damaged is reported, and counts as absent.
class ProfileImportProvider : public ProfileProvider {
public:
    Task<bool> Load(CancellationToken token) override;
    /// Needs the game data. It also writes what it imported as the local profile.
    Task<ProfilePtr> Migrate(CancellationToken token) override;

    bool HasData() const;
    void Delete();

protected:
    using Migration = std::function<ProfilePtr()>;

    struct Source {
        std::filesystem::path file;
        ProfileOrigin origin;
        const char* errorContext;
        Migration (*parse)(std::string_view bytes);  ///< Runs on a worker; what it returns runs on the main thread.
    };

    ProfileImportProvider(Source source, ProfileLocalProvider& localProvider, Log logger)
        : _source(std::move(source)), _localProvider(localProvider), _logger(std::move(logger)) {}

private:
    Source _source;
    ProfileLocalProvider& _localProvider;
    Log _logger;
    Migration _prepared;
};

/// Imports the one JSON file of this game's older version.
class ProfileLegacyLocalProvider : public ProfileImportProvider {
public:
    static constexpr const char* LegacyFileName = "local_storage.json";

    ProfileLegacyLocalProvider(ProfileLocalProvider& localProvider, Log logger);

private:
    static Migration Parse(std::string_view bytes);
};

/// Imports the older publisher's binary save.
class ProfileBrantelLocalProvider : public ProfileImportProvider {
public:
    ProfileBrantelLocalProvider(ProfileLocalProvider& localProvider, Log logger);

private:
    static Migration Parse(std::string_view bytes);
};

}  // namespace Quarn::Corvane
