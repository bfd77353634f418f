#pragma once

#include <ctime>

namespace Quarn {

/// Seconds of processor time of the whole process, its workers' included: what a piece of work costs, which other
/// work on the machine stretches far less than the time that passes.
inline double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace Quarn
