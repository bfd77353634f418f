/*
 * Queues actions on the ad dispatcher from two threads and checks that each update runs one,
 * oldest first.
 */
#include "ads/ad_dispatcher.h"

#include <thread>

#include "support/engine_test.h"

namespace Quarn::Corvane {
namespace {

using AdDispatcherTest = EngineTest;

TEST_F(AdDispatcherTest, RunsOneActionAnUpdateInOrderHoweverManyWait) {
    std::string ran;
    const auto enqueue = [&](std::string_view letters) {
        for (const char letter : letters) AdDispatcher().Enqueue([&ran, letter] { ran += letter; });
    };
    enqueue("abcdef");
    std::jthread(enqueue, "gh").join();

    AdDispatcher().Update();
    EXPECT_EQ(ran, "a");
    enqueue("i");
    // Ten updates for the eight left: the two spare ones find an empty queue.
    for (int frame = 0; frame < 10; ++frame) AdDispatcher().Update();
    EXPECT_EQ(ran, "abcdefghi");
}

}  // namespace
}  // namespace Quarn::Corvane
