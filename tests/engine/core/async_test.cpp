/*
 * Checks events, weak references, tasks and routines, above all what happens when an owner dies or
 * a wait is cancelled halfway. Actor serves as listener, as owner of coroutines and as a record of
 * what ran, which the tests read afterwards. Frames pass only when a test steps or awaits, so the
 * order of resumption can be checked exactly.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

#include "engine/core/time.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace Quarn {
namespace {

using testing::ElementsAre;

// The coroutines are members, so they touch the actor again after a wait. That is why its death
// has to cancel them.
struct Actor : Tracked {
    void Add(int value) { heard.push_back(value); }
    void Count() { ++count; }

    Task<int> DoubleLater(Task<int> input) {
        const int value = co_await input;
        co_await NextFrame();
        co_return value * 2;
    }
    Task<> FailLater() {
        co_await NextFrame();
        throw std::runtime_error("late failure");
    }
    Routine Inner() {
        Add(2);
        co_await Seconds(1);
        Add(3);
    }
    Routine Outer(Task<int> last) {
        Add(1);
        co_await Inner();
        co_await EndOfFrame();
        Add(co_await last);
    }
    Routine StopItself() {
        co_await NextFrame();
        // Stopping does not unwind the running body: it goes on to its next wait, so 1 is still
        // added and 2 is not.
        StopRoutines(this);
        Add(1);
        co_await NextFrame();
        Add(2);
    }

    std::vector<int> heard;
    int count = 0;
};

TEST(Event, RaisesOverASnapshotAndSkipsTheDead) {
    Event<int> event;
    Actor kept;
    auto doomed = std::make_unique<Actor>();
    // The first listener kills the second and removes the third in the middle of a raise. The dead
    // one is skipped, but the third still hears 1 since the raise works on a snapshot. By the
    // second raise it is gone, and removing it again does no harm.
    event.AddListener(&kept, [&] {
        doomed.reset();
        event.RemoveListener(&kept, &Actor::Add);
    });
    event.AddListener(doomed.get(), [] { FAIL(); });
    event.AddListener(&kept, &Actor::Add);
    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(kept.heard, ElementsAre(1));
}

TEST(Event, RemovesOneRegistrationAtATimeAndRaisesWithoutAllocating) {
    Event<int> event;
    Actor actor;
    for (int i = 0; i < 3; ++i) event.AddListener(&actor, &Actor::Count);
    event.RemoveListener(&actor, &Actor::Count);
    // Counting starts after the listeners are in place, so only the raise is measured.
    const AllocationCounter allocations;
    event.Raise(0);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(actor.count, 2);
}

// Every text listens to the fonts, and most go without saying so; subscribing must not sweep all of them each time.
TEST(Event, AddingCostsTheSameHoweverManyListenOrHaveDied) {
    const auto secondsToAdd = [](int count) {
        Event<> event;
        std::vector<std::unique_ptr<Actor>> actors;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            actors.push_back(std::make_unique<Actor>());
            event.AddListener(actors.back().get(), &Actor::Count);
            // Every second addition kills the oldest actor still alive, so half of them are dead
            // at the end: after four additions, numbers 0 and 1 are gone. This makes the event
            // clear out dead entries while it grows.
            if (i % 2 == 1) actors[i / 2].reset();
        }
        // The time is taken before the checks, which walk over all actors and would blur the cost
        // of adding.
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const auto living =
            static_cast<size_t>(std::ranges::count_if(actors, [](const auto& actor) { return actor != nullptr; }));
        EXPECT_EQ(event.ListenerCount(), living);
        event.Raise();
        for (const auto& actor : actors) {
            if (actor) EXPECT_EQ(actor->count, 1);
        }
        return took.count();
    };
    // The best of a few tries at each size, so that other work on the machine stretches neither.
    const auto bestOf = [&](int count) {
        double best = secondsToAdd(count);
        for (int i = 0; i < 4; ++i) best = std::min(best, secondsToAdd(count));
        return best;
    };
    // Ten times as many take about ten times as long, where they took a hundred times.
    EXPECT_LT(bestOf(100'000), 30.0 * bestOf(10'000));
}

TEST(Ref, StaysEmptyWhenItsSlotIsReused) {
    auto first = std::make_unique<Actor>();
    const Ref<Actor> ref = first.get();
    first.reset();
    // Created only after the first has died, so it can take over the freed slot. The old reference
    // must not come alive again and point to it.
    Actor second;
    const Ref<Actor> other = &second;
    EXPECT_TRUE(other && !ref);
    EXPECT_THROW(ref->Count(), EmptyRefError);
}

using Async = EngineTest;

TEST_F(Async, ATaskIsNotResumedIntoADeadOwner) {
    auto actor = std::make_unique<Actor>();
    const TaskSource<int> answered, neverAnswered;
    const Task<int> first = actor->DoubleLater(answered.GetTask());
    const Task<int> second = actor->DoubleLater(neverAnswered.GetTask());
    // Both tasks are still waiting for their input. The first gets its answer after the owner's
    // death and must not run on, and the second never gets one, so it has to end by cancellation
    // or Await would not return.
    actor.reset();
    answered.TrySetResult(1);
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_THROW(Await(second), OperationCanceled);
}

TEST_F(Async, AFailureIsLoggedOnlyWhenNobodySawIt) {
    Actor actor;
    EXPECT_THROW(Await(WhenAll({actor.FailLater(), Delay(TimeSpan::FromSeconds(1))})), std::runtime_error);
    EXPECT_TRUE(TakeErrors().empty());
    // Nobody keeps this task, so its exception would vanish unless it is logged. Above, Await
    // passed it on to the caller and the log stayed empty.
    actor.FailLater();
    Step();
    EXPECT_TRUE(TakeError("late failure"));
}

TEST_F(Async, ACancelledWaiterGivesUpItsPlaceAtTheSemaphore) {
    AsyncSemaphore semaphore(1);
    CancellationSource timeout;
    timeout.CancelAfter(TimeSpan::FromSeconds(1));
    semaphore.WaitAsync();
    // The linked source is a temporary, so its token alone has to carry the timeout on. This
    // waiter queues ahead of the patient one.
    const Task<> impatient = semaphore.WaitAsync(CancellationSource::Linked({timeout.Token()}).Token());
    const Task<> patient = semaphore.WaitAsync();
    EXPECT_THROW(Await(impatient), OperationCanceled);
    EXPECT_FALSE(patient.IsCompleted());
    semaphore.Release();
    EXPECT_TRUE(patient.IsCompleted());
    // The released place went straight to the patient waiter, so none is left free.
    EXPECT_EQ(semaphore.CurrentCount(), 0);
}

TEST_F(Async, RoutinesNestAndFollowScaledTime) {
    Actor actor;
    const RoutineHandle routine = StartRoutine(&actor, actor.Outer(actor.DoubleLater(TaskFromResult(2))));
    Time::SetTimeScale(0.5f);
    // At half speed the one second wait takes 120 steps of a sixtieth of a second, so after 119
    // Inner is still waiting. The last step brings 3 and, at the end of that same frame, the
    // doubled 2.
    Step(119);
    EXPECT_THAT(actor.heard, ElementsAre(1, 2));
    Step();
    EXPECT_THAT(actor.heard, ElementsAre(1, 2, 3, 4));
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(Async, ARoutineMayStopItself) {
    Actor actor;
    StartRoutine(&actor, actor.StopItself());
    Step(3);
    EXPECT_THAT(actor.heard, ElementsAre(1));
}

struct Workers : EngineTest {
    Workers() : EngineTest({.inlineWorkers = false}) {}
};

TEST_F(Workers, HandResultsAndExceptionsToTheMainThread) {
    Actor actor;
    // The job yields 21 only off the main thread, so 42 also proves where it ran; on the main
    // thread the result would be 0.
    EXPECT_EQ(Await(actor.DoubleLater(RunOnWorker([] { return IsMainThread() ? 0 : 21; }))), 42);
    const Task<> failing = RunOnWorker([] { throw std::out_of_range("far"); });
    FinishWorkerJobs();
    EXPECT_THROW(failing.Result(), std::out_of_range);
}

}  // namespace
}  // namespace Quarn
