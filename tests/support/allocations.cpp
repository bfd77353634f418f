/*
 * Counts the calls of operator new per thread by replacing the global operators, so that a counter
 * need only subtract its starting value.
 */
#include "support/allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int64_t allocations = 0;
}

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The sanitizers bring their own operators, and call this hook from them.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) { ++allocations; }
#else
void* operator new(size_t size) {
    ++allocations;
    // malloc may return null for size 0, which would be mistaken here for a lack of memory.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#endif

namespace Quarn {

AllocationCounter::AllocationCounter() : _start(allocations) {}
int64_t AllocationCounter::Count() const { return allocations - _start; }

}  // namespace Quarn
