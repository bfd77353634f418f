#pragma once

#include <cstddef>

namespace Quarn {

/// Memory for small things that come and go all through a run. A block that is given back serves the next request
/// of its size, so once warm this leaves the heap alone. For the main thread only.
class BlockPool {
public:
    /// Aligned like `malloc`.
    static void* Take(size_t size);
    static void Give(void* block);
};

}  // namespace Quarn
