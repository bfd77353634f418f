#pragma once

#include <memory>
#include <vector>

#include "engine/core/task.h"
#include "engine/reflection/enum.h"
#include "foundation/diagnostics/errors.h"

namespace Quarn::Corvane {

class ModelBase;
class ProfileModel;
using ProfilePtr = std::shared_ptr<ProfileModel>;

/// Where the profile on this device first came from.
QUARN_ENUM(ProfileOrigin, FromBrantl = 0, FromLegacy = 1, FromDefault = 2);

/// Thrown by a write that has to wait, such as one to the server before the account's copy there has been read.
class ProfileWriteNotYetAllowed : public CorvaneException {
public:
    using CorvaneException::CorvaneException;
};

/// A place where a profile may be found: the local files, an older game's save, or the server.
class ProfileProvider : public Tracked {
public:
    virtual ~ProfileProvider() = default;

    /// `Load`, then `Migrate` when there was something; else null.
    virtual Task<ProfilePtr> LoadAndMigrate(CancellationToken token);
    /// Reads the source, and says whether it holds a profile.
    virtual Task<bool> Load(CancellationToken token) = 0;
    /// What `Load` read, in the current model classes.
    virtual Task<ProfilePtr> Migrate(CancellationToken token) = 0;
    /// A source that cannot be written ignores these.
    virtual Task<> Write(std::shared_ptr<ModelBase>, CancellationToken) { return {}; }
    virtual Task<> Write(ProfilePtr, CancellationToken, ProfileOrigin) { return {}; }
};

/// Asks several providers in turn, and stops at the first that holds a profile.
class ProfilePrioritizedProvider {
public:
    explicit ProfilePrioritizedProvider(std::vector<ProfileProvider*> loaders) : _loaders(std::move(loaders)) {}

    /// Both give null when none does.
    Task<ProfileProvider*> Load(CancellationToken token) const;
    Task<ProfilePtr> LoadAndMigrate(CancellationToken token) const;

private:
    std::vector<ProfileProvider*> _loaders;
};

}  // namespace Quarn::Corvane
