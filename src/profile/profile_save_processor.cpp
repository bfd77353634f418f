/*
 * Queues changed models for the local files and whole profiles for the server, and starts both
 * kinds of write from `Update`. A local write that fails gets one quiet second try; after that the
 * model waits in `_unsaved` for retries at growing intervals. Remote saves are requested by local
 * changes, and go out by policy, by save point or after a delay. At most one remote save runs at a
 * time, and `Update` starts one only while no local write is running.
 */
#include "profile/profile_save_processor.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/reflection/type_info.h"
#include "foundation/diagnostics/non_fatal_errors.h"
#include "profile/local/profile_local_provider.h"
#include "profile/models/cloud_sync_model.h"

namespace Quarn::Corvane {

ProfileSaveProcessor::ProfileSaveProcessor(ProfileLocalProvider& localProvider, ProfileProvider& remoteProvider,
                                           std::function<bool()> canSyncToCloud, Log logger)
    : _localProvider(localProvider),
      _remoteProvider(remoteProvider),
      _canSyncToCloud(std::move(canSyncToCloud)),
      _logger(std::move(logger)) {}

// Has an effect only where the given policy is the default one; otherwise the call changes
// nothing. False stops new remote saves from being queued, but leaves the request standing, so the
// changes can still go after the policy is restored.
void ProfileSaveProcessor::EnableIf(RemoteWritePolicy defaultPolicyIs, bool value) {
    if (defaultPolicyIs == DefaultPolicy) _remoteWritePolicy = value ? DefaultPolicy : RemoteWritePolicy::Disabled;
}

void ProfileSaveProcessor::EnqueueLocalSave(const ProfilePtr& profile, ModelBase& model) {
    _profile = profile;
    // While saves fail, a change waits for the next try rather than meet the full disk once more at once.
    if (_isFailing) {
        KeepForRetry(Shared(&model));
    } else {
        Queue(model, false);
    }
    // The stamp changes because of a remote save, and must not call for the next one.
    if (&model == &profile->CloudSync()) return;
    // Recorded even while the policy is disabled or the cloud is out of reach, so that a later
    // attempt knows there is something to send.
    _isRemoteRequested = true;
    if (_remoteWritePolicy == RemoteWritePolicy::AfterLocal) EnqueueRemoteSave(profile);
    if (_areRemoteSavesSoon) ScheduleRemoteSave();
}

void ProfileSaveProcessor::ScheduleRemoteSave() {
    const double now = Time::RealtimeSinceStartup();
    if (!_remoteSaveDue) _firstUnsentChange = now;
    // Each change pushes the save back, but never beyond a fixed wait from the first one. A change
    // at second 100 makes it due at 100 + `RemoteSaveQuiet`; another at 103, with the first still
    // pending, moves it to 103 + `RemoteSaveQuiet`, or to 100 + `RemoteSaveLongest` if that comes
    // sooner.
    _remoteSaveDue = std::min(now + RemoteSaveQuiet, _firstUnsentChange + RemoteSaveLongest);
}

void ProfileSaveProcessor::Queue(ModelBase& model, bool isRetry) {
    const auto isForModel = [&](const ModelSaveRequest& request) { return request.model.get() == &model; };
    // A model already in the queue keeps its first request, and with it that request's `isRetry`.
    if (std::ranges::none_of(_localQueue, isForModel)) _localQueue.push_back({Shared(&model), isRetry});
}

void ProfileSaveProcessor::KeepForRetry(const std::shared_ptr<ModelBase>& model) {
    if (std::ranges::find(_unsaved, model) == _unsaved.end()) _unsaved.push_back(model);
}

void ProfileSaveProcessor::RetryUnsaved() {
    // The list is emptied first, and a model that fails again is put back by `ExecuteLocalSave`.
    // Marked as retries, these get no second quiet try.
    for (const auto& model : std::exchange(_unsaved, {})) Queue(*model, true);
}

void ProfileSaveProcessor::EnqueueRemoteSave(const ProfilePtr& profile) {
    // Returns without a word when nothing may or need be sent, so callers look at
    // `_queuedRemoteSave` to learn whether the save was taken.
    if (_remoteWritePolicy == RemoteWritePolicy::Disabled || !_isRemoteRequested || !_canSyncToCloud()) return;
    _queuedRemoteSave = profile;
}

void ProfileSaveProcessor::ExecuteLocalSavePoint(const ProfilePtr& profile) {
    for (const auto& model : profile->Models()) {
        if (model->Dirty) EnqueueLocalSave(profile, *model);
    }
}

void ProfileSaveProcessor::ExecuteRemoteSavePoint(const ProfilePtr& profile) {
    // Goes first, as it is what marks changes as wanting a remote save; without that mark
    // `EnqueueRemoteSave` would turn the profile away.
    ExecuteLocalSavePoint(profile);
    if (_remoteWritePolicy == RemoteWritePolicy::BySavePoint) EnqueueRemoteSave(profile);
}

void ProfileSaveProcessor::RequestRemoteSave(const ProfilePtr& profile) {
    _profile = profile;
    // Set by hand because no model need have changed for this request.
    _isRemoteRequested = true;
    EnqueueRemoteSave(profile);
    // Where it may not go yet, such as offline, it is asked for again.
    if (!_queuedRemoteSave) ScheduleRemoteSave();
}

void ProfileSaveProcessor::Update() {
    if (_remoteSaveDue && Time::RealtimeSinceStartup() >= *_remoteSaveDue) {
        _remoteSaveDue.reset();
        if (_isRemoteRequested && _areRemoteSavesSoon) {
            EnqueueRemoteSave(_profile);
            // Offline, or not yet allowed: the changes go once they may.
            if (!_queuedRemoteSave && !_isSavingRemotely && _remoteWritePolicy != RemoteWritePolicy::Disabled) {
                _firstUnsentChange = Time::RealtimeSinceStartup();
                _remoteSaveDue = _firstUnsentChange + RemoteSaveLongest;
            }
        }
    }
    // Retries wait for running writes too, so that a model is not judged while its earlier write
    // is still open.
    if (_runningLocalSaves == 0 && !_unsaved.empty() && Time::RealtimeSinceStartup() >= _retryAt) RetryUnsaved();
    if (_runningLocalSaves == 0) StartLocalSave();
    // Asked again, as the line above may just have started a write; the remote save then waits for
    // a later update.
    if (_runningLocalSaves == 0 && _remoteWritePolicy != RemoteWritePolicy::Disabled) StartRemoteSave();
}

void ProfileSaveProcessor::StartAll() {
    // Unlike `Update`, this waits neither for the retry time nor for local writes to end before
    // the remote save starts.
    RetryUnsaved();
    StartLocalSave();
    StartRemoteSave();
}

void ProfileSaveProcessor::FinishLocalSaves() {
    RetryUnsaved();
    // The body runs at least once, so that writes already under way are finished even when the
    // queue is empty. A first failure refills the queue and gets another round; a second one moves
    // the model to `_unsaved`, so a full disk does not keep the loop going.
    do {
        StartLocalSave();
        FinishWorkerJobs();
    } while (!_localQueue.empty());
}

void ProfileSaveProcessor::StartLocalSave() {
    if (_localQueue.empty()) return;
    // The first save brings the marker file, which must never stand beside half a profile.
    if (!_localProvider.HasData()) {
        for (const auto& model : _profile->Models()) Queue(*model, _localQueue.front().isRetry);
    }
    // Empties the queue before writing, so that changes made during the write form a batch of
    // their own.
    ExecuteLocalSave(std::exchange(_localQueue, {}));
}

Task<> ProfileSaveProcessor::ExecuteLocalSave(std::vector<ModelSaveRequest> requests) {
    std::vector<std::shared_ptr<ModelBase>> models;
    for (const ModelSaveRequest& request : requests) models.push_back(request.model);

    ++_runningLocalSaves;
    const ProfileLocalProvider::Failures failures = co_await _localProvider.WriteTogether(std::move(models));
    --_runningLocalSaves;

    bool hasFailed = false;
    for (const auto& [model, isRetry] : requests) {
        const auto failure = failures.find(model.get());
        const bool isSaved = failure == failures.end();
        // A first failure is neither reported nor announced. If the model was changed and queued
        // again during the write, `Queue` keeps that fresh request, which has its own second try.
        if (!isSaved && !isRetry) {
            Queue(*model, true);
            continue;
        }
        if (!isSaved) {
            // Once for each time saves start to fail; the tries that follow would only repeat it.
            if (!_isFailing) ReportLocalFailure(*model, failure->second);
            KeepForRetry(model);
            hasFailed = true;
        }
        OnModelSaved.RaiseGuarded(model.get(), isSaved);
    }
    if (hasFailed) {
        // `_isFailing` turns true only here, after the loop, so in the batch where the trouble
        // starts each model that failed its retry is reported.
        NoteLocalFailure();
    } else if (_isFailing && failures.empty() && _unsaved.empty()) {
        _isFailing = false;
        OnLocalSavesRecovered.RaiseGuarded();
    }
}

void ProfileSaveProcessor::NoteLocalFailure() {
    const double now = Time::RealtimeSinceStartup();
    const bool hasJustStarted = !std::exchange(_isFailing, true);
    // The wait doubles with each failed round: `FirstRetryDelay`, then twice and four times that,
    // up to `LastRetryDelay`. After a recovery it starts from the first delay again.
    _retryDelay = hasJustStarted ? FirstRetryDelay : std::min(2 * _retryDelay, LastRetryDelay);
    _retryAt = now + _retryDelay;
    // The first failure is announced at once, and later ones only when `FailureReminderInterval`
    // has passed since the last notice.
    if (hasJustStarted || now - _lastFailureNotice >= FailureReminderInterval) {
        _lastFailureNotice = now;
        OnLocalSavesFailing.RaiseGuarded();
    }
}

void ProfileSaveProcessor::ReportLocalFailure(const ModelBase& model, const std::exception_ptr& error) const {
    const std::string context = "[ProfileSaveProcessor]::Write Locally Failed::" + model.GetType().FullName();
    _logger.ErrorFormat("{} - {}", context, MessageOf(error));
    NonFatalErrors::Report(CorvaneException(context, error));
}

void ProfileSaveProcessor::StartRemoteSave() {
    // While one save runs, the next profile stays queued, and a later update picks it up.
    if (!_queuedRemoteSave || _isSavingRemotely) return;
    ExecuteRemoteSave(std::exchange(_queuedRemoteSave, nullptr), std::exchange(_isRemoteRetry, false));
}

Task<> ProfileSaveProcessor::ExecuteRemoteSave(ProfilePtr profile, bool isRetry) {
    _isSavingRemotely = true;
    _isRemoteRequested = false;  // Now, so that a change during the save asks for another.
    bool isSaved = true;
    try {
        if (BeforeRemoteWrite) BeforeRemoteWrite(*profile);
        co_await _remoteProvider.Write(profile, {}, ProfileOrigin::FromDefault);
        if (AfterRemoteWrite) AfterRemoteWrite(*profile);
    } catch (const ProfileWriteNotYetAllowed& wait) {
        // Such as just after an account changed: the save is asked for again, and goes once it may.
        _logger.Info(fmt::format("[ProfileSaveProcessor]::Write Remotely Waits - {}", wait.what()));
        _isRemoteRequested = true;
        isSaved = false;
    } catch (...) {
        _logger.ErrorFormat("[ProfileSaveProcessor]::Write Remotely Failed - {}", MessageOf(std::current_exception()));
        _isRemoteRequested = true;
        isSaved = false;
    }
    _isSavingRemotely = false;

    // A first failure raises no event and goes straight back into the queue as a retry, without
    // asking `_canSyncToCloud` again. Success or a second failure is final for this save, and is
    // announced.
    if (isSaved || isRetry) {
        OnRemoteSaved.Raise(isSaved);
        // Tried twice: what changed goes with a later try.
        if (!isSaved && _isRemoteRequested && !_remoteSaveDue) {
            // Counts the longest wait from now, so that changes made meanwhile can bring the next
            // try forward but not put it off beyond that.
            _firstUnsentChange = Time::RealtimeSinceStartup();
            _remoteSaveDue = _firstUnsentChange + RemoteSaveLongest;
        }
    } else {
        _queuedRemoteSave = profile;
        _isRemoteRetry = true;
    }
}

}  // namespace Quarn::Corvane
