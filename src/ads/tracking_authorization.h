#pragma once

#include "engine/core/cancellation.h"
#include "engine/core/task.h"
#include "profile/models/data_consent_model.h"

namespace Quarn::Corvane {

/// The platform's request for permission to track the player. This platform has no such prompt, so the answer is
/// always `NotSupported`, a frame after the request.
namespace ATTrackingAuthorizationPlugin {

/// `force` would ask again where a platform remembers the answer; it changes nothing here. Throws `OperationCanceled`
/// when the token is already cancelled; cancelled later, the task stays pending. A new request forgets a pending one.
Task<ATTrackingManagerAuthorizationStatus> RequestAuthorization(bool force, CancellationToken token);
/// Completes the pending request, if there is one.
void OnRequestComplete(ATTrackingManagerAuthorizationStatus status);

}  // namespace ATTrackingAuthorizationPlugin

}  // namespace Quarn::Corvane
