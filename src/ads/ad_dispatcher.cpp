/*
 * Hands actions from the threads that produce them to the one that calls Update, through a shared
 * ring of four slots with an overflow queue behind it.
 */
#include "ads/ad_dispatcher.h"

#include <deque>
#include <mutex>

#include "engine/core/services.h"
#include "foundation/collections/concurrent_ring_buffer.h"

namespace Quarn::Corvane {
namespace {

struct ExecutionQueue {
    ConcurrentRingBuffer<std::function<void()>> actions{4};
    std::mutex producerMutex;
    /// What found the ring full. Waiting for room instead would never end on the main thread.
    std::deque<std::function<void()>> overflow;

    // Needs producerMutex held. Of six queued actions, four sit in the ring and two wait here
    // until Update frees a slot.
    void Refill() {
        while (!overflow.empty() && actions.Count() < actions.Capacity()) {
            actions.Enqueue(std::move(overflow.front()));
            overflow.pop_front();
        }
    }
};

}  // namespace

void AdDispatcher::Enqueue(std::function<void()> action) const {
    auto& queue = Service<ExecutionQueue>();
    const std::lock_guard lock(queue.producerMutex);
    // Goes through the overflow even when the ring has room, since a direct path could overtake
    // older actions still waiting there.
    queue.overflow.push_back(std::move(action));
    queue.Refill();
}

void AdDispatcher::Update() const {
    auto& queue = Service<ExecutionQueue>();
    std::function<void()> action;
    if (!queue.actions.TryDequeue(action)) return;
    {
        const std::lock_guard lock(queue.producerMutex);
        queue.Refill();
    }
    // Runs after the lock is released, so the action may itself call Enqueue without a deadlock.
    if (action) action();
}

}  // namespace Quarn::Corvane
