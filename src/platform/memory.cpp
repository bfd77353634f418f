#include "platform/memory.h"

#include <malloc.h>

namespace Quarn {

/// Left alone, the GNU C library stops giving large blocks back to the system once the first has been freed, and so
/// every picture that comes and goes would stay resident.
void ReturnLargeBlocksToSystem() {
#ifdef __GLIBC__
    constexpr int Large = 1'000'000;
    mallopt(M_MMAP_THRESHOLD, Large);
    mallopt(M_TRIM_THRESHOLD, 2 * Large);
#endif
}

void ReturnFreedMemoryToSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace Quarn
