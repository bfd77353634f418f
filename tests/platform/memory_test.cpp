#include "platform/memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

// The address sanitizer's allocator keeps freed blocks in its own quarantine, not in the C library's heap, so there is
// nothing for the C library to give back there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_ASAN_ALLOCATOR 1
#endif
#endif

#ifndef CORVANE_ASAN_ALLOCATOR
namespace Quarn {
namespace {

double ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TEST(Memory, FreedSmallBlocksGoBackToTheSystemWhenAsked) {
    ReturnLargeBlocksToSystem();
    constexpr size_t BlockSize = 4000;
    constexpr size_t Blocks = 64 * 1024 * 1024 / BlockSize;
    std::vector<std::unique_ptr<char[]>> blocks(Blocks);
    for (auto& block : blocks) {
        block = std::make_unique<char[]>(BlockSize);
        std::memset(block.get(), 1, BlockSize);
    }
    // The last block, still in use, keeps the freed ones below it from being given back by themselves.
    std::unique_ptr<char[]> last = std::move(blocks.back());
    const double inUse = ResidentMegabytes();
    blocks.clear();
    EXPECT_GT(ResidentMegabytes(), inUse - 8);

    ReturnFreedMemoryToSystem();
    EXPECT_LT(ResidentMegabytes(), inUse - 48);
}

}  // namespace
}  // namespace Quarn
#endif
