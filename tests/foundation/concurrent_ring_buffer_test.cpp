/*
 * Checks that a ring buffer hands strings from one thread to another whole and in order.
 */
#include "foundation/collections/concurrent_ring_buffer.h"

#include <gtest/gtest.h>

namespace Quarn::Corvane {
namespace {

TEST(ConcurrentRingBuffer, HandsEveryItemWholeAndInOrderToAnotherThread) {
    // Capacity rounds up to a power of two and is at least 2.
    EXPECT_EQ(ConcurrentRingBuffer<int>(1).Capacity(), 2);
    EXPECT_EQ(ConcurrentRingBuffer<int>(10).Capacity(), 16);

    ConcurrentRingBuffer<std::string> buffer(4);
    const auto item = [](int number) { return std::string(40, 'x') + std::to_string(number); };
    constexpr int Count = 500;
    // Declared after buffer, so it is joined before buffer is destroyed.
    const std::jthread producer([&] {
        for (int i = 0; i < Count; ++i) buffer.Enqueue(item(i));
    });
    for (int i = 0; i < Count; ++i) EXPECT_EQ(buffer.Dequeue(), item(i));

    std::string taken = "left over";
    EXPECT_FALSE(buffer.TryDequeue(taken));
    // A failed TryDequeue clears what the variable held.
    EXPECT_EQ(taken, "");
}

}  // namespace
}  // namespace Quarn::Corvane
