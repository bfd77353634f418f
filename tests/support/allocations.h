#pragma once

#include <cstdint>

namespace Quarn {

/// Counts the calls of `operator new` that this thread makes while the counter exists.
class AllocationCounter {
public:
    AllocationCounter();
    int64_t Count() const;

private:
    int64_t _start;
};

}  // namespace Quarn
