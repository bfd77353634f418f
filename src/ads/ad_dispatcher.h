#pragma once

#include <functional>

namespace Quarn::Corvane {

/// Brings the ad SDK's callbacks to the main thread, in order and one a frame. All dispatchers share one queue.
class AdDispatcher {
public:
    /// Safe from any number of threads, the main one included. It never waits and never drops an action.
    void Enqueue(std::function<void()> action) const;
    /// Runs the oldest action, if there is one. Its exception reaches the caller.
    void Update() const;
};

}  // namespace Quarn::Corvane
