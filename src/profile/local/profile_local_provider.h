#pragma once

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "profile/local/model_streamer.h"
#include "profile/profile_provider.h"

namespace Quarn::Corvane {

class ProfileFolder;

/// The profile in this device's files. Texts are taken on the main thread when a write is called, and only the disk
/// work runs on a worker. Writes cannot be cancelled.
class ProfileLocalProvider : public ProfileProvider {
public:
    using Failures = std::map<const ModelBase*, std::exception_ptr>;

    ProfileLocalProvider(std::filesystem::path folder, std::shared_ptr<const ModelStreamers> streamers, Log logger);

    /// Null without the marker file. A model whose file is missing or unreadable keeps its default state.
    Task<ProfilePtr> LoadAndMigrate(CancellationToken token) override;
    Task<bool> Load(CancellationToken token) override;
    /// Never null: without a stored profile this makes a new account.
    Task<ProfilePtr> Migrate(CancellationToken token) override;

    /// Throws when the write fails.
    Task<> Write(std::shared_ptr<ModelBase> model, CancellationToken token) override;
    /// A failure is logged and reported, not thrown.
    Task<> Write(ProfilePtr profile, CancellationToken token, ProfileOrigin origin) override;
    /// After a kill, either all of these are stored or none. Every write leaves dirty just the models that failed or
    /// that changed meanwhile.
    Task<Failures> WriteTogether(std::vector<std::shared_ptr<ModelBase>> models,
                                 ProfileOrigin origin = ProfileOrigin::FromDefault);

    bool HasData() const;
    void Delete();

private:
    std::shared_ptr<ProfileFolder> _folder;
    std::shared_ptr<const ModelStreamers> _streamers;
    Log _logger;
    ProfilePtr _preparedProfile;
};

}  // namespace Quarn::Corvane
