/*
 * Keeps returned blocks in one linked list per size class, threaded through the header in front of
 * each block, so that reuse is a pop and return a push.
 */
#include "engine/core/block_pool.h"

#include <new>
#include <utility>

namespace Quarn {
namespace {

/// Lies just before its block.
struct alignas(std::max_align_t) Header {
    size_t sizeClass;
    Header* nextFree;
};

constexpr size_t SizeStep = 32;
/// Larger blocks go back to the heap.
constexpr size_t SizeClasses = 128;
Header* firstFree[SizeClasses];

}  // namespace

void* BlockPool::Take(size_t size) {
    // Rounds up: 33 bytes become class 2, a block of 64. Class 127, 4064 bytes, is the largest
    // that is pooled.
    const size_t sizeClass = (size + SizeStep - 1) / SizeStep;
    if (sizeClass < SizeClasses && firstFree[sizeClass]) {
        return std::exchange(firstFree[sizeClass], firstFree[sizeClass]->nextFree) + 1;
    }
    return new (::operator new(sizeof(Header) + sizeClass * SizeStep)) Header{sizeClass, nullptr} + 1;
}

void BlockPool::Give(void* block) {
    if (!block) return;
    // Only pointers from `Take` have this header.
    Header* header = static_cast<Header*>(block) - 1;
    if (header->sizeClass >= SizeClasses) return ::operator delete(header);
    header->nextFree = std::exchange(firstFree[header->sizeClass], header);
}

}  // namespace Quarn
