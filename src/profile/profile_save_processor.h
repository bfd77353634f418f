#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "foundation/diagnostics/logging.h"
#include "profile/profile_provider.h"

namespace Quarn::Corvane {

class ProfileLocalProvider;

/// When the server gets the profile: with every local save, at remote save points, or never.
enum class RemoteWritePolicy { AfterLocal, BySavePoint, Disabled };

/// Saves in the background. All models that wait when a local save starts are written together; a remote save starts
/// only when no local one is left. A failed save is tried once more at once, and then again and again, less and less
/// often, until it is written. Main thread only.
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
    /// The whole profile for the server even when nothing changed here, as after a merge.
    void RequestRemoteSave(const ProfilePtr& profile);
    /// Outside a run a change reaches the server soon after it; in a run only at the save points.
    void SetRemoteSavesSoon(bool value) { _areRemoteSavesSoon = value; }

    void Update();
    /// Starts all that waits without regard to what is running, for when no more frames may come.
    void StartAll();
    /// Blocks until every local save has succeeded or failed twice.
    void FinishLocalSaves();
    /// False while what failed waits for its next try.
    bool IsSavingLocally() const { return _runningLocalSaves > 0 || !_localQueue.empty(); }
    /// Some change could not be written, and waits to be tried again.
    bool IsFailingLocally() const { return _isFailing; }

    /// Seconds from a failed try to the next: they double from the first to the last.
    static constexpr double FirstRetryDelay = 1.0;
    static constexpr double LastRetryDelay = 10.0;
    /// Seconds between two `OnLocalSavesFailing` while the saves go on failing.
    static constexpr double FailureReminderInterval = 60.0;
    /// Outside a run, the server gets the profile this many seconds after the last change, and no later than
    /// `RemoteSaveLongest` after the first; while it may not, it is asked again that often.
    static constexpr double RemoteSaveQuiet = 5.0;
    static constexpr double RemoteSaveLongest = 30.0;

    /// Called on the profile just before the server gets it.
    std::function<void(ProfileModel&)> BeforeRemoteWrite;
    /// Called on the profile once the server has answered that it took it.
    std::function<void(ProfileModel&)> AfterRemoteWrite;

    /// Both say whether the save succeeded.
    Event<ModelBase*, bool> OnModelSaved;
    Event<bool> OnRemoteSaved;
    /// Raised when local saves start to fail, and from time to time while they go on failing.
    Event<> OnLocalSavesFailing;
    /// Raised when everything that had failed is written.
    Event<> OnLocalSavesRecovered;

private:
    struct ModelSaveRequest {
        std::shared_ptr<ModelBase> model;
        bool isRetry = false;
    };

    void Queue(ModelBase& model, bool isRetry);
    /// Puts the models that failed back into the queue for one more try.
    void RetryUnsaved();
    void KeepForRetry(const std::shared_ptr<ModelBase>& model);
    void StartLocalSave();
    Task<> ExecuteLocalSave(std::vector<ModelSaveRequest> requests);
    void ReportLocalFailure(const ModelBase& model, const std::exception_ptr& error) const;
    /// Sets the next try of what failed, and says that saves fail when it is time to.
    void NoteLocalFailure();
    void ScheduleRemoteSave();
    void StartRemoteSave();
    Task<> ExecuteRemoteSave(ProfilePtr profile, bool isRetry);

    ProfileLocalProvider& _localProvider;
    ProfileProvider& _remoteProvider;
    std::function<bool()> _canSyncToCloud;
    Log _logger;

    ProfilePtr _profile;  ///< That the queued models belong to.
    std::vector<ModelSaveRequest> _localQueue;
    int _runningLocalSaves = 0;
    bool _isFailing = false;
    /// Failed twice, or changed while others had; tried again at `_retryAt`, in real seconds since start-up.
    std::vector<std::shared_ptr<ModelBase>> _unsaved;
    double _retryAt = 0.0;
    double _retryDelay = FirstRetryDelay;
    double _lastFailureNotice = 0.0;

    RemoteWritePolicy _remoteWritePolicy = DefaultPolicy;
    ProfilePtr _queuedRemoteSave;
    bool _isRemoteRetry = false;
    bool _isSavingRemotely = false;
    bool _isRemoteRequested = false;
    bool _areRemoteSavesSoon = true;
    /// In real seconds since start-up: when the changes since the last remote save go to the server, and the first.
    std::optional<double> _remoteSaveDue;
    double _firstUnsentChange = 0.0;
};

}  // namespace Quarn::Corvane
