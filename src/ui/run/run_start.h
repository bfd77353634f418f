#pragma once

namespace Quarn::Corvane {

class EventChannel;

/// Raises the channel that starts a run. While the runner's outfit is loading the busy overlay covers the wait, and
/// the run starts even if the load fails.
void StartRunWhenRunnerIsLoaded(EventChannel& startRunEvent);

}  // namespace Quarn::Corvane
