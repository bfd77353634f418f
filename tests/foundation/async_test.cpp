/*
 * Exercises the asynchronous helpers: worker queue, tickables, timers, retries, promises and a
 * wrapper that carries exceptions to its caller. The fixture's tests move clock and frames by
 * hand, so their results do not depend on real time. Queue tests read one journal in which jobs
 * write a letter per step and the queue's own event writes an exclamation mark.
 */
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "foundation/async/async_wrapper.h"
#include "foundation/async/retriable.h"
#include "foundation/async/tickable_scheduler.h"
#include "foundation/async/worker_queue.h"
#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

class Queue : public EngineTest {
protected:
    Queue() {
        queue->OnWorkDone.AddListener(&owner, [this] { journal += "!"; });
    }

    Routine Job(char letter, int steps, double stepMilliseconds = 0) {
        for (int step = 1; step <= steps; ++step) {
            journal += letter;
            clock.Advance(TimeSpan::FromMilliseconds(stepMilliseconds));
            // The queue does not wait out these 60 s. A yield merely gives it a place to stop when
            // its budget is spent, so several steps can run in one frame.
            if (step < steps) co_await Seconds(60);
        }
    }
    Routine Failing() {
        throw std::runtime_error("job failed");
        // This makes the function a coroutine, so the exception is raised inside the job; without
        // it the throw would leave the call itself and end the test.
        co_return;
    }
    Routine Enqueueing() {
        queue->Enqueue(&owner, Job('n', 1));
        co_await Job('o', 2);
    }

    WorkerQueue* queue = WorkerQueue::Instance();
    Scope owner;
    std::string journal;
};

TEST_F(Queue, RunsJobsInOrderAndReportsOnceWhenDry) {
    Step();
    const auto task = queue->Enqueue(&owner, Job('a', 3));
    queue->Enqueue(&owner, Enqueueing());
    EXPECT_EQ(task->State(), WorkerQueue::TaskState::Queued);
    Step();
    // The nested job finishes before n, which was queued behind its parent. The first Step, on an
    // empty queue, left no mark.
    EXPECT_EQ(journal, "aaaoon!");
    EXPECT_TRUE(task->IsDone());
}

TEST_F(Queue, StopsAfterTheStepThatCrossesTheBudget) {
    const auto task = queue->Enqueue(&owner, Job('a', 4, 1));
    queue->Enqueue(&owner, Job('b', 2, 5));
    Step();
    // Steps of a cost 1 ms: two leave budget over, the third crosses it, and the fourth waits for
    // the next frame. There the 5 ms step of b crosses it again.
    EXPECT_EQ(journal, "aaa");
    EXPECT_EQ(task->State(), WorkerQueue::TaskState::Executing);
    Step();
    EXPECT_EQ(journal, "aaaab");
}

TEST_F(Queue, AFailedOrOrphanedJobEndsAndTheRestGoOn) {
    Scope gone;
    const auto failed = queue->Enqueue(&owner, Failing());
    queue->Enqueue(&gone, Job('x', 1));
    queue->Enqueue(&owner, Job('a', 1));
    // The owner is reset before the first frame, so its job never runs.
    gone.Reset();
    Step(2);
    EXPECT_TRUE(TakeError("job failed"));
    EXPECT_TRUE(failed->IsDone());
    EXPECT_EQ(journal, "a!");
}

struct CountingTickable : ITickable, Tracked {
    bool IsTickable() const override { return true; }
    void OnTick(bool, bool, float, float, float whilePlaying) override {
        played += whilePlaying;
        if (leaves) TickableScheduler::Instance()->UnregisterTickable(this);
    }

    bool leaves = false;
    float played = 0;
};

using Async = EngineTest;

TEST_F(Async, ATickableMayLeaveDuringItsTick) {
    CountingTickable stays, leaves;
    leaves.leaves = true;
    TickableScheduler::Instance()->RegisterTickable(&stays);
    TickableScheduler::Instance()->RegisterTickable(&leaves);
    Time::SetTimeScale(0.5f);
    Step(2, 0.05f);
    Time::SetTimeScale(0);
    Step();
    // Two frames of 0.05 s count in full at half speed, and the frame at time scale 0 adds
    // nothing.
    EXPECT_FLOAT_EQ(stays.played, 0.1f);
    EXPECT_FLOAT_EQ(leaves.played, 0.05f);
}

TEST_F(Async, ADelayedTimerAccumulatesTimeUntilItTicks) {
    DelayedTickTimer timer(30);
    // 20 ms falls short of 30, 40 ms reaches it, and after that tick the next 20 ms is again too
    // little.
    for (const bool ticks : {false, true, false, true}) {
        clock.AdvanceSeconds(0.02);
        EXPECT_EQ(timer.Tick(), ticks);
    }
}

TEST_F(Async, RetriesUntilTheLimitOrAFinalError) {
    const auto attemptsWith = [&](int maxRetries, int finalError) {
        int attempts = 0, logged = 0;
        const auto fail = [&] {
            auto attempt = std::make_shared<Deferred<Empty, int>>();
            attempt->Reject(++attempts);
            return attempt;
        };
        const auto promise =
            Retriable::Make<Empty, int>(
                fail, [&](int error) { return error != finalError; }, maxRetries, [&](int) { ++logged; })
                .HandleAndReturn(*RoutineHandler::Instance());
        EXPECT_TRUE(StepUntil([&] { return promise->Rejected(); }));
        EXPECT_EQ(logged, attempts - 1);
        return promise->Error();
    };
    // Each error is the number of its attempt, and -1 matches none, so the limit alone ends the
    // first two runs, two attempts beyond its own number. In the third run error 1 is final and
    // stops it at the first attempt.
    EXPECT_EQ(attemptsWith(0, -1), 2);
    EXPECT_EQ(attemptsWith(3, -1), 5);
    EXPECT_EQ(attemptsWith(3, 1), 1);
}

TEST_F(Async, ARetryWaitsForItsAttemptAndPassesTheValueOn) {
    const auto attempt = std::make_shared<Deferred<int, int>>();
    const auto promise =
        Retriable::Execute(*RoutineHandler::Instance(), Retriable::Make<int, int>([&] { return attempt; }, {}));
    Step();
    EXPECT_TRUE(promise->Pending());
    attempt->Resolve(7);
    Step();
    EXPECT_EQ(promise->Value(), 7);
}

TEST(Deferreds, TheFirstSettlementWins) {
    Deferred<int, std::string> deferred;
    int calls = 0;
    deferred.Then([&](const IPromise&) { ++calls; });
    deferred.Reject("no");
    deferred.Resolve(1);
    deferred.Then([&](const auto& settled) { calls += settled.Error() == "no"; });
    EXPECT_TRUE(deferred.Rejected());
    // One call comes from the rejection and one from the late listener, which runs at once; the
    // ignored Resolve adds none.
    EXPECT_EQ(calls, 2);
}

TEST(Deferreds, AWaitGroupResolvesOnlyOnceStagedButRejectsAtOnce) {
    Deferred<int, int> a, b, c;
    WaitGroup<int> all, failing;
    all.Add(a);
    failing.Add(b);
    failing.Add(c);
    a.Resolve();
    b.Reject(4);
    c.Resolve();
    // The group stays pending until Then is called, even though its one member has resolved; a
    // rejection needs no such call.
    EXPECT_TRUE(all.Pending());
    all.Then([](const IPromise&) {});
    EXPECT_TRUE(all.Resolved());
    EXPECT_TRUE(failing.Rejected());
    EXPECT_EQ(failing.Error(), 4);
}

TEST(AsyncWrapper, RethrowsOnTheCaller) {
    AsyncWrapper<std::string> wrapper([](const std::string& message) { throw std::domain_error(message); });
    wrapper.BeginInvoke("late");
    EXPECT_THROW(wrapper.EndInvoke(), std::domain_error);
}

}  // namespace
}  // namespace Quarn::Corvane
