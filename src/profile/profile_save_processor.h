#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "foundation/diagnostics/logging.h"
#include "profile/profile_provider.h"

namespace Quarn::Corvane {

class ProfileLocalProvider;

/// When the server gets the profile: with every local save, at remote save points, or never.
enum class RemoteWritePolicy { AfterLocal, BySavePoint, Disabled };

/// Saves in the background. All models that wait when a local save starts are written together; a remote save starts
/// only when no local one is left. A failed save is tried once more. Main thread only.
class ProfileSaveProcessor : public Tracked {
public:
    static constexpr RemoteWritePolicy DefaultPolicy = RemoteWritePolicy::BySavePoint;

    /// `canSyncToCloud` says whether the player is online and signed in.
    ProfileSaveProcessor(ProfileLocalProvider& localProvider, ProfileProvider& remoteProvider,
                         std::function<bool()> canSyncToCloud, Log logger);

    /// Switches remote saves on or off, but only when the first argument is `DefaultPolicy`.
    void EnableIf(RemoteWritePolicy defaultPolicyIs, bool value);

    void EnqueueLocalSave(const ProfilePtr& profile, ModelBase& model);
    /// Does nothing unless something was saved locally since the last remote save.
    void EnqueueRemoteSave(const ProfilePtr& profile);
    /// Queues every dirty model.
    void ExecuteLocalSavePoint(const ProfilePtr& profile);
    void ExecuteRemoteSavePoint(const ProfilePtr& profile);

    void Update();
    /// Starts all that waits without regard to what is running, for when no more frames may come.
    void StartAll();
    /// Blocks until every local save has succeeded or failed twice.
    void FinishLocalSaves();
    bool IsSavingLocally() const { return _runningLocalSaves > 0 || !_localQueue.empty(); }

    /// Both say whether the save succeeded.
    Event<ModelBase*, bool> OnModelSaved;
    Event<bool> OnRemoteSaved;

private:
    struct ModelSaveRequest {
        std::shared_ptr<ModelBase> model;
        bool isRetry = false;
    };

    void Queue(ModelBase& model, bool isRetry);
    void StartLocalSave();
    Task<> ExecuteLocalSave(std::vector<ModelSaveRequest> requests);
    void ReportLocalFailure(const ModelBase& model, const std::exception_ptr& error) const;
    void StartRemoteSave();
    Task<> ExecuteRemoteSave(ProfilePtr profile, bool isRetry);

    ProfileLocalProvider& _localProvider;
    ProfileProvider& _remoteProvider;
    std::function<bool()> _canSyncToCloud;
    Log _logger;

    ProfilePtr _profile;  ///< That the queued models belong to.
    std::vector<ModelSaveRequest> _localQueue;
    int _runningLocalSaves = 0;

    RemoteWritePolicy _remoteWritePolicy = DefaultPolicy;
    ProfilePtr _queuedRemoteSave;
    bool _isRemoteRetry = false;
    bool _isSavingRemotely = false;
    bool _isRemoteRequested = false;
};

}  // namespace Quarn::Corvane
