/*
 * Answers a tracking request one frame later through a single pending slot, which
 * RequestAuthorization fills and OnRequestComplete empties.
 */
#include "ads/tracking_authorization.h"

#include <optional>

#include "engine/core/wait.h"

namespace Quarn::Corvane {
namespace {

using Status = ATTrackingManagerAuthorizationStatus;

std::optional<TaskSource<Status>>& Pending() {
    static std::optional<TaskSource<Status>> pending;
    return pending;
}

Task<> AnswerUnsupported(CancellationToken token) {
    co_await NextFrame();
    if (!token.IsCancellationRequested()) ATTrackingAuthorizationPlugin::OnRequestComplete(Status::NotSupported);
}

}  // namespace

Task<Status> ATTrackingAuthorizationPlugin::RequestAuthorization(bool, CancellationToken token) {
    const TaskSource<Status> request;
    Pending() = request;
    AnswerUnsupported(token);
    token.ThrowIfCancellationRequested();
    return request.GetTask();
}

void ATTrackingAuthorizationPlugin::OnRequestComplete(Status status) {
    if (!Pending()) return;
    // The slot is emptied before the result is set, so code that resumes on the result can make a
    // new request without losing it.
    const TaskSource<Status> request = *std::exchange(Pending(), std::nullopt);
    request.TrySetResult(status);
}

}  // namespace Quarn::Corvane
