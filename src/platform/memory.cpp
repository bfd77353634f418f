#include "platform/memory.h"

#include <malloc.h>

namespace Quarn {

/// Left alone, the GNU C library stops giving large blocks back to the system once the first has been freed, and so
/// every picture that comes and goes would stay resident. Blocks from its usual threshold up are mapped on their own:
/// left among the small ones, those that live long or grow kept the pages around them from going back (in an hour of
/// play, 2 MB more resident), and only a few hundred are made in an hour.
void ReturnLargeBlocksToSystem() {
#ifdef __GLIBC__
    constexpr int Large = 128 * 1024;
    constexpr int TrimmedAtTop = 2'000'000;
    mallopt(M_MMAP_THRESHOLD, Large);
    mallopt(M_TRIM_THRESHOLD, TrimmedAtTop);
#endif
}

void ReturnFreedMemoryToSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace Quarn
